/*
 * Runs the agenda reminder banner inside a full application root, from database row to widget.
 * Events are inserted first and the root is started after them, because the tests read the banner
 * as soon as the start returns. They then click its buttons and compare the banner, the event rows
 * and, where it matters, the journal count. An action can remove the banner or bring up another
 * event, so it is fetched again from the shell after such a step rather than kept in a pointer.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "activities/activities_pages.h"
#include "activities/agenda_store.h"
#include "activities/reminder_banner.h"
#include "foundation/components/button.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/modal.h"
#include "foundation/formatting.h"
#include "foundation/shell/reminder_host.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "shell/shell_fixture.h"
#include "support/scripted_dialogs.h"

namespace korindala::activities {
namespace {

using testing::TestWindow;

class ReminderBannerTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // This clock decides what is due: at 10:00 a reminder for 09:30 has passed, one for 18:00 has
    // not.
    foundation::set_fixed_date_time(QDateTime::fromString("2026-03-05T10:00:00", Qt::ISODate));
  }
  void TearDown() override {
    // The fixed time lives outside the fixture. Left set, it would carry over into later tests of
    // the same process, at 11:15 after the snooze test.
    foundation::set_fixed_date_time(std::nullopt);
    ShellTest::TearDown();
  }
  // Cuts one "date T time" string into the event's own date and time: "2026-03-05T09:30" gives
  // "2026-03-05" from the first ten characters and "09:30" from position 11, past the T. The event
  // and its reminder therefore share the same moment.
  qint64 event(const QString& title, const QString& reminder, const QString& location = QString(),
               const QString& description = QString()) {
    return data_->insert("agenda_events", {{"title", title}, {"event_date", reminder.left(10)},
                                           {"event_time", reminder.mid(11)}, {"location", location},
                                           {"description", description}, {"next_reminder_at", reminder},
                                           {"status", "ACTIF"}});
  }
  // Without a role, login is switched off by a setting. With one, a real user row is created and
  // stored as the session user, so the root can open the shell without the login form. Either has
  // to be in place before the root starts.
  ui::AppRoot* start(TestWindow& w, const QString& role = QString()) {
    if (role.isEmpty()) {
      data_->setting("require_login", "0");
    } else {
      foundation::SessionUser user;
      user.id = data_->user("lecteur", "mot-de-passe", role);
      user.username = "lecteur";
      user.role = role;
      ui::store_session_user(user);
    }
    ui::AppConfig config;
    config.reminders = agenda_reminders();
    return start_root(w, config);
  }
  // Gives null when the shell has no banner, since the cast passes null through; the tests use
  // that as the sign that nothing is due.
  static ReminderBanner* banner(ui::AppRoot* root) {
    return qobject_cast<ReminderBanner*>(root->shell_view()->reminder_banner());
  }
  // Compared before and after an action rather than with a fixed number, so rows journalled
  // earlier do not matter.
  qint64 audits() const { return db_.query_total("SELECT COUNT(*) AS total FROM audit_logs"); }
};

// A due event shows at start with its moment, title and details; "Rappeler" opens the dialog
// one hour ahead; an empty time is refused in the dialog; the new moment hides the banner
// without a journal row.
TEST_F(ReminderBannerTest, DueEventShownThenPushedBack) {
  const qint64 id = event("Visite du District", "2026-03-05T09:30", "Bureau du Fokontany", "Apporter le registre");
  TestWindow w;
  ui::AppRoot* root = start(w);
  ReminderBanner* b = banner(root);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->heading(), "RAPPEL AGENDA — 05/03/2026 à 09:30");
  EXPECT_EQ(b->title(), "Visite du District");
  EXPECT_EQ(b->details(), "Bureau du Fokontany — Apporter le registre");
  ASSERT_NE(b->snooze_button(), nullptr);
  ASSERT_NE(b->delete_button(), nullptr);
  const qint64 journal = audits();

  b->snooze_button()->click();
  ui::Form* form = b->snooze_form();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(b->snooze_dialog()->is_open());
  EXPECT_EQ(b->snooze_dialog()->title(), "Personnaliser le prochain rappel");
  EXPECT_EQ(form->value("date"), "2026-03-05");
  // One hour after the fixed clock's 10:00, not after the event's 09:30, which would give 10:30.
  EXPECT_EQ(form->value("time"), "11:00");
  EXPECT_EQ(qobject_cast<ui::DateInput*>(form->input("date"))->minimum(), foundation::today_iso());

  form->set_value("time", "");
  form->submit();
  EXPECT_EQ(form->error(), "Choisissez une nouvelle date et une nouvelle heure.");
  // The same pointer shows that the refused entry neither closed nor rebuilt the banner.
  EXPECT_EQ(banner(root), b);

  form->set_value("time", "11:15");
  // Return in the time field has to submit the form just as the direct call above does. From here
  // on `b` is no longer used, because the banner goes away.
  QTest::keyClick(form->input("time"), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(banner(root), nullptr);
  EXPECT_EQ(one("SELECT next_reminder_at FROM agenda_events WHERE id=?", {id}).text("next_reminder_at"),
            "2026-03-05T11:15");
  EXPECT_EQ(audits(), journal);

  // Its new moment comes: the next check shows it again.
  foundation::set_fixed_date_time(QDateTime::fromString("2026-03-05T11:15:00", Qt::ISODate));
  // Asks for the check directly, so the test does not have to wait for one.
  root->reminders().check_now();
  ASSERT_NE(banner(root), nullptr);
}

// Of two events due at the same minute the smaller id shows first; deleting it from the banner
// (after the question) shows the other at once and writes no journal row.
TEST_F(ReminderBannerTest, DeletingFromTheBannerShowsTheNextOne) {
  event("Premier", "2026-03-05T09:00");
  event("Second", "2026-03-05T09:00");
  // Declines unless an answer was set beforehand; the first click below relies on this.
  testing::ScriptedConfirmations confirmations;
  TestWindow w;
  ui::AppRoot* root = start(w);
  ASSERT_EQ(banner(root)->title(), "Premier");
  const qint64 journal = audits();

  banner(root)->delete_button()->click();  // declined
  EXPECT_EQ(banner(root)->title(), "Premier");
  confirmations.set_next_answer(true);
  banner(root)->delete_button()->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(confirmations.questions().last(), "Supprimer définitivement le rappel « Premier » ?");
  ASSERT_NE(banner(root), nullptr);
  EXPECT_EQ(banner(root)->title(), "Second");
  EXPECT_EQ(audits(), journal);
}

// A done task is marked done from the banner as the agenda does it, journal row included; the
// next one shows at once. With several due, one action marks them all, after one question.
TEST_F(ReminderBannerTest, DoneFromTheBannerOneOrAll) {
  // Five events are due, one at 08:00 and four at 09:00, hence the "(5)" on the button; the one at
  // 18:00 is left out. The earliest shows first, then the 09:00 ones in order of insertion, so
  // "Rappel 0" follows "Premier".
  const qint64 first = event("Premier", "2026-03-05T08:00");
  for (int i = 0; i < 4; ++i) event(QStringLiteral("Rappel %1").arg(i), "2026-03-05T09:00");
  const qint64 later = event("Plus tard", "2026-03-05T18:00");
  testing::ScriptedConfirmations confirmations;
  TestWindow w;
  ui::AppRoot* root = start(w);
  ASSERT_EQ(banner(root)->title(), "Premier");
  ASSERT_NE(banner(root)->all_done_button(), nullptr);
  EXPECT_EQ(banner(root)->all_done_button()->text(), "Tout marquer comme terminé (5)");

  // No answer has been set, so a question would be declined: a single event is closed without
  // asking.
  banner(root)->done_button()->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(one("SELECT status FROM agenda_events WHERE id=?", {first}).text("status"), "TERMINE");
  const foundation::Row journal = last_audit();
  EXPECT_EQ(journal.text("action"), "CLOTURE");
  EXPECT_EQ(journal.text("entity_id"), QString::number(first));
  ASSERT_NE(banner(root), nullptr);
  EXPECT_EQ(banner(root)->title(), "Rappel 0");

  // Counted after the first closing, so the four rows expected later belong to the group action
  // alone.
  const qint64 before = audits();
  banner(root)->all_done_button()->click();  // declined: nothing changes
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) total FROM agenda_events WHERE status='TERMINE'"), 1);
  confirmations.set_next_answer(true);
  banner(root)->all_done_button()->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(confirmations.questions().last(), "Marquer comme terminés les 4 rappels arrivés à échéance ?");
  // One closed singly plus the four closed together.
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) total FROM agenda_events WHERE status='TERMINE'"), 5);
  EXPECT_EQ(audits(), before + 4);
  EXPECT_EQ(one("SELECT status FROM agenda_events WHERE id=?", {later}).text("status"), "ACTIF");  // not due yet
  EXPECT_EQ(banner(root), nullptr);
}

// For this role the buttons that change an event are absent, not merely disabled, while the one
// leading to the agenda still works.
TEST_F(ReminderBannerTest, ReadOnlyUserSeesOnlyAgenda) {
  event("Visite", "2026-03-05T09:30");
  TestWindow w;
  ui::AppRoot* root = start(w, "LECTURE");
  // Login was not switched off here, so reaching the shell shows that the stored session user was
  // accepted.
  ASSERT_EQ(root->state(), ui::AppRoot::State::Shell);
  ReminderBanner* b = banner(root);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->snooze_button(), nullptr);
  EXPECT_EQ(b->delete_button(), nullptr);
  EXPECT_EQ(b->done_button(), nullptr);
  EXPECT_EQ(b->all_done_button(), nullptr);
  b->agenda_button()->click();
  EXPECT_EQ(root->shell_view()->current_page(), "agenda");
}

}  // namespace
}  // namespace korindala::activities
