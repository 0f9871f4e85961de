/*
 * Drives the households screen through its own widgets, over a census database that the fixture
 * supplies. Each test opens a window for one role, clicks or types, then checks the table, the
 * current dialog or the stored row. Seeding comes before the window is built, because a row
 * changed directly in the database afterwards shows up only after reload(). Two kinds of row
 * number are in play: the screen's open and archive calls take an index in the store, while clicks
 * and cell reads take a row of the table as displayed.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "census/household_detail.h"
#include "census/households_screen.h"
#include "census_fixture.h"
#include "foundation/components/detail_card.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/record_form.h"
#include "foundation/components/search_box.h"
#include "support/scripted_dialogs.h"

namespace korindala::census {
namespace {

using testing::CensusTest;
using HouseholdsWindow = testing::ScreenWindow<HouseholdsScreen>;

class HouseholdsScreenTest : public CensusTest {};

TEST_F(HouseholdsScreenTest, ReaderSeesListSearchAndDetailOnly) {
  const testing::SmallCensus s = small();
  HouseholdsWindow w(testing::user_with_role("LECTURE"));
  HouseholdsScreen& screen = *w.screen;
  EXPECT_EQ(screen.new_button(), nullptr);
  // Row 0 is read next, so an empty table has to stop the test here.
  ASSERT_GT(screen.table()->visible_row_count(), 0);
  EXPECT_EQ(testing::action_names(screen.table(), 0), QStringList{"Voir"});
  // Called directly because a reader has no button for it: the method itself has to refuse, not
  // just the row actions.
  screen.open_edit(0);
  screen.archive(0);
  EXPECT_EQ(screen.dialog(), nullptr);

  // A row click opens the detail, which has no footer.
  testing::click_row(screen.table(), testing::view_row_of(screen.table(), screen.store().index_of(s.main_household)));
  // The cast gives null both when no dialog is open and when it is of another type, so the next
  // assertion covers the two cases.
  auto* detail = qobject_cast<HouseholdDetailDialog*>(screen.dialog());
  ASSERT_NE(detail, nullptr);
  // findChildren searches the whole widget tree, so a button nested deep inside a card would fail
  // this too.
  EXPECT_TRUE(detail->findChildren<ui::Button*>().isEmpty());
}

TEST_F(HouseholdsScreenTest, WriterGetsNewEditArchive) {
  small();
  HouseholdsWindow w(testing::user_with_role("AGENT"));
  ASSERT_NE(w.screen->new_button(), nullptr);
  EXPECT_EQ(w.screen->new_button()->text(), "Nouveau ménage");
  // List equality is ordered: the same three actions in another sequence would fail.
  EXPECT_EQ(testing::action_names(w.screen->table(), 0), (QStringList{"Voir", "Modifier", "Archiver"}));
}

// New household through the dialog: refused address, then Enter saves and the list follows.
TEST_F(HouseholdsScreenTest, CreateThroughFormDialog) {
  // Fixed before the form opens, since the default registration date checked below is this day,
  // 2026-04-02.
  fix_now("2026-04-02T09:00:00Z");
  HouseholdsWindow w(testing::user_with_role("SECRETAIRE"));
  HouseholdsScreen& screen = *w.screen;
  // Nothing is seeded here, which is why the household created below can be expected to get number
  // 0001.
  EXPECT_EQ(screen.table()->visible_row_count(), 0);
  EXPECT_EQ(screen.count_badge()->text(), "0 MÉNAGE(S)");
  QTest::mouseClick(screen.new_button(), Qt::LeftButton);
  auto* dialog = qobject_cast<ui::FormDialog*>(screen.dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), "Nouveau ménage");
  EXPECT_EQ(dialog->save_button()->text(), "Créer le ménage");
  // No code exists before the save; the list shows the real one, MEN-2026-0001, once the household
  // is stored.
  EXPECT_EQ(dialog->form()->value("code"), "Automatique");
  ui::Form* form = dialog->form();
  EXPECT_EQ(form->value("registration_date"), "2026-04-02");
  EXPECT_EQ(form->value("housing_type"), "Maison individuelle");
  EXPECT_EQ(form->value("vulnerable"), "Non");

  // Spaces alone must count as a missing address, so a check for an empty string would not be
  // enough.
  form->set_value("address", "   ");
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  EXPECT_EQ(form->error(), "L'adresse du ménage est obligatoire.");
  EXPECT_TRUE(dialog->is_open());

  // The line edit itself is needed, because Enter has to be pressed inside a field to show that it
  // saves like the button.
  auto* sector = qobject_cast<QLineEdit*>(form->input("sector"));
  form->set_value("address", "Lot 12 Ivato");
  sector->setText("Ivato Ambony");
  QTest::keyClick(sector, Qt::Key_Return);
  // Either outcome is accepted: the screen has let go of its dialog, or still holds one that is
  // closed. The first operand also guards against null.
  EXPECT_FALSE(screen.dialog() && screen.dialog()->is_open());
  // No reload() is called, so the screen must refresh its list itself after a save.
  ASSERT_EQ(screen.table()->visible_row_count(), 1);
  EXPECT_EQ(screen.table()->cell(0, HouseholdsScreen::Code).text, "MEN-2026-0001");
  // A household created without residents has no head, so the cell holds a muted placeholder
  // instead of a name.
  EXPECT_EQ(screen.table()->cell(0, HouseholdsScreen::Head).text, "Non défini");
  EXPECT_TRUE(screen.table()->cell(0, HouseholdsScreen::Head).muted);
  EXPECT_EQ(screen.table()->cell(0, HouseholdsScreen::Address).detail, "Ivato Ambony");
  EXPECT_EQ(screen.table()->cell(0, HouseholdsScreen::Members).text, "0");
  EXPECT_EQ(screen.count_badge()->text(), "1 MÉNAGE(S)");
}

TEST_F(HouseholdsScreenTest, SearchFiltersAndCounts) {
  small();
  HouseholdsWindow w(testing::user_with_role("ADMIN"));
  HouseholdsScreen& screen = *w.screen;
  EXPECT_EQ(screen.table()->visible_row_count(), 5);
  QTest::keyClicks(screen.search_box(), "AMBOHITSOA N");
  EXPECT_EQ(screen.table()->visible_row_count(), 2);
  // The badge counts the rows left by the search, 2, and not the 5 households loaded.
  EXPECT_EQ(screen.count_badge()->text(), "2 MÉNAGE(S)");
  // setText replaces the earlier search, so each count is taken from all 5 households and not from
  // the previous result.
  screen.search_box()->setText("rabe naina");  // head of household
  EXPECT_EQ(screen.table()->visible_row_count(), 1);
  screen.search_box()->setText("zzz");
  EXPECT_EQ(screen.table()->visible_row_count(), 0);
  EXPECT_EQ(screen.table()->empty_text(), "Aucun résultat");
}

TEST_F(HouseholdsScreenTest, DetailShowsCardsAndActiveMembersHeadFirst) {
  const testing::SmallCensus s = small();
  HouseholdsWindow w(testing::user_with_role("ADMIN"));
  w.screen->open_detail(w.screen->store().index_of(s.vulnerable_household));
  auto* detail = qobject_cast<HouseholdDetailDialog*>(w.screen->dialog());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->title(), "MEN-2026-0002");
  EXPECT_EQ(detail->housing_card()->value("Type"), "Case traditionnelle");
  EXPECT_EQ(detail->housing_card()->value("Assainissement"), "—");
  EXPECT_EQ(detail->situation_card()->value("Enregistré le"), "03/02/2026");
  EXPECT_EQ(detail->situation_card()->value("Motif"), "Personne âgée seule");
  ui::DataTable* members = detail->members_table();
  ASSERT_EQ(members->visible_row_count(), 2);
  EXPECT_EQ(testing::cell(members, 0, "Nom complet").text, "RAZAFINDRABE Marthe");
  EXPECT_EQ(testing::cell(members, 1, "Lien").text, "Petit-enfant");

  // The first detail is still open here. The dialog has to be fetched again, as the earlier
  // pointer belongs to the other household.
  w.screen->open_detail(w.screen->store().index_of(s.empty_household));
  detail = qobject_cast<HouseholdDetailDialog*>(w.screen->dialog());
  EXPECT_EQ(detail->members_table()->visible_row_count(), 0);
  EXPECT_EQ(detail->members_table()->empty_text(), "Aucun habitant rattaché à ce ménage.");
}

TEST_F(HouseholdsScreenTest, ArchiveAsksWithCodeThenHides) {
  const testing::SmallCensus s = small();
  testing::ScriptedConfirmations answers;
  HouseholdsWindow w(testing::user_with_role("ADMIN"));
  HouseholdsScreen& screen = *w.screen;
  // The action is clicked on a table row, so the store index is converted first; archive() below
  // takes the store index as it is.
  const int row = testing::view_row_of(screen.table(), screen.store().index_of(s.two_heads_household));
  // Refusing comes first: it must leave all 5 rows, so the same household can then be archived for
  // real.
  answers.set_next_answer(false);
  ASSERT_TRUE(testing::click_action(screen.table(), row, "Archiver"));
  EXPECT_EQ(answers.questions().back(),
            "Archiver le ménage MEN-2026-0003 ? Les habitants resteront dans l'historique.");
  EXPECT_EQ(screen.table()->visible_row_count(), 5);

  answers.set_next_answer(true);
  screen.archive(screen.store().index_of(s.two_heads_household));
  EXPECT_EQ(screen.table()->visible_row_count(), 4);
  // The household has left the store itself and is not merely filtered out of the table.
  EXPECT_EQ(screen.store().index_of(s.two_heads_household), -1);
}

TEST_F(HouseholdsScreenTest, EditOpensOverlaidRowAndSaves) {
  const testing::SmallCensus s = small();
  HouseholdsWindow w(testing::user_with_role("ADMIN"));
  w.screen->open_edit(w.screen->store().index_of(s.main_household));
  auto* dialog = qobject_cast<ui::FormDialog*>(w.screen->dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), "Modifier le ménage");
  EXPECT_EQ(dialog->save_button()->text(), "Enregistrer");
  EXPECT_EQ(dialog->form()->value("code"), "MEN-2026-0001");
  EXPECT_EQ(dialog->form()->value("rooms_count"), "4");
  dialog->form()->set_value("rooms_count", "5");
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  // Read back from the database, so a form that only refreshed the table would fail. The text "5"
  // ends up as the integer 5.
  EXPECT_EQ(one("SELECT rooms_count FROM households WHERE id=?", {s.main_household}).integer("rooms_count"), 5);
}

// As a clerk: Ctrl+N opens the form with the cursor in the first field one can type into;
// typing then Esc asks before losing it; Ctrl+F goes back to the search.
TEST_F(HouseholdsScreenTest, KeyboardAndUnsavedChanges) {
  small();
  testing::ScriptedConfirmations answers;
  HouseholdsWindow w(testing::user_with_role("AGENT"));
  HouseholdsScreen& screen = *w.screen;
  w.window.activateWindow();
  // Activation is asynchronous, and without an active window focusWidget() is null and the keys
  // below would have no target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  // Sent to the inner table view, so the shortcut has to work while a child of the screen receives
  // the keys.
  QTest::keyClick(screen.table()->view(), Qt::Key_N, Qt::ControlModifier);
  auto* dialog = qobject_cast<ui::FormDialog*>(screen.dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), dialog->form()->input("registration_date"));
  // The text that follows goes wherever the focus lands, so this also checks that Tab leads from
  // the date to the sector.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClicks(QApplication::focusWidget(), "Ivato Ambony");
  EXPECT_EQ(dialog->form()->value("sector"), "Ivato Ambony");
  // No answer has been scripted yet, and the test relies on that leaving the dialog open.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(dialog->is_open());
  EXPECT_EQ(answers.questions().back(), "Les informations saisies n’ont pas été enregistrées. Les abandonner ?");
  answers.set_next_answer(true);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->is_open());
  QTest::keyClick(screen.table()->view(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(screen.search_box()->hasFocus());

  // A reader's Ctrl+N opens nothing.
  HouseholdsWindow reader(testing::user_with_role("LECTURE"));
  reader.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&reader.window));
  QTest::keyClick(reader.screen->table()->view(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(reader.screen->dialog(), nullptr);
}

// The main button runs the checks Enter runs: "31/02/2026" never reaches the register, and a
// stored value that is not a date is shown as stored instead of being erased by an edit.
TEST_F(HouseholdsScreenTest, ImpossibleDatesAreRefusedStoredOnesKept) {
  const testing::SmallCensus s = small();
  HouseholdsWindow w(testing::user_with_role("ADMIN"));
  w.screen->open_edit(w.screen->store().index_of(s.main_household));
  auto* dialog = qobject_cast<ui::FormDialog*>(w.screen->dialog());
  auto* date = qobject_cast<QLineEdit*>(dialog->form()->input("registration_date"));
  // The shape is right but February has no 31st, so a check of the pattern alone would let it
  // through.
  date->setText("31/02/2026");
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  EXPECT_TRUE(dialog->is_open());
  // This error sits on the date field, whereas the missing address is reported by the form as a
  // whole.
  EXPECT_EQ(dialog->form()->field("registration_date")->error(), "Date invalide : saisissez JJ/MM/AAAA.");
  EXPECT_NE(one("SELECT registration_date FROM households WHERE id=?", {s.main_household}).text("registration_date"),
            "31/02/2026");
  // Closed directly rather than with Esc, which asks about unsaved changes and has no scripted
  // answer in this test.
  dialog->close_modal();

  // Written straight to the table because the form refuses such a value; reload() must follow, as
  // the store was filled earlier.
  db_.execute_sql("UPDATE households SET registration_date='mars 2019' WHERE id=?", {s.main_household});
  w.screen->reload();
  w.screen->open_edit(w.screen->store().index_of(s.main_household));
  dialog = qobject_cast<ui::FormDialog*>(w.screen->dialog());
  EXPECT_EQ(qobject_cast<QLineEdit*>(dialog->form()->input("registration_date"))->text(), "mars 2019");
  dialog->form()->set_value("rooms_count", "6");
  dialog->save_button()->click();
  // Changing only the rooms is not enough to save: the unreadable date, though untouched, still
  // holds the dialog open.
  EXPECT_TRUE(dialog->is_open());
  EXPECT_EQ(one("SELECT registration_date FROM households WHERE id=?", {s.main_household}).text("registration_date"),
            "mars 2019");
}

}  // namespace
}  // namespace korindala::census
