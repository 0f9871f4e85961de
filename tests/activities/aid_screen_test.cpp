/*
 * Drives the aid screen through its buttons, form dialogs and keyboard, then checks the texts it
 * shows and the rows it leaves in the test database. The fixture inserts one program, one
 * household and two residents, one living in that household and one without any, and the tests
 * lean on that difference. Rows a test needs from the start go in before its window is built;
 * later ones come from the dialogs. The role passed to the window decides which buttons, row
 * actions and dialogs are available.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "activities/aid_screen.h"
#include "activities/program_cards.h"
#include "activities_fixture.h"
#include "foundation/components/button.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/record_form.h"
#include "foundation/components/searchable_select.h"
#include "support/scripted_dialogs.h"

namespace korindala::activities {
namespace {

using AidWindow = testing::ScreenWindow<AidScreen>;

class AidScreenTest : public testing::ActivitiesTest {
 protected:
  // The base SetUp comes first because the inserts below go through data_. The household must
  // precede the resident who refers to its id.
  void SetUp() override {
    ActivitiesTest::SetUp();
    program_ = data_->insert("aid_programs", {{"name", "Vatsy"}, {"status", "ACTIF"}, {"start_date", "2026-01-10"}});
    home_ = data_->household({{"address", "Lot 1"}});
    with_home_ = data_->resident({{"last_name", "ANDRIA"}, {"first_names", "Be"}, {"household_id", home_}, {"status", "ACTIF"}});
    alone_ = data_->resident({{"last_name", "RABE"}, {"first_names", "Naina"}, {"status", "ACTIF"}});
  }
  qint64 program_ = 0, home_ = 0, with_home_ = 0, alone_ = 0;
};

// The reader's limits are checked both on the widgets and on the methods behind them: a program
// still opens, but read only, while a new attribution gives no dialog at all.
TEST_F(AidScreenTest, ReaderSeesCardsAndHistoryOnly) {
  data_->insert("aid_beneficiaries", {{"program_id", program_}, {"resident_id", alone_}, {"amount", 12500}});
  AidWindow w(testing::user_with_role("LECTURE"), foundation::SettingsMap{});
  AidScreen& screen = *w.screen;
  EXPECT_EQ(screen.new_program_button(), nullptr);
  EXPECT_EQ(screen.attribute_button(), nullptr);
  EXPECT_EQ(screen.program_cards()->count(), 1);
  EXPECT_EQ(screen.history_description(), "1 attribution(s)");
  EXPECT_TRUE(testing::action_names(screen.table(), 0).isEmpty());
  // The thousands are split by a narrow no-break space (U+202F), so 12500 reads "12 500 Ar". An
  // ordinary space in the expected text would make the comparison fail.
  EXPECT_EQ(testing::cell(screen.table(), 0, "Montant").text, QStringLiteral("12\u202F500 Ar"));
  ui::FormDialog* program = screen.open_program(0);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->title(), "Modifier le programme (lecture seule)");
  EXPECT_FALSE(program->save_button()->isVisible());
  EXPECT_EQ(screen.open_attribution(), nullptr);
}

// Choosing another beneficiary carries his household (none here); the attribution joins the
// history with its count.
TEST_F(AidScreenTest, AttributionCarriesTheHousehold) {
  AidWindow w(testing::user_with_role("AGENT"), foundation::SettingsMap{});
  AidScreen& screen = *w.screen;
  EXPECT_EQ(screen.history_description(), "0 attribution(s)");
  QTest::mouseClick(screen.attribute_button(), Qt::LeftButton);
  auto* dialog = qobject_cast<ui::FormDialog*>(screen.dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), "Attribuer une aide");
  EXPECT_EQ(dialog->save_button()->text(), "Enregistrer l’attribution");
  // Nobody has been chosen yet, but the form already holds a household: home_ belongs to ANDRIA
  // alone, so the dialog opens with that resident's household filled in.
  EXPECT_EQ(dialog->form()->value("household_id"), QString::number(home_));
  dialog->form()->records("resident_id")->set_value(QString::number(alone_));
  // RABE has no household, so the earlier id must be cleared. If it stayed, the aid would be
  // recorded against ANDRIA's home.
  EXPECT_EQ(dialog->form()->value("household_id"), "");
  QTest::keyClicks(dialog->form()->input("reference"), "BON-7");
  // Return in a text field saves the form like the button does. The form's error is streamed so
  // that a refused save explains the failure.
  QTest::keyClick(dialog->form()->input("reference"), Qt::Key_Return);
  EXPECT_FALSE(dialog->is_open()) << dialog->form()->error().toStdString();
  EXPECT_EQ(screen.history_description(), "1 attribution(s)");
  EXPECT_EQ(testing::cell(screen.table(), 0, "Bénéficiaire").text, "RABE Naina");
  EXPECT_EQ(testing::cell(screen.table(), 0, "Montant").text, "—");
  // The empty household of the form must reach the table as NULL, not as an empty text or a zero.
  EXPECT_TRUE(one("SELECT household_id FROM aid_beneficiaries").is_null("household_id"));
}

// Two residents of the same name without household read alike in the list: choosing the
// second by keyboard records the second, even after the cursor has left the field.
TEST_F(AidScreenTest, ChoosingTheSecondOfTwoNamesakesRecordsTheSecond) {
  // The twin is inserted after alone_ from SetUp, with the same names and no household, so its id
  // is what sets it apart.
  const qint64 twin = data_->resident({{"last_name", "RABE"}, {"first_names", "Naina"}, {"status", "ACTIF"}});
  AidWindow w(testing::user_with_role("AGENT"), foundation::SettingsMap{});
  ui::FormDialog* dialog = w.screen->open_attribution();
  ASSERT_NE(dialog, nullptr);
  ui::SearchableSelect* residents = dialog->form()->records("resident_id");
  ASSERT_NE(residents, nullptr);
  QLineEdit* typed = residents->line_edit();
  typed->setFocus();
  // Selecting the text first makes the typed letters replace what the field shows instead of
  // adding to it.
  typed->selectAll();
  QTest::keyClicks(typed, "rabe");
  QAbstractItemView* list = residents->popup();
  ASSERT_TRUE(list->isVisible());
  // Of the three residents, ANDRIA is filtered out and both RABE remain, although the letters were
  // typed in lower case.
  ASSERT_EQ(list->model()->rowCount(), 2);
  QTest::keyClick(list, Qt::Key_Down);
  // With two rows, the second Down ends on the last one, which is the twin.
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(dialog->form()->value("resident_id"), QString::number(twin));
  // Leaving the field reads nothing back from its text.
  dialog->form()->input("quantity")->setFocus();
  // Emitting the signal by hand runs its handlers even if the focus change did not. A handler that
  // looked the resident up again by text could fall back on the first RABE.
  emit typed->editingFinished();
  EXPECT_EQ(dialog->form()->value("resident_id"), QString::number(twin));
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  ASSERT_FALSE(dialog->is_open()) << dialog->form()->error().toStdString();
  // The stored id is compared because the history would show "RABE Naina" for either resident.
  EXPECT_EQ(one("SELECT resident_id FROM aid_beneficiaries").integer("resident_id"), twin);
}

TEST_F(AidScreenTest, NewProgrammeBecomesTheFirstCardAndDeletionIsAsked) {
  // This attribution gives the history a row 0 to delete at the end of the test.
  data_->insert("aid_beneficiaries", {{"program_id", program_}, {"resident_id", alone_}});
  testing::ScriptedConfirmations confirmations;
  AidWindow w(testing::user_with_role("ADMIN"), foundation::SettingsMap{});
  AidScreen& screen = *w.screen;
  QTest::mouseClick(screen.new_program_button(), Qt::LeftButton);
  auto* dialog = qobject_cast<ui::FormDialog*>(screen.dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), "Nouveau programme d’aide");
  QTest::keyClicks(dialog->form()->input("name"), "Kits scolaires");
  dialog->save_button()->click();
  EXPECT_EQ(screen.program_cards()->count(), 2);
  // The new program goes ahead of "Vatsy", which was there before it, so card 0 carries the name
  // just typed.
  EXPECT_EQ(screen.program_cards()->card(0)->findChild<QLabel*>("program-name")->text(), "Kits scolaires");

  // The answer is set before the click, because the question is asked while the click is being
  // handled.
  confirmations.set_next_answer(true);
  ASSERT_TRUE(testing::click_action(screen.table(), 0, "Supprimer"));
  EXPECT_EQ(confirmations.questions().last(), "Supprimer cette attribution ?");
  EXPECT_EQ(screen.history_description(), "0 attribution(s)");
}

}  // namespace
}  // namespace korindala::activities
