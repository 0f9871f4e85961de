// The incidents and infrastructures screens as a clerk and a reader use them.
#include <gtest/gtest.h>

#include <QTest>

#include "activities/incidents_screen.h"
#include "activities/infrastructures_screen.h"
#include "activities_fixture.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/form.h"
#include "foundation/components/record_form.h"
#include "foundation/components/search_box.h"
#include "support/scripted_dialogs.h"

namespace korindala::activities {
namespace {

using IncidentsWindow = testing::ScreenWindow<IncidentsScreen>;
using InfrastructuresWindow = testing::ScreenWindow<InfrastructuresScreen>;

// Serves both screens: incidents come from the helper below, while infrastructures are inserted by
// their own test because their columns vary from row to row.
class RegistersScreenTest : public testing::ActivitiesTest {
 protected:
  // The date, time, severity and status are the same for every incident added here and contain no
  // space. The search test relies on this, since its result then depends on the texts passed in.
  // Without a location argument a null string is handed to the insert.
  void incident(const QString& category, const QString& description, const QString& location = QString()) {
    data_->insert("incidents", {{"incident_date", "2026-03-01"}, {"incident_time", "08:15"}, {"category", category},
                                {"severity", "ELEVEE"}, {"description", description}, {"location", location},
                                {"status", "OUVERT"}});
  }
};

// A reader opens the form read only, without "Enregistrer", and deletes nothing.
TEST_F(RegistersScreenTest, ReaderSeesFormsReadOnly) {
  incident("Vol", "Poules");
  IncidentsWindow w(testing::user_with_role("LECTURE"));
  // The button is not created for a reader, rather than created and hidden.
  EXPECT_EQ(w.screen->new_button(), nullptr);
  // Reading cues: an eye that reads "Consulter", a title that says so.
  EXPECT_EQ(testing::action_names(w.screen->table(), 0), QStringList{"Consulter"});
  EXPECT_EQ(w.screen->table()->actions()[0].icon, "eye");
  ASSERT_TRUE(testing::click_action(w.screen->table(), 0, "Consulter"));
  auto* dialog = qobject_cast<ui::FormDialog*>(w.screen->dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), "Modifier l’incident (lecture seule)");
  EXPECT_EQ(dialog->cancel_button()->text(), "Fermer");
  EXPECT_FALSE(dialog->save_button()->isVisible());
  EXPECT_FALSE(dialog->form()->input("description")->isEnabled());
  // The method is called directly, since the list offers no delete action to click. The row must
  // survive, which shows that the right is checked in the removal itself and not just in the
  // choice of buttons.
  w.screen->remove(0);
  EXPECT_EQ(count("incidents"), 1);
}

// A new incident typed in the form; the list, badges and counter follow. A refused write shows
// the database's text in the form, which keeps what was typed.
TEST_F(RegistersScreenTest, ClerkRecordsAnIncidentAndSeesAFailedSave) {
  // The incident's date is never typed: the form starts from this clock, and the list is expected
  // to show 05/03/2026.
  fix_now("2026-03-05T09:00:00Z");
  IncidentsWindow w(testing::user_with_role("SECRETAIRE"));
  IncidentsScreen& screen = *w.screen;
  EXPECT_EQ(screen.count_badge()->text(), "0 INCIDENT(S)");
  QTest::mouseClick(screen.new_button(), Qt::LeftButton);
  auto* dialog = qobject_cast<ui::FormDialog*>(screen.dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), "Nouvel incident");
  // Saving an untouched form is refused for its missing description, and the same dialog is then
  // filled in and used again.
  dialog->save_button()->click();
  EXPECT_EQ(dialog->form()->error(), "La description est obligatoire.");

  QTest::keyClicks(dialog->form()->input("location"), "Marche");
  dialog->form()->set_value("description", "Vol de sacs de riz");
  dialog->form()->set_value("severity", "CRITIQUE");
  // Return is sent to the location field, where it saves the form without the button.
  QTest::keyClick(dialog->form()->input("location"), Qt::Key_Return);
  EXPECT_FALSE(dialog->is_open());
  EXPECT_EQ(screen.count_badge()->text(), "1 INCIDENT(S)");
  EXPECT_EQ(testing::cell(screen.table(), 0, "Date").text, "05/03/2026");  // no time: no trailing space
  // "CRITIQUE" was chosen above and gives the danger tone. The status was left alone, so the
  // warning tone below belongs to the form's starting value.
  EXPECT_EQ(testing::cell(screen.table(), 0, "Gravité").badge_tone, "danger");
  EXPECT_EQ(testing::cell(screen.table(), 0, "Statut").badge_tone, "warning");

  // Writes are broken after the first save, which had to succeed to leave a row to edit.
  break_writes("incidents");
  screen.open_edit(0);
  auto* edit = qobject_cast<ui::FormDialog*>(screen.dialog());
  ASSERT_NE(edit, nullptr);
  edit->form()->set_value("description", "Vol de sacs de riz et de maïs");
  edit->save_button()->click();
  EXPECT_TRUE(edit->form()->error().contains("database or disk is full"));
  // The dialog must be the very same object, not one reopened after the failure, for the typed
  // text to survive.
  EXPECT_EQ(screen.dialog(), edit);
  EXPECT_EQ(edit->form()->value("description"), "Vol de sacs de riz et de maïs");
}

// The search box is used as typed: one space keeps the incidents with a space somewhere.
TEST_F(RegistersScreenTest, IncidentSearchUntrimmedAndDeletionAsked) {
  incident("Vol", "Poules");
  incident("Incendie", "Case en feu");
  testing::ScriptedConfirmations confirmations;
  IncidentsWindow w(testing::user_with_role("AGENT"));
  IncidentsScreen& screen = *w.screen;
  // "Case en feu" contains spaces and "Poules" does not, so one row stays. If the box trimmed its
  // text the search would be empty and both rows would show.
  screen.search_box()->setText(" ");
  EXPECT_EQ(screen.table()->visible_row_count(), 1);
  screen.search_box()->setText("VOL");
  // Capitals match "Vol", and the counter follows the filtered list: 1 of the 2 incidents.
  EXPECT_EQ(screen.count_badge()->text(), "1 INCIDENT(S)");
  // The filter is removed before the deletion, so the count goes from 2 to 1. Under "VOL" the list
  // would have ended empty.
  screen.search_box()->clear();
  confirmations.set_next_answer(true);
  ASSERT_TRUE(testing::click_action(screen.table(), 0, "Supprimer"));
  EXPECT_EQ(confirmations.questions().last(), "Supprimer cet incident ?");
  EXPECT_EQ(screen.table()->visible_row_count(), 1);
  EXPECT_EQ(last_audit().text("action"), "SUPPRESSION");
}

// One row has its columns filled and the other leaves out manager, phone and inspection date, so
// the same columns are seen with a value and with a dash.
TEST_F(RegistersScreenTest, InfrastructuresListWithoutSearchAndDashes) {
  data_->insert("infrastructures", {{"name", "EPP"}, {"category", "École"}, {"condition_status", "EN_TRAVAUX"},
                                    {"manager", "RANDRIA"}, {"phone", "034 00"}, {"last_inspection_date", "2026-01-15"}});
  data_->insert("infrastructures", {{"name", "Pont"}, {"category", "Pont"}, {"condition_status", "BON"}});
  InfrastructuresWindow w(testing::user_with_role("ADMIN"));
  InfrastructuresScreen& screen = *w.screen;
  EXPECT_FALSE(screen.search_box()->isVisible());
  EXPECT_FALSE(screen.count_badge()->isVisible());
  EXPECT_EQ(screen.new_button()->text(), "Nouvelle infrastructure");
  // Rows follow the category and not the name, since "EPP" would come before "Pont". "É" is not a
  // plain letter and its code is higher than that of "P", which puts "École" after "Pont".
  EXPECT_EQ(testing::cell(screen.table(), 0, "Nom").text, "Pont");  // "École" sorts last
  EXPECT_EQ(testing::cell(screen.table(), 0, "Responsable").text, "—");
  EXPECT_EQ(testing::cell(screen.table(), 0, "Dernier contrôle").text, "—");
  EXPECT_EQ(testing::cell(screen.table(), 0, "État").badge_tone, "success");
  // The phone number is the second line of the manager's cell and has no column of its own here.
  EXPECT_EQ(testing::cell(screen.table(), 1, "Responsable").detail, "034 00");
  EXPECT_EQ(testing::cell(screen.table(), 1, "Dernier contrôle").text, "15/01/2026");
  // The tone follows the condition: "EN_TRAVAUX" gives a warning here, while "BON" gave success
  // for the other row.
  EXPECT_EQ(testing::cell(screen.table(), 1, "État").badge_tone, "warning");

  screen.open_new();
  auto* dialog = qobject_cast<ui::FormDialog*>(screen.dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), "Nouvelle infrastructure");
  // A new form already has a category, so the name is the first thing found missing when it is
  // saved.
  EXPECT_EQ(dialog->form()->value("category"), "Route / piste");
  dialog->save_button()->click();
  EXPECT_EQ(dialog->form()->error(), "Le nom est obligatoire.");
}

}  // namespace
}  // namespace korindala::activities
