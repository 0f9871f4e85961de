// The cash screen's till: the closing and its paper, the banner of past days left open, the
// counter-entry and the locked entries of the history, the monthly report and the verification.

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/cash_screen.h"
#include "documents/till_closing_dialog.h"
#include "documents/till_paper_dialogs.h"
#include "documents/till_rules.h"
#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/confirmations.h"
#include "foundation/formatting.h"
#include "foundation/tamper_check_dialog.h"

namespace korindala::documents {

using foundation::Row;

namespace {

// "REC/2026/00012 du 10/03/2026 (« Certificat de résidence », 1 000 Ar)".
QString entry_named(const Row& e, const QString& currency) {
  // An entry without a receipt number, such as an expense, is named by its id instead: "n° 42".
  const QString number = e.blank("receipt_number") ? QStringLiteral("n° %1").arg(e.integer("id")) : e.text("receipt_number");
  // The four texts go into one arg call, which replaces the markers in a single pass, so a label
  // that itself contains "%1" is left as typed.
  return QStringLiteral("%1 du %2 (« %3 », %4)")
      .arg(number, foundation::format_date(e.text("entry_date")), e.text("label"),
           foundation::format_amount(e.number("amount"), currency));
}

}  // namespace

// Builds the header buttons and the banner. The closing button and the banner exist only for a
// user who may close the till, so other code must test unclosed_ before using it, as
// refresh_unclosed_banner does. The monthly report is added for the others too.
void CashScreen::build_till_actions() {
  if (till::may_close(user())) {
    closing_ = new ui::Button(QStringLiteral("Clôture de caisse"), QStringLiteral("secondary"),
                              QStringLiteral("calendar-check"));
    closing_->setObjectName(QStringLiteral("cash-closing"));
    connect(closing_, &QPushButton::clicked, this, [this] { open_closing(); });
    add_header_action(closing_);

    unclosed_ = new ui::MessageBox(QStringLiteral("Caisse non clôturée"));
    unclosed_->setObjectName(QStringLiteral("cash-unclosed-banner"));
    unclosed_button_ = new ui::Button(QString(), QStringLiteral("secondary"), QStringLiteral("calendar-check"));
    unclosed_button_->setObjectName(QStringLiteral("cash-unclosed-close"));
    unclosed_button_->set_size(QStringLiteral("sm"));
    // The day is read from unclosed_day_ at the click, not when the button is built, so the button
    // follows the last refresh of the banner.
    connect(unclosed_button_, &QPushButton::clicked, this, [this] { open_closing(unclosed_day_); });
    unclosed_->add_below(unclosed_button_);
    // Hidden until refresh_unclosed_banner finds a past day left open.
    unclosed_->hide();
    // Under the outcome of what was just done, above the totals.
    column()->insertWidget(column()->indexOf(message()) + 1, unclosed_);
  }
  monthly_ = new ui::Button(QStringLiteral("Rapport mensuel de caisse"), QStringLiteral("secondary"),
                            QStringLiteral("file-down"));
  monthly_->setObjectName(QStringLiteral("cash-monthly-report"));
  connect(monthly_, &QPushButton::clicked, this, &CashScreen::open_monthly_report);
  add_header_action(monthly_);
}

// Shows or hides the banner according to the past days still open, as of today. With several of
// them, the button offers the oldest, so repeated closings work forward from there.
void CashScreen::refresh_unclosed_banner() {
  if (!unclosed_) return;
  till::UnclosedDays days;
  days = store_.unclosed_past_days(foundation::today_iso());
  unclosed_->setVisible(days.any());
  if (!days.any()) return;
  // Set before the button can be clicked: its handler passes this value to open_closing.
  unclosed_day_ = days.oldest;
  unclosed_->set_text(till::unclosed_banner_text(days));
  unclosed_button_->setText(QStringLiteral("Clôturer la caisse du %1").arg(foundation::format_date(days.oldest)));
}

// An empty day means the default one, which is worked out here; if that fails under guard, no
// dialog opens. The right to close is tested again here and does not rest on the button being
// absent.
void CashScreen::open_closing(const QString& day) {
  if (!till::may_close(user())) return;
  QString chosen = day;
  if (chosen.isEmpty() && !message()->guard([&] { chosen = till::default_closing_day(foundation::today_iso()); })) return;
  auto* dialog = new ClosingDialog(this, user(), settings_, chosen);
  connect(dialog, &ClosingDialog::closed_till, this, &CashScreen::after_closing);
  // One closing's paper, asked for from within the dialog, takes the same path as the papers shown
  // after a closing, hence the list of one.
  connect(dialog, &ClosingDialog::paper_requested, this,
          [this](const TillClosing& closing) { open_closing_paper({closing}); });
  show_dialog(dialog);
}

// The reload comes first, so the message and the paper appear over figures that already include
// the closing.
void CashScreen::after_closing(const ClosingOutcome& outcome) {
  reload();
  message()->show_success(outcome.message);
  // The paper at once: it is signed and filed the same day.
  open_closing_paper(outcome.closings);
}

// Takes several closings because one outcome may hold more than one; with none, nothing opens. The
// dialog is built and shown under the message area's guard.
void CashScreen::open_closing_paper(const std::vector<TillClosing>& closings) {
  if (closings.empty()) return;
  message()->guard([&] { show_dialog(new ClosingPaperDialog(this, closings, settings_)); });
}

void CashScreen::open_monthly_report() {
  message()->guard([&] { show_dialog(new MonthlyReportDialog(this, store_.entry_months(), settings_)); });
}

// The check hands its dialog back through the callback, so it is shown by show_dialog like the
// screen's other dialogs.
void CashScreen::verify_integrity() {
  foundation::start_tamper_check(this, store_.currency(), [this](foundation::TamperCheckDialog* d) { show_dialog(d); });
}

// Cancels a listed entry by writing its opposite, after a question. The refusal is tested first on
// the loaded data, to avoid asking for nothing; the store tests it again on the stored entry
// before it writes.
void CashScreen::counter_entry(int index) {
  if (!can_write() || !listed(index)) return;
  if (const QString why = store_.refusal(index, till::EntryAction::CounterEntry); !why.isEmpty()) {
    message()->show_failure(why);
    return;
  }
  const Row entry = store_.entry(index);
  // This day is for the text of the question. CashStore::counter_entry works it out again when it
  // writes.
  QString day;
  if (!message()->guard([&] { day = till::first_open_day(foundation::today_iso()); })) return;
  // Same rule as in the store: the counter-entry of an expense gets no receipt number, so the
  // question promises none.
  const bool numbered = entry.text("entry_type") != cash::kDepense;
  foundation::Question question;
  // The amount is shown with its sign reversed: an entry of 1 000 Ar is announced with a
  // counter-entry of minus 1 000 Ar. For an expense the last marker is filled with an empty text.
  question.text = QStringLiteral("Annuler l’écriture %1 par une contre-écriture de %2 datée du %3 ? L’écriture "
                                 "d’origine reste dans la caisse%4.")
                      .arg(entry_named(entry, store_.currency()),
                           foundation::format_amount(-entry.number("amount"), store_.currency()),
                           foundation::format_date(day),
                           numbered ? QStringLiteral(" ; la contre-écriture reçoit son propre numéro de reçu") : QString());
  question.confirm_label = QStringLiteral("Passer la contre-écriture");
  question.title = kCounterEntryAction;
  question.danger = false;
  if (!foundation::ask_confirmation(this, question)) return;
  // The entry is passed by its id, because an index only has meaning within the loaded list.
  const cash::Outcome out = store_.counter_entry(entry.integer("id"), user().id);
  if (!out.stored) {
    message()->show_failure(out.message);
    return;
  }
  reload();
  message()->show_success(out.message);
}

// Tells why an entry is locked. An entry that can still be edited has nothing to explain, so the
// method returns without a dialog.
void CashScreen::explain_lock(int index) {
  if (!listed(index)) return;
  const QString edit = store_.refusal(index, till::EntryAction::Edit);
  if (edit.isEmpty()) return;
  const QString remove = store_.refusal(index, till::EntryAction::Delete);
  const Row entry = store_.entry(index);
  auto* dialog = new ui::Modal(this, QStringLiteral("Écriture verrouillée"),
                               (entry.blank("receipt_number") ? QStringLiteral("Écriture ") : QStringLiteral("Reçu ")) +
                                   entry_named(entry, store_.currency()));
  dialog->setObjectName(QStringLiteral("cash-entry-lock"));
  dialog->set_max_width(620);
  // A closed day gives one reason for both; a cancelled entry says what to delete first.
  QString why = edit;
  // The reason against deleting goes on a second line only when the day is open and the text
  // differs from the first. An entry that may be deleted but not edited keeps the single reason.
  if (!remove.isEmpty() && !store_.entry_state(index).day_closed && remove != edit) why += QLatin1Char('\n') + remove;
  auto* box = new ui::MessageBox(
      remove.isEmpty() ? QStringLiteral("Pas de modification") : QStringLiteral("Ni modification ni suppression"), why);
  box->setObjectName(QStringLiteral("cash-entry-lock-reason"));
  dialog->body()->addWidget(box);
  auto* close = new ui::Button(QStringLiteral("Fermer"), QStringLiteral("ghost"));
  dialog->add_footer(close);
  connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->request_close(); });
  // The button appears only if a counter-entry would be accepted now, so it does not lead straight
  // to a refusal.
  if (can_write() && store_.refusal(index, till::EntryAction::CounterEntry).isEmpty()) {
    auto* counter = new ui::Button(QStringLiteral("Contre-écriture…"), QStringLiteral("primary"), QStringLiteral("undo-2"));
    counter->setObjectName(QStringLiteral("cash-entry-lock-counter"));
    dialog->add_footer(counter);
    // The dialog closes first, so the question asked by counter_entry is not stacked on top of it.
    connect(counter, &QPushButton::clicked, this, [this, dialog, index] {
      dialog->close_modal();
      counter_entry(index);
    });
  }
  show_dialog(dialog);
}

}  // namespace korindala::documents
