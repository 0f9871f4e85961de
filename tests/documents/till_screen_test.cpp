// The till on the cash screen: who closes it, the banner of past days left open, the closing
// previewed then its paper offered at once, a closed day's entries locked with their reason and
// corrected by a counter-entry, the monthly report, and the verification run from the history.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "documents/cash_dialogs.h"
#include "documents/cash_screen.h"
#include "documents/till_closing_dialog.h"
#include "documents/till_paper_dialogs.h"
#include "documents/till_rules.h"
#include "foundation/components/button.h"
#include "foundation/components/detail_card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/inputs.h"
#include "foundation/settings.h"
#include "foundation/tamper_check_dialog.h"
#include "foundation/typography.h"
#include "support/scripted_dialogs.h"
#include "till_fixture.h"

namespace korindala::documents {
namespace {

using CashWindow = testing::ScreenWindow<CashScreen>;

// These must match the action names of the history table word for word, as the tests compare whole
// lists of them.
const QString kPrint = QStringLiteral("Reçu en deux exemplaires");
const QString kEdit = QStringLiteral("Modifier");
const QString kDelete = QStringLiteral("Supprimer");

class TillClosingScreenTest : public testing::TillTest {
 protected:
  // Carries the id and name of the keeper created in SetUp, so a closing made through the screen
  // is signed RAZAFY Vola as it is through the store.
  foundation::SessionUser keeper_session() const {
    foundation::SessionUser u = testing::user_with_role("SECRETAIRE", keeper_.id);
    u.full_name = keeper_.full_name;
    return u;
  }
  QString scratch_file(const QString& name) const {
    return QString::fromStdString(scratch().string()) + QLatin1Char('/') + name;
  }
  static int history_row(CashScreen& screen, const QString& receipt) {
    return testing::find_row(screen.table(), "Reçu", receipt);
  }
  // Turns a row as displayed into the index that the store and the screen's entry methods take; a
  // table may show its rows in another order than the store holds them.
  static int source_of(CashScreen& screen, int view_row) { return screen.table()->source_row(view_row); }
};

// A fresh window per role over the same open day: nothing is closed in the loop, so the 10th stays
// a past day left open and the banner keeps the same text.
TEST_F(TillClosingScreenTest, OnlyTheAdministratorAndTheSecretaryCloseTheTillAndSeeTheBanner) {
  sell("2026-03-10");
  struct Case {
    const char* role;
    bool keeps_till;
  };
  for (const Case& c : {Case{"ADMIN", true}, Case{"SECRETAIRE", true}, Case{"AGENT", false}, Case{"LECTURE", false}}) {
    SCOPED_TRACE(c.role);
    CashWindow w(testing::user_with_role(c.role), foundation::load_settings());
    CashScreen& screen = *w.screen;
    // For the other roles the button and the banner are not there at all, hence null and not just
    // hidden.
    EXPECT_EQ(screen.closing_button() != nullptr, c.keeps_till);
    EXPECT_EQ(screen.unclosed_banner() != nullptr, c.keeps_till);
    if (c.keeps_till) {
      EXPECT_TRUE(screen.unclosed_banner()->isVisible());
      EXPECT_EQ(screen.unclosed_banner()->text(), till::unclosed_banner_text(till::unclosed_past_days("2026-03-12")));
    }
    // Called directly, past the missing button, so the role is seen to be checked when the dialog
    // opens as well.
    screen.open_closing(QStringLiteral("2026-03-10"));
    EXPECT_EQ(qobject_cast<ClosingDialog*>(screen.dialog()) != nullptr, c.keeps_till);
    // The monthly report and the verification only read: every role has them.
    EXPECT_NE(screen.monthly_report_button(), nullptr);
    EXPECT_NE(screen.verify_button(), nullptr);
  }
}

// A day with two sales, an expense between them and a sale deleted: the dialog opened from the
// banner shows what the closing will record, a declined question closes nothing, and once closed
// the paper is offered at once, saved and printed.
TEST_F(TillClosingScreenTest, TheBannerOpensTheDayPreviewedThenItsPaperIsOfferedAtOnce) {
  sell("2026-03-10", "DOC_RESIDENCE", 2);                // REC/2026/00001
  entry(cash::kDepense, "2026-03-10", "15000", "Rame");  // no receipt: serial 2 missing
  const cash::Outcome doomed = sell("2026-03-10");       // REC/2026/00003, deleted
  sell("2026-03-10");                                    // REC/2026/00004
  cash_.delete_entry(stored(doomed.id), keeper_.id);
  // With no answer set, a question counts as declined; the first click on the close button relies
  // on it. It must exist before the first question is asked.
  testing::ScriptedConfirmations answers;
  CashWindow w(keeper_session(), foundation::load_settings());
  CashScreen& screen = *w.screen;
  QTest::mouseClick(screen.findChild<ui::Button*>("cash-unclosed-close"), Qt::LeftButton);
  auto* dialog = qobject_cast<ClosingDialog*>(screen.dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->date_input()->value(), "2026-03-10");
  ASSERT_EQ(dialog->previewed().size(), 1u);
  const TillClosing& preview = dialog->previewed().front();
  // Two sales and the expense remain; of the serials 1 to 4 the day holds receipts 1 and 4, which
  // gives the two gaps shown in the card.
  EXPECT_EQ(preview.entry_count, 3);
  EXPECT_EQ(preview.first_receipt, "REC/2026/00001");
  EXPECT_EQ(preview.last_receipt, "REC/2026/00004");
  auto* gaps = dialog->findChild<ui::DetailCard*>("till-closing-gaps");
  ASSERT_NE(gaps, nullptr);
  EXPECT_EQ(gaps->title(), "Numéros de reçu manquants (2)");
  // The card shows the reason after french_spacing, so the raw text from the preview has to pass
  // through it before comparing.
  EXPECT_EQ(gaps->value("REC/2026/00002"), foundation::french_spacing(preview.gaps[0].reason));
  EXPECT_EQ(dialog->findChild<ui::DetailCard*>("till-closing-deleted")->title(), "Écritures supprimées (1)");

  // A day to come cannot be closed; back on the 10th.
  dialog->set_day("2026-03-13");
  EXPECT_FALSE(dialog->close_button()->isEnabled());
  dialog->set_day("2026-03-10");
  ASSERT_TRUE(dialog->close_button()->isEnabled());
  QTest::mouseClick(dialog->close_button(), Qt::LeftButton);  // declined
  // One question was asked and nothing was stored; the dialog is still the same one, so the user
  // can try again.
  ASSERT_EQ(answers.questions().size(), 1);
  EXPECT_TRUE(answers.questions()[0].startsWith("Clôturer la caisse du 10/03/2026 (3 écriture(s)) ?"));
  EXPECT_FALSE(till_.closing("2026-03-10"));
  EXPECT_EQ(screen.dialog(), dialog);

  answers.set_next_answer(true);
  QTest::mouseClick(dialog->close_button(), Qt::LeftButton);
  const std::optional<TillClosing> closed = till_.closing("2026-03-10");
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->cashier_name, "RAZAFY Vola");
  EXPECT_EQ(screen.message()->tone(), "success");
  EXPECT_TRUE(screen.message()->text().contains(closed->printed_seal()));
  // The banner is hidden, not removed, as no past day is left open.
  EXPECT_TRUE(screen.unclosed_banner()->isHidden());
  // The paper dialog has taken the place of the closing dialog, so the earlier dialog pointer is
  // not used again until it is looked up afresh below.
  auto* paper = qobject_cast<ClosingPaperDialog*>(screen.dialog());
  ASSERT_NE(paper, nullptr);
  ASSERT_EQ(paper->closings().size(), 1u);
  EXPECT_EQ(paper->closings()[0].seal, closed->seal);

  // From here the file dialog is answered by the script with the given path; the default name is
  // what the screen proposed.
  testing::ScriptedFileDialogs files;
  files.set_next_file_name(scratch_file("cloture.pdf"));
  QTest::mouseClick(paper->save_button(), Qt::LeftButton);
  ASSERT_EQ(files.saved().size(), 1u);
  EXPECT_EQ(files.saved()[0].default_name, "CLOTURE_CAISSE_2026-03-10.pdf");
  QFile saved(scratch_file("cloture.pdf"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // A PDF file starts with these four characters, which is enough to show that a document and not
  // an empty file was written.
  EXPECT_TRUE(saved.readAll().startsWith("%PDF"));
  testing::ScriptedPrinter printer(scratch_file("imprime.pdf"));
  QTest::mouseClick(paper->print_button(), Qt::LeftButton);
  EXPECT_EQ(printer.asked(), QStringList{"CLOTURE_CAISSE_2026-03-10"});
  EXPECT_EQ(paper->status()->tone(), "success");

  // The day shows closed in the history, and the dialog offers its paper again.
  screen.show_tab(CashScreen::History);
  EXPECT_EQ(testing::cell(screen.table(), history_row(screen, "REC/2026/00001"), "Date").detail, "Clôturée");
  screen.open_closing("2026-03-10");
  dialog = qobject_cast<ClosingDialog*>(screen.dialog());
  ASSERT_NE(dialog, nullptr);
  // A second visit to a closed day finds the closing stored, so the close button is off and the
  // paper comes from the same closing, with the same seal.
  ASSERT_TRUE(dialog->already_closed());
  EXPECT_FALSE(dialog->close_button()->isEnabled());
  QTest::mouseClick(dialog->findChild<ui::Button*>("till-closing-paper-again"), Qt::LeftButton);
  paper = qobject_cast<ClosingPaperDialog*>(screen.dialog());
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(paper->closings()[0].seal, closed->seal);
}

// Three past days are open and the limit is the 10th, so the 9th and 10th are closed in one go
// while the 11th stays for the banner to name.
TEST_F(TillClosingScreenTest, EveryOpenDayUpToADateIsClosedInOneGoWithOnePaper) {
  sell("2026-03-09");
  sell("2026-03-10");
  sell("2026-03-11");
  testing::ScriptedConfirmations answers;
  answers.set_next_answer(true);
  CashWindow w(keeper_session(), foundation::load_settings());
  CashScreen& screen = *w.screen;
  screen.open_closing();
  auto* dialog = qobject_cast<ClosingDialog*>(screen.dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->date_input()->value(), "2026-03-09");  // the oldest left open
  // UpTo takes in the open days before the chosen one as well, which is why the preview holds two
  // days.
  dialog->set_mode(ClosingDialog::UpTo);
  dialog->set_day("2026-03-10");
  ASSERT_EQ(dialog->previewed().size(), 2u);
  QTest::mouseClick(dialog->close_button(), Qt::LeftButton);
  EXPECT_TRUE(answers.questions().last().startsWith("Clôturer la caisse de 2 journées, du 09/03/2026 au 10/03/2026"));
  EXPECT_TRUE(till_.closing("2026-03-09"));
  EXPECT_TRUE(till_.closing("2026-03-10"));
  EXPECT_FALSE(till_.closing("2026-03-11"));
  auto* paper = qobject_cast<ClosingPaperDialog*>(screen.dialog());
  ASSERT_NE(paper, nullptr);
  // One paper covers both closings, so its name carries the first and the last day.
  EXPECT_EQ(paper->file_name(), "CLOTURE_CAISSE_2026-03-09_AU_2026-03-10.pdf");
  EXPECT_TRUE(screen.unclosed_banner()->text().contains("11/03/2026"));
}

// On a closed day edit and delete are gone from the row, the lock says why, and a direct
// attempt is refused with the same reason; the counter-entry names the original before it is
// made, takes its own number, and then the original can no longer be cancelled twice.
TEST_F(TillClosingScreenTest, AClosedDaysEntriesAreLockedWithTheirReasonAndCorrectedByACounterEntry) {
  sell("2026-03-10", "DOC_RESIDENCE", 2);  // REC/2026/00001, closed
  sell("2026-03-11");                      // REC/2026/00002, open
  ASSERT_TRUE(close("2026-03-10").stored);
  testing::ScriptedConfirmations answers;
  CashWindow w(keeper_session(), foundation::load_settings());
  CashScreen& screen = *w.screen;
  screen.show_tab(CashScreen::History);
  ui::DataTable* table = screen.table();
  const int open_row = history_row(screen, "REC/2026/00002");
  EXPECT_EQ(testing::action_names(table, open_row),
            (QStringList{kPrint, kEdit, kDelete, CashScreen::kCounterEntryAction}));
  int closed_row = history_row(screen, "REC/2026/00001");
  EXPECT_EQ(testing::action_names(table, closed_row),
            (QStringList{kPrint, CashScreen::kLockedEntryAction, CashScreen::kCounterEntryAction}));
  const QString edit_refusal = screen.store().refusal(source_of(screen, closed_row), till::EntryAction::Edit);
  EXPECT_TRUE(edit_refusal.startsWith("La caisse du 10/03/2026 est clôturée"));

  // Reached another way, edit and delete are refused with the reason and nothing opens.
  screen.open_entry(source_of(screen, closed_row));
  EXPECT_EQ(screen.dialog(), nullptr);
  EXPECT_EQ(screen.message()->text(), edit_refusal);
  screen.delete_entry(source_of(screen, closed_row));
  // Delete is refused before any question is put, so the user is not asked to confirm something
  // that cannot be done.
  EXPECT_TRUE(answers.questions().isEmpty());
  EXPECT_TRUE(screen.message()->text().contains("ne peut plus être supprimée"));

  ASSERT_TRUE(testing::click_action(table, closed_row, CashScreen::kLockedEntryAction));
  ui::Modal* lock = screen.dialog();
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->findChild<ui::MessageBox*>("cash-entry-lock-reason")->text(), edit_refusal);
  // The counter-entry can be started from the lock dialog too; declined here, it leaves the two
  // entries as they were.
  QTest::mouseClick(lock->findChild<ui::Button*>("cash-entry-lock-counter"), Qt::LeftButton);  // declined
  ASSERT_EQ(answers.questions().size(), 1);
  // The question names the amount and its opposite, 1000 and -1000, and the date the counter-entry
  // will get, today's and not the closed day's.
  EXPECT_TRUE(answers.questions()[0].startsWith(
      "Annuler l’écriture REC/2026/00001 du 10/03/2026 (« Certificat de résidence x2 », " +
      foundation::format_amount(1000.0) + ") par une contre-écriture de " + foundation::format_amount(-1000.0) +
      " datée du 12/03/2026 ?"));
  EXPECT_EQ(entry_count(), 2);

  answers.set_next_answer(true);
  ASSERT_TRUE(testing::click_action(table, closed_row, CashScreen::kCounterEntryAction));
  EXPECT_EQ(entry_count(), 3);
  EXPECT_EQ(screen.message()->tone(), "success");
  EXPECT_TRUE(screen.message()->text().startsWith("Contre-écriture enregistrée sous REC/2026/00003"));
  const int counter_row = history_row(screen, "REC/2026/00003");
  EXPECT_EQ(testing::cell(table, counter_row, "Libellé").text, "Annulation de REC/2026/00001");
  // A counter-entry is deleted (its day is open), never edited nor cancelled in turn.
  EXPECT_EQ(testing::action_names(table, counter_row), (QStringList{kPrint, kDelete, CashScreen::kLockedEntryAction}));
  closed_row = history_row(screen, "REC/2026/00001");
  EXPECT_EQ(testing::cell(table, closed_row, "Reçu").detail, "annulé par REC/2026/00003");
  // With its counter-entry in place, the original loses that action and keeps print and lock.
  EXPECT_EQ(testing::action_names(table, closed_row), (QStringList{kPrint, CashScreen::kLockedEntryAction}));
}

// Run as LECTURE, since the report reads the book and changes nothing in it. The sale of 20
// February gives the list its second month.
TEST_F(TillClosingScreenTest, TheMonthlyReportIsSavedAndPrintedForTheChosenMonth) {
  sell("2026-02-20");
  sell("2026-03-10", "DOC_RESIDENCE", 2);
  entry(cash::kDepense, "2026-03-10", "300", "Ficelle");
  ASSERT_TRUE(close("2026-03-10").stored);
  CashWindow w(testing::user_with_role("LECTURE"), foundation::load_settings());
  CashScreen& screen = *w.screen;
  QTest::mouseClick(screen.monthly_report_button(), Qt::LeftButton);
  auto* dialog = qobject_cast<MonthlyReportDialog*>(screen.dialog());
  ASSERT_NE(dialog, nullptr);
  // The current month first, then those of the book; the one before today's is offered.
  ASSERT_EQ(dialog->month_input()->count(), 2);
  EXPECT_EQ(dialog->month_input()->itemText(0), "mars 2026");
  // The report opens on February, the month before today's, though March is first in the list;
  // index 0 then switches to it.
  EXPECT_EQ(dialog->report().month, 2);
  dialog->month_input()->setCurrentIndex(0);
  EXPECT_EQ(dialog->report().month, 3);
  EXPECT_EQ(dialog->report().receipts, 1000.0);
  EXPECT_EQ(dialog->report().expenses, 300.0);
  EXPECT_EQ(dialog->report().closed_days(), 1);

  testing::ScriptedFileDialogs files;
  files.set_next_file_name(scratch_file("mois.pdf"));
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  ASSERT_EQ(files.saved().size(), 1u);
  EXPECT_EQ(files.saved()[0].default_name, "RAPPORT_CAISSE_2026-03.pdf");
  EXPECT_TRUE(QFile::exists(scratch_file("mois.pdf")));
  testing::ScriptedPrinter printer(scratch_file("imprime.pdf"));
  QTest::mouseClick(dialog->print_button(), Qt::LeftButton);
  EXPECT_EQ(printer.asked(), QStringList{"RAPPORT_CAISSE_2026-03"});
}

class TamperScreenTest : public testing::TillTest {
 protected:
  // Waits for the previous dialog to go first, or the later wait would be met at once by the old
  // one. The check runs on a worker, so running() is read right after the click and the result is
  // awaited for up to ten seconds. EXPECT is used because ASSERT cannot stand in a function that
  // returns a value.
  static foundation::TamperCheckDialog* verify(CashScreen& screen) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.dialog() == nullptr; }, 2000));  // the last one gone
    QTest::mouseClick(screen.verify_button(), Qt::LeftButton);
    EXPECT_TRUE(screen.task()->running());  // on the page's worker
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.dialog() != nullptr; }, 10000));
    return qobject_cast<foundation::TamperCheckDialog*>(screen.dialog());
  }
  // Looks for the part inside a line, as the shown lines hold more text than the tests name.
  static bool shows(const foundation::TamperCheckDialog* dialog, const QString& part) {
    for (const QString& line : dialog->shown())
      if (line.contains(part)) return true;
    return false;
  }
};

TEST_F(TamperScreenTest, TheCashHistoryVerificationNamesAnEntryChangedBehindTheApplicationsBack) {
  sell("2026-03-10", "DOC_RESIDENCE", 2);
  sell("2026-03-10");
  ASSERT_TRUE(close("2026-03-10").stored);
  // Kept from before the change, so the second check can be seen to name the same seal.
  const QString seal = till_.closing("2026-03-10")->printed_seal();
  CashWindow w(testing::user_with_role("LECTURE"), foundation::load_settings());
  CashScreen& screen = *w.screen;
  screen.show_tab(CashScreen::History);

  // A first run on an untouched book shows that the alarm further down comes from the UPDATE
  // alone.
  foundation::TamperCheckDialog* dialog = verify(screen);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->report().intact());
  EXPECT_EQ(dialog->summary_box()->tone(), "success");
  EXPECT_TRUE(shows(dialog, "10/03/2026 : " + seal));
  EXPECT_EQ(dialog->shown().last(), foundation::kTamperCheckExplanation);
  dialog->close_modal();

  // The amount goes from 1000 to 200 straight in the table, past cash_, which would have refused
  // the edit because the 10th is closed.
  foundation::CoreClient().execute_sql("UPDATE cash_entries SET amount=200 WHERE id=1");
  dialog = verify(screen);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->summary_box()->tone(), "danger");
  EXPECT_TRUE(shows(dialog, "L’écriture de caisse n° 1 (REC/2026/00001"));
  EXPECT_TRUE(shows(dialog, "a été modifiée hors de l’application"));
  // The closing is named as well as the entry, because entry 1 is one of those it sealed.
  EXPECT_TRUE(shows(dialog, "La clôture du 10/03/2026 (sceau " + seal + ")"));
  EXPECT_EQ(dialog->shown().last(), foundation::kTamperCheckExplanation);
}

}  // namespace
}  // namespace korindala::documents
