// The reminder of an old or missing backup, and the session read again from the database
// when the interface restarts (a restore itself logs everybody out).
#include <gtest/gtest.h>

#include <QLabel>
#include <filesystem>

#include "core/maintenance.h"
#include "core/platform.h"
#include "foundation/app_meta.h"
#include "foundation/components/button.h"
#include "foundation/shell/backup_reminder.h"
#include "foundation/shell/setup_banner.h"
#include "foundation/shell/shell_view.h"
#include "foundation/shell/sidebar.h"
#include "shell_fixture.h"
#include "support/time_zone.h"

namespace korindala::ui {
namespace {

using testing::TestWindow;

class BackupReminderTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The clock is held at 20 March 2026, 09:00 UTC, because the expected texts below contain ages
    // in days; with the real date they would change every day.
    fix_now("2026-03-20T09:00:00Z");
  }
  // Writes the stamp straight into app_meta without making a backup, so a test can choose the age
  // of the last one.
  void backed_up_on(const QString& stamp) {
    foundation::write_meta(QString::fromLatin1(foundation::kLastBackupKey), stamp);
  }
  // The session is stored before the root starts, so the start finds a user and can go to the
  // shell; the callers assert that state before they use the shell.
  AppRoot* shell_as(TestWindow& w, const foundation::SessionUser& user) {
    store_session_user(user);
    return start_root(w);
  }
  // Reads the row at the moment of the call, so the id and the role are those the database holds
  // now. Call it after the restore whose account is wanted.
  foundation::SessionUser account(const QString& username) {
    return foundation::session_user_from_row(
        one("SELECT id, username, full_name, role, active, must_change_password FROM users WHERE username=?", {username}));
  }
};

// The age limit is tested on both sides: 13 March is seven days before the fixed date and still
// gives no reminder, 10 March is ten days before and gives one. A register without households
// gives none, even if it was never backed up.
TEST_F(BackupReminderTest, ShownWhenTheLastBackupIsOldOrMissing) {
  struct Case {
    const char* name;
    bool holds_data;
    QString last_backup;  // '' never
    QString text;         // '' not shown
  } cases[] = {
      {"empty register, never backed up", false, "", ""},
      {"register never backed up", true, "", "Aucune sauvegarde du registre n’a encore été faite."},
      {"backed up three days ago", true, "2026-03-17 16:00:00", ""},
      {"exactly seven days", true, "2026-03-13 10:00:00", ""},
      {"ten days ago", true, "2026-03-10 07:30:00", "Dernière sauvegarde il y a 10 jours"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one database, so the household and the stamp of the previous case are
    // removed first. Without a stamp row the register counts as never backed up.
    db_.execute_sql("DELETE FROM households");
    db_.execute_sql("DELETE FROM app_meta WHERE key=?", {QString::fromLatin1(foundation::kLastBackupKey)});
    if (c.holds_data) data_->household();
    if (!c.last_backup.isEmpty()) backed_up_on(c.last_backup);
    const std::optional<BackupReminder> due = backup_reminder_due();
    // A reminder that is not due is compared as an empty text, so one column of the table covers
    // both outcomes.
    EXPECT_EQ(due ? backup_reminder_text(*due) : QString(), c.text);
  }
}

// Days are those of the office's calendar: in Madagascar a backup made at 23:30 on the 13th is
// eight days old at 01:00 on the 21st, though Greenwich still reads the 13th and the 20th.
TEST_F(BackupReminderTest, DaysAreCountedOnTheLocalCalendar) {
  const testing::ScopedTimeZone madagascar("EAT-3");
  fix_now("2026-03-20T22:00:00Z");
  data_->household();
  backed_up_on(QStringLiteral("2026-03-13 20:30:00"));
  const std::optional<BackupReminder> due = backup_reminder_due();
  ASSERT_TRUE(due.has_value());
  EXPECT_EQ(backup_reminder_text(*due), "Dernière sauvegarde il y a 8 jours");
}

TEST_F(BackupReminderTest, BannerSitsUnderTheOtherBannersForWritersAndLeadsToTheBackupScreen) {
  data_->household();
  backed_up_on(QStringLiteral("2026-03-01 10:00:00"));
  data_->user(QStringLiteral("lecteur"), QStringLiteral("secret1"), QStringLiteral("LECTURE"));
  {
    // The reader's window lives in its own block and is destroyed before the administrator's is
    // opened.
    TestWindow w;
    AppRoot* root = shell_as(w, account(QStringLiteral("lecteur")));
    ASSERT_EQ(root->state(), AppRoot::State::Shell);
    EXPECT_EQ(root->shell_view()->backup_reminder(), nullptr);
  }
  TestWindow w;
  AppRoot* root = shell_as(w, account(QStringLiteral("admin")));
  ShellView* shell = root->shell_view();
  // The cast gives null both for a missing reminder and for a widget of another type, so the
  // assertion below covers the two before text() is called.
  auto* banner = qobject_cast<BackupReminderBanner*>(shell->backup_reminder());
  ASSERT_NE(banner, nullptr);
  // From 1 March to 20 March there are 19 days.
  EXPECT_EQ(banner->text(), QStringLiteral("Dernière sauvegarde il y a 19 jours"));
  // Below the setup banner (the fokontany is not configured), above the screen.
  QLayout* content = shell->setup_banner()->parentWidget()->layout();
  // The positions are compared with each other and not with fixed numbers, so another banner above
  // these would not break the test.
  EXPECT_EQ(content->indexOf(banner), content->indexOf(shell->setup_banner()) + 1);
  EXPECT_EQ(content->indexOf(shell->page_widget()), content->indexOf(banner) + 1);
  banner->findChild<Button*>(QStringLiteral("backup-reminder-open"))->click();
  EXPECT_EQ(shell->current_page(), QStringLiteral("backup"));
  EXPECT_EQ(shell->backup_reminder(), nullptr);  // not on the backup screen itself
  // A backup made: the next screen no longer shows it.
  foundation::record_backup_done();
  // The shell has stayed open since the old stamp was read, so this shows that the reminder is
  // decided again at each change of screen, not only at the start.
  shell->show_page(QStringLiteral("households"));
  EXPECT_EQ(shell->backup_reminder(), nullptr);
}

// The file may hold the logged-in account differently by the time the interface restarts, or
// not at all.
TEST_F(BackupReminderTest, AReloadReadsTheSessionFromTheFileAgain) {
  // With a login required, an account that is no longer accepted must lead to the login screen and
  // not to a shell opened without one.
  data_->setting(QStringLiteral("require_login"), QStringLiteral("1"));
  struct Case {
    const char* name;
    const char* change;  // applied to the file that is restored
    std::optional<QString> role;  // nothing: back to the login
  } cases[] = {
      {"same account", "", QStringLiteral("SECRETAIRE")},
      {"demoted", "UPDATE users SET role='LECTURE' WHERE username='rasoa'", QStringLiteral("LECTURE")},
      {"inactive", "UPDATE users SET active=0 WHERE username='rasoa'", std::nullopt},
      {"missing", "DELETE FROM users WHERE username='rasoa'", std::nullopt},
      {"id now another person", "UPDATE users SET username='autre' WHERE username='rasoa'", std::nullopt},
  };
  // The account is created before the backup, so every restore of the saved file brings it back
  // with this same id.
  const qint64 id = data_->user(QStringLiteral("rasoa"), QStringLiteral("secret1"), QStringLiteral("SECRETAIRE"));
  const std::filesystem::path saved = scratch() / "avant.sqlite";
  core::backup_database(saved);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Prepare the file to restore from the saved one.
    core::restore_database(saved);
    // An empty string has the terminating zero as its first character, so the unchanged account
    // runs no statement.
    if (*c.change) db_.execute_sql(QString::fromLatin1(c.change));
    const std::filesystem::path file = scratch() / (std::string(c.name) + ".sqlite");
    core::backup_database(file);
    // The session must be opened on the untouched account; the changed file replaces the database
    // only once the shell is up.
    core::restore_database(saved);

    TestWindow w;
    AppRoot* root = shell_as(w, account(QStringLiteral("rasoa")));
    ASSERT_EQ(root->state(), AppRoot::State::Shell);
    core::restore_database(file);
    root->reload_interface();
    // The restart may need the event loop to finish, so the state is polled until it has left
    // Starting.
    QTRY_VERIFY(root->state() != AppRoot::State::Starting);
    if (c.role) {
      ASSERT_EQ(root->state(), AppRoot::State::Shell);
      EXPECT_EQ(root->current_user().id, id);
      EXPECT_EQ(root->current_user().role, *c.role);
      // The stored session must follow too, otherwise the next start would bring back the former
      // role. For a refused account it must be gone.
      EXPECT_EQ(restore_session_user()->role, *c.role);
    } else {
      EXPECT_EQ(root->state(), AppRoot::State::Login);
      EXPECT_FALSE(restore_session_user().has_value());
    }
  }
}

}  // namespace
}  // namespace korindala::ui
