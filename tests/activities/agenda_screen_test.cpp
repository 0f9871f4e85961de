// The agenda screen inside the shell: its changes reach the reminder banner at once.
#include <gtest/gtest.h>

#include <QTest>

#include "activities/activities_pages.h"
#include "activities/agenda_screen.h"
#include "activities/reminder_banner.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/form.h"
#include "foundation/components/record_form.h"
#include "foundation/shell/shell_view.h"
#include "shell/shell_fixture.h"
#include "support/scripted_dialogs.h"

namespace korindala::activities {
namespace {

// Runs the agenda in a real shell window, at a fixed time of 10:00 on 5 March 2026, so which
// reminders are due depends only on the rows each test stores.
class AgendaScreenTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    foundation::set_fixed_date_time(QDateTime::fromString("2026-03-05T10:00:00", Qt::ISODate));
  }
  // Login is switched off before the root is built, so the shell opens without a password. The
  // agenda page and its reminders are both registered, as the tests watch the two together. Events
  // inserted before this call are there when the banner is first looked for.
  ui::AppRoot* start(testing::TestWindow& w) {
    data_->setting("require_login", "0");
    ui::AppConfig config;
    register_activities_pages(config.pages);
    config.reminders = agenda_reminders();
    ui::AppRoot* root = start_root(w, config);
    root->set_page("agenda");
    return root;
  }
  // Null when the page shown is not the agenda, which the first test asserts against.
  static AgendaScreen* screen(ui::AppRoot* root) {
    return qobject_cast<AgendaScreen*>(root->shell_view()->page_widget());
  }
  // Null when no reminder is showing; the tests read that as "no banner".
  static ReminderBanner* banner(ui::AppRoot* root) {
    return qobject_cast<ReminderBanner*>(root->shell_view()->reminder_banner());
  }
};

// An event created for a minute ago shows in the banner at once; marking it done removes it.
TEST_F(AgendaScreenTest, PastEventShowsAtOnceThenMarkedDone) {
  testing::TestWindow w;
  ui::AppRoot* root = start(w);
  AgendaScreen* agenda = screen(root);
  ASSERT_NE(agenda, nullptr);
  // With no event stored there is nothing to remind of, so the banner seen later comes from the
  // save.
  EXPECT_EQ(banner(root), nullptr);
  agenda->open_new();
  auto* dialog = qobject_cast<ui::FormDialog*>(agenda->dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), "Nouvel événement");
  EXPECT_EQ(dialog->save_button()->text(), "Enregistrer le rappel");
  EXPECT_EQ(dialog->form()->value("event_time"), "09:00");
  QTest::keyClicks(dialog->form()->input("title"), "Visite du District");
  // One minute before the fixed clock, so the new event is already due when it is saved.
  dialog->form()->set_value("event_time", "09:59");
  // Return in the title field submits the form, as the save button would.
  QTest::keyClick(dialog->form()->input("title"), Qt::Key_Return);
  // Lets queued work run before the banner and the table are read.
  QCoreApplication::processEvents();
  ASSERT_NE(banner(root), nullptr);
  EXPECT_EQ(banner(root)->title(), "Visite du District");
  EXPECT_EQ(testing::cell(agenda->table(), 0, "Date et heure").detail, "Rappel : 05/03/2026 09:59");
  EXPECT_EQ(agenda->count_badge()->text(), "1 ÉLÉMENT(S)");

  // "Marquer comme terminé" is offered only while the event is open; the list read after the click
  // no longer has it.
  EXPECT_EQ(testing::action_names(agenda->table(), 0), (QStringList{"Marquer comme terminé", "Modifier", "Supprimer"}));
  ASSERT_TRUE(testing::click_action(agenda->table(), 0, "Marquer comme terminé"));
  QCoreApplication::processEvents();
  EXPECT_EQ(banner(root), nullptr);
  EXPECT_EQ(testing::cell(agenda->table(), 0, "Statut").text, "Terminé");
  EXPECT_EQ(testing::cell(agenda->table(), 0, "Statut").badge_tone, "success");
  EXPECT_EQ(testing::action_names(agenda->table(), 0), (QStringList{"Modifier", "Supprimer"}));
}

// Deleting from the agenda asks, journals "SUPPRESSION" and clears the banner.
TEST_F(AgendaScreenTest, DeletionFromTheScreenIsJournaled) {
  // Written straight to the table, without the store, and due since 08:00, so the banner is there
  // from the start.
  data_->insert("agenda_events", {{"title", "Dépôt"}, {"event_date", "2026-03-05"}, {"event_time", "08:00"},
                                  {"next_reminder_at", "2026-03-05T08:00"}, {"status", "ACTIF"}});
  testing::ScriptedConfirmations confirmations;
  testing::TestWindow w;
  ui::AppRoot* root = start(w);
  ASSERT_NE(banner(root), nullptr);
  // The answer is set before the click, because the question is asked while the click is being
  // handled.
  confirmations.set_next_answer(true);
  ASSERT_TRUE(testing::click_action(screen(root)->table(), 0, "Supprimer"));
  QCoreApplication::processEvents();
  // The question names the event, so the user can see which row is about to go.
  EXPECT_EQ(confirmations.questions().last(), "Supprimer définitivement le rappel « Dépôt » ?");
  EXPECT_EQ(banner(root), nullptr);
  EXPECT_EQ(last_audit().text("action"), "SUPPRESSION");
  EXPECT_EQ(last_audit().text("entity"), "AGENDA");
}

// A deletion made from the banner leaves no stale row in the agenda open beneath it.
TEST_F(AgendaScreenTest, BannerDeletionEmptiesTheOpenAgenda) {
  // The same overdue event as in the previous test, but this time it is deleted from the banner
  // while the agenda page is open.
  data_->insert("agenda_events", {{"title", "Dépôt"}, {"event_date", "2026-03-05"}, {"event_time", "08:00"},
                                  {"next_reminder_at", "2026-03-05T08:00"}, {"status", "ACTIF"}});
  testing::ScriptedConfirmations confirmations;
  testing::TestWindow w;
  ui::AppRoot* root = start(w);
  ASSERT_NE(banner(root), nullptr);
  // Checks that the row was listed first; otherwise the zero at the end would prove nothing.
  EXPECT_EQ(screen(root)->table()->visible_row_count(), 1);
  confirmations.set_next_answer(true);
  // The agenda is not reloaded by the test: its table has to follow the banner's deletion by
  // itself.
  banner(root)->delete_button()->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(banner(root), nullptr);
  EXPECT_EQ(screen(root)->table()->visible_row_count(), 0);
}

// A user with the LECTURE role sees the event but gets no button to create one and no action on
// its row. The screen is opened alone, without the shell.
TEST_F(AgendaScreenTest, ReaderGetsTheListAndSearchOnly) {
  data_->insert("agenda_events", {{"title", "Dépôt"}, {"event_date", "2026-04-05"}, {"event_time", "08:00"},
                                  {"next_reminder_at", "2026-04-05T08:00"}, {"status", "ACTIF"}});
  testing::ScreenWindow<AgendaScreen> w(testing::user_with_role("LECTURE"), std::function<void()>());
  EXPECT_EQ(w.screen->new_button(), nullptr);
  EXPECT_TRUE(testing::action_names(w.screen->table(), 0).isEmpty());
  // Called directly, as if a button had been left in place: the screen itself must refuse, not
  // merely hide the way in.
  w.screen->open_edit(0);
  EXPECT_EQ(w.screen->dialog(), nullptr);
}

}  // namespace
}  // namespace korindala::activities
