/*
 * Presents till papers in modal dialogs and sends them to a PDF file or a printer. Each derived
 * dialog fills content() with its figures, then gives set_paper() a function that can lay out the
 * matching paper. The base dialog runs that function at the first save or print and keeps both the
 * paper and its PDF bytes until set_paper() is called again. Saving, printing and reading a month
 * go through the guard of the status area, where the messages of success also appear.
 */
#include "documents/till_paper_dialogs.h"

#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "documents/pdf/till_papers.h"
#include "foundation/components/button.h"
#include "foundation/components/data_table.h"
#include "foundation/components/detail_card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/formatting.h"
#include "foundation/paper/save_pdf.h"
#include "foundation/printing.h"

namespace korindala::documents {
namespace {

// Falls back to "Ar" when the settings give no default currency.
QString currency_of(const foundation::SettingsMap& settings) {
  return foundation::setting_or(settings, QStringLiteral("default_currency"), QStringLiteral("Ar"));
}

// A first number "12" and a last number "15" give "12 à 15", while a day with a single receipt
// shows its number once. An empty first number is what marks a day without receipts.
QString receipt_range(const TillClosing& c) {
  if (c.first_receipt.isEmpty()) return QStringLiteral("Aucun reçu");
  return c.first_receipt == c.last_receipt ? c.first_receipt : c.first_receipt + QStringLiteral(" à ") + c.last_receipt;
}

// What the signed paper is for: said where it is printed.
const QString kBinderAdvice = QStringLiteral(
    "Imprimez le procès-verbal, faites-le signer par le caissier et le chef du fokontany, puis rangez-le dans le "
    "classeur du bureau : son sceau imprimé est ce qui prouvera que la caisse n’a pas été réécrite depuis.");

}  // namespace

// The month alone is not a full ISO date, so "-01" is added: "2026-03" is parsed as 2026-03-01.
// Text that does not parse comes back unchanged.
QString month_label(const QString& month) {
  const QDate first = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
  if (!first.isValid()) return month;
  return foundation::french_month_name(first.month()) + QLatin1Char(' ') + QString::number(first.year());
}

// Leaves the dialog without a paper: the derived constructor has to call set_paper() before the
// buttons have something to save or print.
TillPaperDialog::TillPaperDialog(QWidget* anchor, const QString& title, Texts texts)
    : ui::Modal(anchor, title), texts_(std::move(texts)) {
  content_ = new QVBoxLayout;
  content_->setContentsMargins(0, 0, 0, 0);
  content_->setSpacing(14);
  body()->addLayout(content_);
  status_ = new ui::MessageArea;
  body()->addWidget(status_);
  auto* close = new ui::Button(QStringLiteral("Fermer"), QStringLiteral("ghost"));
  print_ = new ui::Button(QStringLiteral("Imprimer"), QStringLiteral("secondary"), QStringLiteral("printer"));
  save_ = new ui::Button(QStringLiteral("Enregistrer le PDF"), QStringLiteral("primary"), QStringLiteral("file-down"));
  add_footer(close);
  add_footer(print_);
  add_footer(save_);
  connect(close, &QPushButton::clicked, this, [this] { request_close(); });
  connect(print_, &QPushButton::clicked, this, &TillPaperDialog::print);
  connect(save_, &QPushButton::clicked, this, &TillPaperDialog::save);
}

// Both caches are dropped along with the old function. If either stayed, the buttons would go on
// delivering the previous paper under the new file name.
void TillPaperDialog::set_paper(std::function<pdf::LaidOutPaper()> lay_out, const QString& file_name) {
  lay_out_ = std::move(lay_out);
  file_name_ = file_name;
  paper_.reset();
  pdf_.reset();
}

// The optional stays empty if the layout throws, so the next call tries again. Without a function
// the result is a blank paper, since calling an empty std::function would throw. The reference
// holds until the next set_paper().
const pdf::LaidOutPaper& TillPaperDialog::paper() {
  if (!paper_) paper_ = lay_out_ ? lay_out_() : pdf::LaidOutPaper();
  return *paper_;
}

// Built from paper() rather than from a second layout, so the file and the print show the same
// pages.
const QByteArray& TillPaperDialog::pdf() {
  if (!pdf_) pdf_ = pdf::paper_pdf(paper());
  return *pdf_;
}

// The PDF is made inside the guard and before a path is asked for, so a failed layout ends the
// save before the user chooses a place. When save_pdf() returns no path, no message is shown.
void TillPaperDialog::save() {
  status_->guard([this] {
    const QByteArray& bytes = pdf();
    if (const std::optional<QString> path = pdf::save_pdf(bytes, file_name_))
      status_->show_success(texts_.saved + *path);
  });
}

// The last four characters of the file name are cut, so "rapport.pdf" becomes the job name
// "rapport". File names given to set_paper() must therefore end in a dot and three letters.
void TillPaperDialog::print() {
  status_->guard([this] {
    // The job is named after the file (printing to a file proposes that name).
    if (foundation::print_paper(paper(), QString(file_name_).chopped(4))) status_->show_success(texts_.printed);
  });
}

// One closing is shown as a detailed card, several as a table with one row a day. An empty list
// gets neither, only the advice about the seal.
ClosingPaperDialog::ClosingPaperDialog(QWidget* anchor, std::vector<TillClosing> closings,
                                       const foundation::SettingsMap& settings)
    : TillPaperDialog(anchor, QStringLiteral("Procès-verbal de clôture"),
                      {QStringLiteral("Procès-verbal enregistré : "),
                       QStringLiteral("Procès-verbal de clôture envoyé à l’imprimante.")}),
      closings_(std::move(closings)) {
  setObjectName(QStringLiteral("till-closing-paper"));
  set_max_width(820);
  const QString currency = currency_of(settings);
  const auto amount = [&](double value) { return foundation::format_amount(value, currency); };
  if (closings_.size() == 1) {
    // Read from the member, because the constructor's parameter of nearly the same name has
    // already been moved from.
    const TillClosing& c = closings_.front();
    set_subtitle(QStringLiteral("Caisse du %1 — sceau %2").arg(foundation::format_date(c.day), c.printed_seal()));
    content()->addWidget(new ui::DetailCard(
        QStringLiteral("A4, une page par journée, à signer"),
        {{QStringLiteral("Journée"), foundation::format_date_long(c.day)},
         {QStringLiteral("Écritures"), QString::number(c.entry_count)},
         {QStringLiteral("Recettes"), amount(c.receipts)},
         {QStringLiteral("Dépenses"), amount(c.expenses)},
         {QStringLiteral("Solde"), amount(c.balance())},
         {QStringLiteral("Reçus"), receipt_range(c)},
         {QStringLiteral("Caissier"), ui::or_dash(c.cashier_name)},
         {QStringLiteral("Sceau"), c.printed_seal()}}));
  } else if (!closings_.empty()) {
    // The first and last elements give the period, so the closings must arrive sorted by day,
    // oldest first.
    set_subtitle(QStringLiteral("%1 journées, du %2 au %3")
                     .arg(closings_.size())
                     .arg(foundation::format_date(closings_.front().day), foundation::format_date(closings_.back().day)));
    const std::vector<TillClosing>* list = &closings_;
    const auto at = [list](int r) -> const TillClosing& { return (*list)[std::size_t(r)]; };
    auto* table = new ui::DataTable({
        {QStringLiteral("Journée"), 110, {}, [at](int r) { return ui::text_cell(foundation::format_date(at(r).day)); }},
        ui::figures({QStringLiteral("Écritures"), 90, {}, [at](int r) { return ui::text_cell(QString::number(at(r).entry_count)); }}),
        ui::figures({QStringLiteral("Solde"), 120, {}, [at, amount](int r) { return ui::text_cell(amount(at(r).balance()), true); }}),
        {QStringLiteral("Sceau"), 0, {}, [at](int r) { return ui::text_cell(at(r).printed_seal(), true); }},
    });
    table->setObjectName(QStringLiteral("till-closing-paper-days"));
    table->set_fit_to_rows(true);
    table->set_source(int(closings_.size()), [](int, const QString&) { return QString(); });
    content()->addWidget(table);
  }
  content()->addWidget(new ui::MessageBox(QStringLiteral("Le sceau"), kBinderAdvice));
  // The layout runs long after this constructor has returned, so the function keeps its own copies
  // of the closings and of the settings, which came in by reference.
  const std::vector<TillClosing> papers = closings_;
  set_paper([papers, settings] { return pdf::laid_out_closings(papers, settings); }, pdf::closings_file_name(closings_));
}

// Keeps the settings and the currency as members because show_month() needs them again at each
// change of month.
MonthlyReportDialog::MonthlyReportDialog(QWidget* anchor, QStringList months, const foundation::SettingsMap& settings)
    : TillPaperDialog(anchor, QStringLiteral("Rapport mensuel de caisse"),
                      {QStringLiteral("Rapport de caisse enregistré : "),
                       QStringLiteral("Rapport mensuel de caisse envoyé à l’imprimante.")}),
      settings_(settings),
      currency_(currency_of(settings)) {
  setObjectName(QStringLiteral("till-monthly-report"));
  set_subtitle(QStringLiteral("Pour la commune : chaque journée avec ses totaux et sa clôture, puis les totaux du mois "
                              "par service et par mode de paiement."));
  set_max_width(640);
  // The first seven characters of an ISO date are its month: "2026-03-14" gives "2026-03". Adding
  // it when absent also ensures that the list has at least one month to open on.
  const QString current = foundation::today_iso().left(7);
  if (!months.contains(current)) months.prepend(current);
  // Zero-padded "YYYY-MM" text sorts like dates, so descending order puts the newest first. With
  // "2026-03" current and "2026-02" next, the dialog opens on "2026-02"; if the newest month is
  // not the current one, it opens on that newest month.
  std::sort(months.begin(), months.end(), std::greater<>());
  std::vector<ui::SelectInput::Option> options;
  for (const QString& m : months) options.emplace_back(m, month_label(m));
  month_ = new ui::SelectInput(options);
  month_->setObjectName(QStringLiteral("till-monthly-month"));
  content()->addWidget(new ui::Field(QStringLiteral("Mois"), month_, true));
  ui::on_input_changed(month_, this, [this] { show_month(month_->value()); });
  // The month before the current one is the one usually sent, once its days are closed.
  show_month(months.size() > 1 && months.at(0) == current ? months.at(1) : months.at(0));
}

void MonthlyReportDialog::show_month(const QString& month) {
  // When the user picked the month the input already holds it. When code calls this method the
  // input is updated with its signals blocked, so that the change does not start a second reading
  // of the same month.
  if (month_->value() != month) {
    const QSignalBlocker quiet(month_);
    month_->set_value(month);
  }
  const QDate first = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
  // The old card is destroyed once control is back in the event loop. The pointer is cleared at
  // once, so a reading that fails below leaves no reference to a dying widget.
  if (figures_) figures_->deleteLater();
  figures_ = nullptr;
  // The old paper goes before the new month is read, so a failed reading cannot leave last month's
  // paper behind this month's title.
  set_paper({}, QString());
  status()->clear();
  if (!first.isValid()) return;
  // The guard tells whether the reading went through. The buttons follow that answer, so a later
  // month that reads well enables them again.
  const bool read = status()->guard([&] { report_ = TillStore(currency_).monthly_report(first.year(), first.month()); });
  save_button()->setEnabled(read);
  print_button()->setEnabled(read);
  if (!read) return;
  const auto amount = [this](double value) { return foundation::format_amount(value, currency_); };
  // A month without activity stops at "0 journée(s) d’activité". With 22 days of which 20 are
  // closed, the text goes on with "20 clôturée(s), 2 non clôturée(s)".
  QString days = QStringLiteral("%1 journée(s) d’activité").arg(report_.days.size());
  if (!report_.days.empty())
    days += QStringLiteral(" : %1 clôturée(s), %2 non clôturée(s)").arg(report_.closed_days()).arg(report_.open_days());
  // Everything shown for the month hangs under this one widget, so deleting it on the next change
  // removes the figures and the warning together.
  auto* card = new QWidget;
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(new ui::DetailCard(month_label(month), {{QStringLiteral("Journées"), days},
                                                            {QStringLiteral("Écritures"), QString::number(report_.entry_count)},
                                                            {QStringLiteral("Recettes"), amount(report_.receipts)},
                                                            {QStringLiteral("Dépenses"), amount(report_.expenses)},
                                                            {QStringLiteral("Solde"), amount(report_.balance())}}));
  if (report_.open_days() > 0)
    column->addWidget(new ui::MessageBox(
        QStringLiteral("Journées non clôturées"),
        QStringLiteral("Le rapport les marque « non clôturée » : clôturez-les d’abord pour que chaque journée porte "
                       "son sceau.")));
  figures_ = card;
  content()->addWidget(card);
  // The function owns a snapshot of the report, because report_ is overwritten by the next
  // reading. The paper thus carries the figures on screen without a new query.
  const MonthlyCashReport report = report_;
  set_paper([report, settings = settings_] { return pdf::laid_out_monthly_cash_report(report, settings); },
            pdf::monthly_cash_report_file_name(report_));
}

}  // namespace korindala::documents
