/*
 * Previews the closing of one day or of a run of days and, once confirmed, has the store carry it
 * out. A change of mode or date runs refresh, which drops the old preview and fills either
 * `previewed_` with the days to close or `closed_` with an existing closing. The cards, the table
 * and the question asked by close_till all read `previewed_`, so they show the same figures. Two
 * signals lead out of the dialog: one requests the paper of an existing closing, the other reports
 * a new one.
 */
#include "documents/till_closing_dialog.h"

#include <QVBoxLayout>

#include "documents/till_rules.h"
#include "foundation/components/button.h"
#include "foundation/components/data_table.h"
#include "foundation/components/detail_card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/responsive_grid.h"
#include "foundation/confirmations.h"
#include "foundation/formatting.h"
#include "foundation/typography.h"

namespace korindala::documents {
namespace {

using foundation::format_date;

const QString kOneDayHint = QStringLiteral("La journée dont la caisse est arrêtée.");
const QString kUpToHint =
    QStringLiteral("Chaque journée non clôturée qui a des écritures, jusqu’à cette date incluse.");

// Testing the first receipt is enough, because work_out_closing sets both ends at the first serial
// it meets. Equal ends mean a single receipt, printed as one number.
QString receipts_of(const TillClosing& c) {
  if (c.first_receipt.isEmpty()) return QStringLiteral("Aucun reçu");
  if (c.first_receipt == c.last_receipt) return c.first_receipt;
  return QStringLiteral("du %1 au %2").arg(c.first_receipt, c.last_receipt);
}

// Counts entries of the gap lists, not serials: a range such as "REC/2026/00014 à REC/2026/00016"
// is one entry.
int gap_count(const std::vector<TillClosing>& days) {
  int n = 0;
  for (const TillClosing& c : days) n += int(c.gaps.size());
  return n;
}

int deleted_count(const std::vector<TillClosing>& days) {
  int n = 0;
  for (const TillClosing& c : days) n += int(c.deleted.size());
  return n;
}

}  // namespace

// `store_` is built from `currency_`, so `currency_` must be declared before it in the class:
// members are initialised in the order of their declaration, whatever the order written here.
ClosingDialog::ClosingDialog(QWidget* anchor, const foundation::SessionUser& user,
                             const foundation::SettingsMap& settings, const QString& day)
    : ui::Modal(anchor, QStringLiteral("Clôture de caisse"),
                QStringLiteral("Une journée clôturée ne se modifie plus : ses écritures ne peuvent plus être modifiées "
                               "ni supprimées, et une erreur se corrige par une contre-écriture.")),
      user_(user),
      currency_(foundation::setting_or(settings, QStringLiteral("default_currency"), QStringLiteral("Ar"))),
      store_(currency_) {
  setObjectName(QStringLiteral("till-closing-dialog"));
  set_max_width(900);
  auto* grid = new ui::FormGrid(2);
  mode_ = new ui::SelectInput(std::vector<ui::SelectInput::Option>{
      {QStringLiteral("day"), QStringLiteral("Une journée")},
      {QStringLiteral("up_to"), QStringLiteral("Toutes les journées non clôturées jusqu’au…")}});
  mode_->setObjectName(QStringLiteral("till-closing-mode"));
  date_ = new ui::DateInput;
  date_->setObjectName(QStringLiteral("till-closing-date"));
  // Set before the change handlers are connected, so it starts no refresh; the call at the end of
  // the constructor builds the first preview.
  date_->set_value(day);
  grid->add(new ui::Field(QStringLiteral("Clôturer"), mode_, true));
  date_field_ = new ui::Field(QStringLiteral("Date"), date_, true);
  date_field_->set_hint(kOneDayHint);
  grid->add(date_field_);
  body()->addWidget(grid);
  // A layout of its own keeps the preview's place between the form and the messages each time its
  // widget is replaced.
  preview_slot_ = new QVBoxLayout;
  preview_slot_->setContentsMargins(0, 0, 0, 0);
  body()->addLayout(preview_slot_);
  status_ = new ui::MessageArea;
  body()->addWidget(status_);

  close_ = add_form_footer(QStringLiteral("Clôturer la caisse"));
  close_->set_icon_name(QStringLiteral("calendar-check"));
  close_->setObjectName(QStringLiteral("till-closing-close"));
  connect(close_, &QPushButton::clicked, this, &ClosingDialog::close_till);
  // The hint is changed here and not in refresh, so it follows the mode without being set again at
  // each change of date.
  ui::on_input_changed(mode_, this, [this] {
    date_field_->set_hint(mode() == OneDay ? kOneDayHint : kUpToHint);
    refresh();
  });
  ui::on_input_changed(date_, this, [this] { refresh(); });
  // Has to come last: refresh uses the inputs, the preview slot, the message area and the close
  // button, all created above.
  refresh();
}

// Any value other than "up_to" reads as a single day, so the keys here and in set_mode must stay
// those of the options given to the constructor.
ClosingDialog::Mode ClosingDialog::mode() const {
  return mode_->value() == QLatin1String("up_to") ? UpTo : OneDay;
}

void ClosingDialog::set_mode(Mode mode) { mode_->set_value(mode == UpTo ? QStringLiteral("up_to") : QStringLiteral("day")); }

void ClosingDialog::set_day(const QString& iso) { date_->set_value(iso); }

// Rebuilds the dialog's state from the mode and the date. Everything is cleared before the first
// test, so an early exit leaves no days to close and a disabled button.
void ClosingDialog::refresh() {
  // deleteLater keeps the widget alive until control is back in the event loop. The pointer is
  // cleared at once because a refresh may end without a new preview.
  if (preview_) preview_->deleteLater();
  preview_ = nullptr;
  previewed_.clear();
  closed_.reset();
  status_->clear();
  close_->setEnabled(false);
  // A date still being typed says nothing yet; an impossible one says why under the field.
  date_field_->set_error(date_->blank() ? QString() : date_->problem());
  if (!date_->is_valid() || date_->blank()) return;
  const QString day = date_->value();
  const QString today = foundation::today_iso();
  status_->guard([&] {
    if (mode() == OneDay) {
      // ISO dates have a fixed width, so comparing them as text orders them by date. Only this
      // mode refuses a future day; the other one cuts it back to today.
      if (day > today) return show_nothing_to_close(QStringLiteral("Journée à venir"), till::future_day_refusal(day));
      // Must be set before the notice is made, because show_nothing_to_close looks at `closed_` to
      // decide whether to offer the paper again.
      closed_ = store_.closing(day);
      if (closed_) return show_nothing_to_close(
                       QStringLiteral("Journée déjà clôturée"),
                       QStringLiteral("La caisse du %1 est clôturée depuis le %2 par %3. Sceau : %4.")
                           .arg(format_date(day), foundation::format_utc_stamp(closed_->closed_at),
                                ui::or_dash(closed_->cashier_name), closed_->printed_seal()),
                       QStringLiteral("success"));
      // The day is passed on without a test for entries; show_previews adds a notice when the
      // count is 0.
      previewed_ = store_.previews({day});
    } else {
      // If today is 2026-05-10 and the chosen date is 2026-05-31, the store is asked for the days
      // up to 2026-05-10.
      previewed_ = store_.previews(store_.days_to_close(qMin(day, today)));
      if (previewed_.empty())
        return show_nothing_to_close(QStringLiteral("Rien à clôturer"),
                                     QStringLiteral("Aucune journée à clôturer jusqu’au %1 : chaque journée qui a des "
                                                    "écritures est déjà clôturée.")
                                         .arg(format_date(day)));
    }
    show_previews();
    // Any exit before this step, by return or by exception, leaves the button disabled.
    close_->setEnabled(true);
  });
}

// Fills the preview slot with a notice in place of the figures. `previewed_` is empty whenever
// this is called, so close_till has nothing to act on.
void ClosingDialog::show_nothing_to_close(const QString& title, const QString& text, const QString& tone) {
  auto* box = new ui::MessageBox(title, text, tone);
  box->setObjectName(QStringLiteral("till-closing-notice"));
  if (closed_) {
    auto* again = new ui::Button(QStringLiteral("Procès-verbal de clôture"), QStringLiteral("secondary"),
                                 QStringLiteral("printer"));
    again->setObjectName(QStringLiteral("till-closing-paper-again"));
    again->set_size(QStringLiteral("sm"));
    // The handler keeps its own copy, because the next refresh resets `closed_`.
    const TillClosing closing = *closed_;
    connect(again, &QPushButton::clicked, this, [this, closing] {
      // The signal is sent after the dialog has closed, and still from this object, so close_modal
      // must not destroy it on the spot.
      close_modal();
      emit paper_requested(closing);
    });
    box->add_below(again);
  }
  preview_ = box;
  preview_slot_->addWidget(box);
}

// The cards by method and by service read only the first previewed day, so they are added for a
// single day; several days get a table with one row each instead. The gap and deletion cards cover
// both cases.
void ClosingDialog::show_previews() {
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("till-closing-preview"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  auto* grid = new ui::ResponsiveGrid(ui::GridColumns::pairs(2));
  grid->add(summary_card());
  if (previewed_.size() == 1) {
    grid->add(methods_card());
    grid->add(services_card());
  }
  grid->add(gaps_card());
  grid->add(deleted_card());
  if (previewed_.size() > 1) column->addWidget(days_table());
  column->addLayout(grid);
  // A day without entries can still be closed: the notice says what that means, and refresh
  // enables the button all the same.
  if (previewed_.size() == 1 && previewed_.front().entry_count == 0)
    column->addWidget(new ui::MessageBox(QStringLiteral("Aucune écriture"),
                                         QStringLiteral("Aucune écriture n’est datée du %1 : la clôture arrêtera une "
                                                        "caisse vide, et plus rien ne pourra y être daté.")
                                             .arg(format_date(previewed_.front().day))));
  preview_ = panel;
  preview_slot_->addWidget(panel);
}

// Needs at least one previewed day. For several days, the front and back of the list supply the
// dates and receipt numbers of the range, so the list has to be in date order.
QWidget* ClosingDialog::summary_card() const {
  const auto amount = [this](double value) { return foundation::format_amount(value, currency_); };
  if (previewed_.size() == 1) {
    const TillClosing& c = previewed_.front();
    return new ui::DetailCard(QStringLiteral("Journée du %1").arg(format_date(c.day)),
                              {{QStringLiteral("Écritures"), QString::number(c.entry_count)},
                               {QStringLiteral("Recettes"), amount(c.receipts)},
                               {QStringLiteral("Dépenses"), amount(c.expenses)},
                               {QStringLiteral("Solde"), amount(c.balance())},
                               {QStringLiteral("Reçus"), receipts_of(c)}});
  }
  // The balance comes from the summed figures: receipts of 5000 and 3000 with expenses of 1000 in
  // all give 7000.
  int entries = 0;
  double receipts = 0, expenses = 0;
  for (const TillClosing& c : previewed_) {
    entries += c.entry_count;
    receipts += c.receipts;
    expenses += c.expenses;
  }
  return new ui::DetailCard(QStringLiteral("%1 journées, du %2 au %3")
                                .arg(previewed_.size())
                                .arg(format_date(previewed_.front().day), format_date(previewed_.back().day)),
                            {{QStringLiteral("Écritures"), QString::number(entries)},
                             {QStringLiteral("Recettes"), amount(receipts)},
                             {QStringLiteral("Dépenses"), amount(expenses)},
                             {QStringLiteral("Solde"), amount(receipts - expenses)},
                             {QStringLiteral("Reçus"), QStringLiteral("du %1 au %2")
                                                           .arg(ui::or_dash(previewed_.front().first_receipt),
                                                                ui::or_dash(previewed_.back().last_receipt))}});
}

QWidget* ClosingDialog::days_table() {
  const std::vector<TillClosing>* days = &previewed_;
  const QString currency = currency_;
  // The index is not checked, so the row count passed to set_source below must equal the size of
  // `previewed_`, which the cells read through the pointer.
  const auto at = [days](int r) -> const TillClosing& { return (*days)[std::size_t(r)]; };
  // The pointer to member lets one helper serve receipts and expenses. The balance is a method,
  // not a field, so its column formats the value itself.
  const auto amount = [at, currency](int r, double TillClosing::*field) {
    return ui::text_cell(foundation::format_amount(at(r).*field, currency));
  };
  auto* table = new ui::DataTable({
      {QStringLiteral("Journée"), 110, {}, [at](int r) { return ui::text_cell(format_date(at(r).day), true); }},
      ui::figures({QStringLiteral("Écritures"), 90, {}, [at](int r) { return ui::text_cell(QString::number(at(r).entry_count)); }}),
      ui::figures({QStringLiteral("Recettes"), 110, {}, [amount](int r) { return amount(r, &TillClosing::receipts); }}),
      ui::figures({QStringLiteral("Dépenses"), 110, {}, [amount](int r) { return amount(r, &TillClosing::expenses); }}),
      ui::figures({QStringLiteral("Solde"), 110, {}, [at, currency](int r) {
                     return ui::text_cell(foundation::format_amount(at(r).balance(), currency), true);
                   }}),
      {QStringLiteral("Reçus"), 0, {}, [at](int r) { return ui::text_cell(receipts_of(at(r))); }},
      ui::figures({QStringLiteral("Manquants"), 90, {}, [at](int r) { return ui::text_cell(QString::number(at(r).gaps.size())); }}),
      ui::figures({QStringLiteral("Supprimées"), 90, {}, [at](int r) { return ui::text_cell(QString::number(at(r).deleted.size())); }}),
  });
  table->setObjectName(QStringLiteral("till-closing-days"));
  table->set_source(int(previewed_.size()), [](int, const QString&) { return QString(); });
  // A few days fit; a long run of them scrolls inside the table.
  if (previewed_.size() <= 8)
    table->set_fit_to_rows(true);
  else
    table->setMinimumHeight(380);
  return table;
}

// Reads the first previewed day, so the list must not be empty. A day without payments gets a
// placeholder line rather than an empty card.
QWidget* ClosingDialog::methods_card() const {
  ui::DetailCard::Lines lines;
  for (const MethodTotal& m : previewed_.front().by_method)
    lines.emplace_back(m.method, QStringLiteral("recettes %1 · dépenses %2")
                                     .arg(foundation::format_amount(m.receipts, currency_),
                                          foundation::format_amount(m.expenses, currency_)));
  if (lines.empty()) lines.emplace_back(QStringLiteral("Paiements"), QStringLiteral("aucun"));
  return new ui::DetailCard(QStringLiteral("Par mode de paiement"), lines);
}

// The number in brackets is the quantity, not the number of sales: one sale of three copies shows
// 3. A counter-entry lowers it, so it can reach zero or less.
QWidget* ClosingDialog::services_card() const {
  ui::DetailCard::Lines lines;
  for (const ServiceTotal& s : previewed_.front().by_service)
    lines.emplace_back(QStringLiteral("%1 (%2)").arg(s.label).arg(s.count),
                       foundation::format_amount(s.total, currency_));
  if (lines.empty()) lines.emplace_back(QStringLiteral("Recettes"), QStringLiteral("aucune"));
  return new ui::DetailCard(QStringLiteral("Recettes par service"), lines);
}

// Gaps of all previewed days share this card, so with several days each number is preceded by the
// first five characters of its day's formatted date. The spacing of the reason is adapted for
// display only; the gap itself is unchanged.
QWidget* ClosingDialog::gaps_card() const {
  const bool several = previewed_.size() > 1;
  ui::DetailCard::Lines lines;
  for (const TillClosing& c : previewed_)
    for (const ReceiptGap& g : c.gaps)
      lines.emplace_back(several ? QStringLiteral("%1, %2").arg(format_date(c.day).left(5), g.number) : g.number,
                         foundation::french_spacing(g.reason));
  if (lines.empty()) lines.emplace_back(QStringLiteral("Numéros"), QStringLiteral("aucun ne manque entre le premier et le dernier reçu"));
  auto* card = new ui::DetailCard(QStringLiteral("Numéros de reçu manquants (%1)").arg(gap_count(previewed_)), lines);
  card->setObjectName(QStringLiteral("till-closing-gaps"));
  return card;
}

QWidget* ClosingDialog::deleted_card() const {
  const bool several = previewed_.size() > 1;
  ui::DetailCard::Lines lines;
  for (const TillClosing& c : previewed_)
    for (const DeletedEntry& d : c.deleted) {
      // An entry without a receipt number is named by its id instead, for example "n° 14".
      QString what = d.receipt_number.isEmpty() ? QStringLiteral("n° %1").arg(d.id) : d.receipt_number;
      if (several) what = format_date(c.day).left(5) + QStringLiteral(", ") + what;
      QString how = QStringLiteral("« %1 », %2, supprimée le %3").arg(d.label, foundation::format_amount(d.amount, currency_),
                                                                     foundation::format_utc_stamp(d.deleted_at));
      // The author is added only when known, so the sentence also reads correctly without one.
      if (!d.deleted_by.isEmpty()) how += QStringLiteral(" par ") + d.deleted_by;
      lines.emplace_back(what, foundation::french_spacing(how));
    }
  if (lines.empty()) lines.emplace_back(QStringLiteral("Suppressions"), QStringLiteral("aucune"));
  auto* card = new ui::DetailCard(QStringLiteral("Écritures supprimées (%1)").arg(deleted_count(previewed_)), lines);
  card->setObjectName(QStringLiteral("till-closing-deleted"));
  return card;
}

void ClosingDialog::close_till() {
  // Tests the state again because this method can also be called without a click; it does nothing
  // unless a complete preview is shown.
  if (previewed_.empty() || !close_->isEnabled()) return;
  // Both refer into `previewed_`, which refresh clears, so neither may be used after the failure
  // branch below has called it.
  const TillClosing& first = previewed_.front();
  const TillClosing& last = previewed_.back();
  int entries = 0;
  for (const TillClosing& c : previewed_) entries += c.entry_count;
  const QString what =
      previewed_.size() == 1
          ? QStringLiteral("Clôturer la caisse du %1 (%2 écriture(s)) ?").arg(format_date(first.day)).arg(entries)
          : QStringLiteral("Clôturer la caisse de %1 journées, du %2 au %3 (%4 écriture(s)) ?")
                .arg(previewed_.size())
                .arg(format_date(first.day), format_date(last.day))
                .arg(entries);
  foundation::Question question;
  // "Ses" refers to the entries of one day, "Leurs" to those of several.
  question.text = what + (previewed_.size() == 1 ? QStringLiteral(" Ses") : QStringLiteral(" Leurs")) +
                  QStringLiteral(" écritures ne pourront plus être modifiées ni supprimées ; une erreur se corrigera par "
                                 "une contre-écriture.");
  question.confirm_label = QStringLiteral("Clôturer");
  question.title = QStringLiteral("Clôture de caisse");
  question.danger = false;
  // Declining leaves the preview and the button as they were, and the store is not called.
  if (!foundation::ask_confirmation(this, question)) return;
  close_->set_loading(true);
  // One previewed day is not enough for close_day: in the other mode a single open day still goes
  // through close_up_to. The limit is the last previewed day, not the date typed: with the 10th
  // chosen and the 8th as the last day shown, the store gets the 8th.
  const ClosingOutcome out = previewed_.size() == 1 && mode() == OneDay ? store_.close_day(first.day, user_)
                                                                         : store_.close_up_to(last.day, user_);
  close_->set_loading(false);
  if (!out.stored) {
    // The refresh has to come before the message, because it clears the message area. It also
    // rebuilds the preview from the store, so the user sees the present state beside the reason
    // for the failure.
    refresh();
    status_->show_failure(out.message);
    return;
  }
  // Reached only when the outcome is marked as stored, so receivers of closed_till need not handle
  // a refusal.
  close_modal();
  emit closed_till(out);
}

}  // namespace korindala::documents
