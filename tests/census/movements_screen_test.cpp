/*
 * Drives the movements screen with clicks, keys and form values, then checks both what it shows
 * and what the database holds. Each test fills the database first and then opens the screen under
 * a role, which decides the commands available. Opening a new or existing movement gives a form
 * dialog; a successful save closes it and refreshes the table, while a refused one leaves it open
 * with the error.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

#include "census/movement_form.h"
#include "census/movements_screen.h"
#include "census_fixture.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/search_box.h"
#include "foundation/components/searchable_select.h"
#include "support/scripted_dialogs.h"

namespace korindala::census {
namespace {

using testing::CensusTest;
using MovementsWindow = testing::ScreenWindow<MovementsScreen>;

// The fixture owns the window and so the screen. Calling open() again replaces the window, and
// references to the earlier screen are then no longer valid.
class MovementsScreenTest : public CensusTest {
 protected:
  MovementsScreen& open(const QString& role) {
    window_ = std::make_unique<MovementsWindow>(testing::user_with_role(role));
    return *window_->screen;
  }
  // Asks the screen each time, because every opening may bring another dialog. The result is null
  // when no dialog is open or when it is of another kind.
  MovementFormDialog* form_dialog() { return qobject_cast<MovementFormDialog*>(window_->screen->dialog()); }
  qint64 movements() const { return db_.query_total("SELECT COUNT(*) AS total FROM movements"); }
  std::unique_ptr<MovementsWindow> window_;
};

TEST_F(MovementsScreenTest, RecordingADeathThroughTheForm) {
  const testing::SmallCensus s = small();
  MovementsScreen& screen = open("AGENT");
  testing::ModelChecker checker(screen.table());
  EXPECT_EQ(screen.table()->visible_row_count(), 0);
  EXPECT_EQ(screen.table()->empty_text(), "Aucun résultat");
  EXPECT_EQ(screen.count_badge()->text(), "0 MOUVEMENT(S)");
  EXPECT_EQ(screen.search_box()->placeholderText(), "Habitant, type, origine, destination…");

  QTest::mouseClick(screen.new_button(), Qt::LeftButton);
  MovementFormDialog* dialog = form_dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), "Nouveau mouvement");
  ui::SearchableSelect* choice = dialog->resident_choice();
  EXPECT_EQ(choice->choices()->label_at(0), "Choisir un habitant…");
  // Every resident of any status by name; nobody is chosen until the clerk does, and the form
  // refuses to save before.
  EXPECT_EQ(choice->choices()->rowCount(), 14);
  EXPECT_EQ(choice->value(), "");
  EXPECT_EQ(dialog->form()->value("household_id"), "");
  EXPECT_EQ(dialog->form()->value("movement_type"), "ARRIVEE");
  // Return in a text field submits the form just as the save button does. With nobody chosen the
  // dialog stays open and shows the reason.
  QTest::keyClick(dialog->form()->input("reason"), Qt::Key_Return);
  EXPECT_TRUE(dialog->is_open());
  EXPECT_EQ(dialog->form()->error(), "Sélectionnez un habitant.");

  // Choosing the resident also sets the household in the form, without a separate step by the
  // clerk.
  choice->set_value(QString::number(s.elder));
  EXPECT_EQ(dialog->form()->value("household_id"), QString::number(s.elder_household));
  dialog->form()->set_value("movement_type", "DECES");
  dialog->form()->set_value("reason", "Décès à domicile");
  QTest::keyClick(dialog->form()->input("reason"), Qt::Key_Return);
  EXPECT_FALSE(dialog->is_open());

  EXPECT_EQ(one("SELECT status FROM residents WHERE id=?", {s.elder}).text("status"), "DECEDE");
  // The new row is there without reopening the screen.
  ASSERT_EQ(screen.table()->visible_row_count(), 1);
  EXPECT_EQ(screen.count_badge()->text(), "1 MOUVEMENT(S)");
  ui::DataTable* table = screen.table();
  EXPECT_EQ(table->cell(0, MovementsScreen::Date).text, foundation::format_date(foundation::today_iso()));
  // The cell shows the French word while the database keeps the code DECES.
  EXPECT_EQ(table->cell(0, MovementsScreen::Type).text, "Décès");
  EXPECT_EQ(table->cell(0, MovementsScreen::Type).badge_tone, "neutral");
  EXPECT_EQ(table->cell(0, MovementsScreen::Resident).text, "RAHARISOA Voahangy");
  EXPECT_EQ(table->cell(0, MovementsScreen::Resident).detail, "POP-000013");
  EXPECT_EQ(table->cell(0, MovementsScreen::Reason).text, "Décès à domicile");
  EXPECT_EQ(testing::action_names(table, 0), (QStringList{"Modifier", "Supprimer"}));
  // Clicking a row does nothing by itself; editing goes through the Modifier action.
  EXPECT_FALSE(table->has_row_handler());
}

// The form survives a failed save with its values, so the clerk can try again without typing
// anything twice. Two failed attempts followed by a good one must leave one movement, not three.
TEST_F(MovementsScreenTest, AFailedSaveKeepsTheFormAndAddsNothing) {
  const testing::SmallCensus s = small();
  db_.execute_sql("CREATE TRIGGER no_status BEFORE UPDATE OF status ON residents "
                  "BEGIN SELECT RAISE(ABORT, 'statut refusé'); END");
  MovementsScreen& screen = open("ADMIN");
  screen.open_new();
  MovementFormDialog* dialog = form_dialog();
  dialog->resident_choice()->set_value(QString::number(s.adult));
  dialog->form()->set_value("movement_type", "DEPART");
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  EXPECT_TRUE(dialog->is_open());
  EXPECT_EQ(dialog->form()->error(), "Transaction SQLite annulée : statut refusé");
  // The button has to leave its loading state after an error, or the next click could not save.
  EXPECT_FALSE(dialog->save_button()->loading());
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  EXPECT_EQ(movements(), 0);

  db_.execute_sql("DROP TRIGGER no_status");
  // The same dialog as before, with the resident and type entered at the start.
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  EXPECT_FALSE(dialog->is_open());
  EXPECT_EQ(movements(), 1);

  // "Choisir un habitant…" chosen: nothing is saved.
  screen.open_new();
  // The empty value is that of the prompt, so this puts the choice back to nobody.
  form_dialog()->resident_choice()->set_value("");
  QTest::mouseClick(form_dialog()->save_button(), Qt::LeftButton);
  EXPECT_EQ(form_dialog()->form()->error(), "Sélectionnez un habitant.");
  EXPECT_EQ(movements(), 1);
}

TEST_F(MovementsScreenTest, EditDeleteAndSearch) {
  const testing::SmallCensus s = small();
  // Answers the confirmation questions in place of a user, and keeps their texts for checking.
  testing::ScriptedConfirmations answers;
  MovementsScreen& screen = open("SECRETAIRE");
  // One destination ends with a space and the other does not, which the searches below use to show
  // that neither the stored text nor the query is trimmed.
  for (const auto& [resident, type, destination] :
       {std::tuple{s.adult, "DEPART", "Toamasina "}, std::tuple{s.minor, "AUTRE", "Ivato"}}) {
    screen.open_new();
    form_dialog()->resident_choice()->set_value(QString::number(resident));
    form_dialog()->form()->set_value("movement_type", type);
    form_dialog()->form()->set_value("destination", destination);
    QTest::mouseClick(form_dialog()->save_button(), Qt::LeftButton);
  }
  ASSERT_EQ(screen.table()->visible_row_count(), 2);

  screen.search_box()->setText("TOAMASINA");
  EXPECT_EQ(screen.table()->visible_row_count(), 1);
  screen.search_box()->setText("toamasina ");  // the stored text ends with a space
  EXPECT_EQ(screen.table()->visible_row_count(), 1);
  // No match: "Ivato" was stored without the space at its end.
  screen.search_box()->setText("ivato ");
  EXPECT_EQ(screen.table()->visible_row_count(), 0);
  EXPECT_EQ(screen.count_badge()->text(), "0 MOUVEMENT(S)");
  // Clearing the search brings both rows back, so the departure can be found among them.
  screen.search_box()->setText("");

  // The row is looked up by its shown type. The index stays usable for the three actions below,
  // because closing the form and declining the question leave the table as it is.
  const int departure = testing::find_row(screen.table(), "Type", "Départ");
  ASSERT_TRUE(testing::click_action(screen.table(), departure, "Modifier"));
  EXPECT_EQ(form_dialog()->title(), "Modifier le mouvement");
  EXPECT_EQ(form_dialog()->resident_choice()->value(), QString::number(s.adult));
  EXPECT_EQ(form_dialog()->form()->value("destination"), "Toamasina ");
  form_dialog()->close_modal();

  // Declining must leave both movements in place; the same action is then accepted and removes
  // one.
  answers.set_next_answer(false);
  ASSERT_TRUE(testing::click_action(screen.table(), departure, "Supprimer"));
  EXPECT_EQ(answers.questions().back(), "Supprimer ce mouvement du registre ?");
  EXPECT_EQ(movements(), 2);
  answers.set_next_answer(true);
  ASSERT_TRUE(testing::click_action(screen.table(), departure, "Supprimer"));
  EXPECT_EQ(movements(), 1);
  EXPECT_EQ(screen.table()->visible_row_count(), 1);
  // Deleting the departure from the screen does not bring the resident back either.
  EXPECT_EQ(one("SELECT status FROM residents WHERE id=?", {s.adult}).text("status"), "PARTI");
}

// A reader has no button and no row actions, and calling the commands directly has no effect
// either, so the role is checked in the commands as well as in what is shown.
TEST_F(MovementsScreenTest, ReaderGetsTheListAndSearchOnly) {
  const testing::SmallCensus s = small();
  // Inserted directly, since this role cannot record one. It also gives open_edit(0) and remove(0)
  // a real row, so that it is the role that stops them and not an empty list.
  data_->insert("movements", {{"resident_id", s.adult}, {"movement_type", "ARRIVEE"}, {"movement_date", "2026-01-05"}});
  MovementsScreen& screen = open("LECTURE");
  EXPECT_EQ(screen.new_button(), nullptr);
  ASSERT_EQ(screen.table()->visible_row_count(), 1);
  EXPECT_TRUE(testing::action_names(screen.table(), 0).isEmpty());
  screen.open_new();
  screen.open_edit(0);
  screen.remove(0);
  EXPECT_EQ(screen.dialog(), nullptr);
  EXPECT_EQ(movements(), 1);
}

// Among thousands, the resident is found by typing part of a name or code; typed text that
// chooses nobody goes back to the chosen resident.
TEST_F(MovementsScreenTest, ResidentChoiceTakesTypedText) {
  const testing::SmallCensus s = small();
  MovementsScreen& screen = open("ADMIN");
  screen.open_new();
  ui::SearchableSelect* choice = form_dialog()->resident_choice();
  // Lower case finds the name, and the prompt is not among the results.
  choice->search("jean claude");
  ASSERT_EQ(choice->shown_count(), 1);
  EXPECT_EQ(choice->popup()->model()->index(0, 0).data().toString(),
            "RAKOTOMALALA Jean Claude — POP-000001 — MEN-2026-0001");
  choice->popup()->hide();
  choice->set_value(QString::number(s.first_head));
  QTest::keyClicks(choice->line_edit(), "xyz");
  choice->line_edit()->clearFocus();
  // Sent by hand because clearFocus() does nothing on a field that never had the focus, as can
  // happen in a test window; the typed text would then never be settled.
  emit choice->line_edit()->editingFinished();
  // "xyz" chooses nobody, so the field shows the label of the resident chosen before, and the form
  // still holds that resident's id.
  EXPECT_EQ(choice->line_edit()->text(), choice->choices()->label_at(choice->current_row()));
  EXPECT_EQ(form_dialog()->form()->value("resident_id"), QString::number(s.first_head));
}

}  // namespace
}  // namespace korindala::census
