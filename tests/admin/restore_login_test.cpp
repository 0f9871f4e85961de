// After a restore nobody stays logged in: the restored register brings its own accounts and
// roles, and only an administrator of the live register may bring it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "admin/admin_pages.h"
#include "admin/backup_screen.h"
#include "core/maintenance.h"
#include "core/platform.h"
#include "foundation/shell/login_screen.h"
#include "shell/shell_fixture.h"
#include "support/sample_data.h"
#include "support/scripted_dialogs.h"

namespace korindala::testing {
namespace {

namespace fs = std::filesystem;

class RestoreLoginTest : public ShellTest {
 protected:
  ui::AppRoot* start(TestWindow& w) {
    ui::AppConfig config;
    admin::register_admin_pages(config.pages);
    return start_root(w, std::move(config));
  }
  static void log_in(ui::AppRoot* root, const QString& user, const QString& password) {
    ui::LoginScreen* login = root->login_screen();
    ASSERT_NE(login, nullptr);
    login->username_input()->setText(user);
    login->password_input()->setText(password);
    login->submit();
    QCoreApplication::processEvents();
  }
  // Restores `file` from the backup screen as the logged-in user would.
  void restore_from_screen(ui::AppRoot* root, const fs::path& file) {
    root->set_page(QStringLiteral("backup"));
    // After a logout the previous session's screen is only deleted later: find the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* screen = root->findChild<admin::BackupScreen*>();
    ASSERT_NE(screen, nullptr);
    confirmations_.set_next_answer(true);
    screen->restore_from(QString::fromStdString(core::platform::to_utf8(file)));
  }
  ScriptedConfirmations confirmations_;
};

TEST_F(RestoreLoginTest, ARestoreNeverBringsBackARole) {
  data_->user(QStringLiteral("rasoa"), QStringLiteral("secret-123"), QStringLiteral("ADMIN"), QStringLiteral("Rasoa"));
  const fs::path file = scratch() / "quand-elle-etait-admin.sqlite";
  core::backup_database(file);
  db_.execute_sql("UPDATE users SET role='SECRETAIRE' WHERE username='rasoa'");

  TestWindow w;
  ui::AppRoot* root = start(w);
  log_in(root, QStringLiteral("rasoa"), QStringLiteral("secret-123"));
  ASSERT_EQ(root->current_user().role, QStringLiteral("SECRETAIRE"));
  restore_from_screen(root, file);
  QTest::qWait(admin::BackupScreen::kReloadDelayMs + 1500);
  EXPECT_TRUE(confirmations_.questions().isEmpty());
  EXPECT_EQ(root->state(), ui::AppRoot::State::Shell);
  EXPECT_EQ(root->current_user().role, QStringLiteral("SECRETAIRE"));

  // An administrator restores it: the login shows, and the accounts are the restored ones.
  root->logout();
  log_in(root, QStringLiteral("admin"), SampleData::admin_password());
  ASSERT_EQ(root->current_user().role, QStringLiteral("ADMIN"));
  restore_from_screen(root, file);
  // Not QTRY_*: on a timeout it returns from the test body, which GoogleTest counts as a pass.
  ASSERT_TRUE(QTest::qWaitFor([root] { return root->state() == ui::AppRoot::State::Login; }, 20000));
  EXPECT_FALSE(root->session_user().has_value());
  EXPECT_FALSE(ui::restore_session_user().has_value());
}

TEST_F(RestoreLoginTest, ARegisterThatNeedsNoLoginOpensAsTheLocalUser) {
  data_->setting(QStringLiteral("require_login"), QStringLiteral("0"));
  const fs::path file = scratch() / "sans-connexion.sqlite";
  core::backup_database(file);
  data_->setting(QStringLiteral("require_login"), QStringLiteral("1"));

  TestWindow w;
  ui::AppRoot* root = start(w);
  log_in(root, QStringLiteral("admin"), SampleData::admin_password());
  restore_from_screen(root, file);
  ASSERT_TRUE(QTest::qWaitFor(
      [root] { return root->state() == ui::AppRoot::State::Shell && !root->session_user().has_value(); }, 20000));
  EXPECT_EQ(root->current_user().full_name, QStringLiteral("Utilisateur local"));
}

}  // namespace
}  // namespace korindala::testing
