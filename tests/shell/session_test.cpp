/*
 * Follows who the current user is through login, interface reload, a change of the require_login
 * setting and logout. Three things decide it: the user kept in SessionStore under kSessionUserKey,
 * the setting, and the local user who stands in when no login is required. Settings and stored
 * sessions are put in place before start_root, because the start-up reads them; log_in needs the
 * login screen to be showing.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "foundation/passwords.h"
#include "foundation/settings.h"
#include "foundation/shell/login_screen.h"
#include "foundation/look/roles.h"
#include "foundation/shell/shell_view.h"
#include "foundation/shell/sidebar.h"
#include "shell_fixture.h"

namespace korindala::ui {
namespace {

using testing::SampleData;
using testing::TestWindow;

class SessionTest : public testing::ShellTest {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it, so callers check the
  // resulting state themselves where they depend on it.
  void log_in(AppRoot* root, const QString& user, const QString& password) {
    LoginScreen* login = root->login_screen();
    ASSERT_NE(login, nullptr);
    login->username_input()->setText(user);
    login->password_input()->setText(password);
    login->submit();
    QCoreApplication::processEvents();
  }
};

TEST_F(SessionTest, LoggedInUserSurvivesReloadOfTheInterface) {
  data_->user("secretaire", "secret-123", "SECRETAIRE", "Rasoa Secrétaire");
  TestWindow w;
  AppRoot* root = start_root(w);
  log_in(root, "secretaire", "secret-123");
  ASSERT_EQ(root->state(), AppRoot::State::Shell);
  // Leaving the dashboard first makes the later check meaningful: a reload keeps the user but not
  // the page.
  root->set_page(QStringLiteral("households"));

  root->reload_interface();
  EXPECT_EQ(root->state(), AppRoot::State::Starting);  // the splash shows while start-up runs
  // Start-up finishes through the event loop, so the state is polled instead of read once.
  QTRY_COMPARE(root->state(), AppRoot::State::Shell);
  EXPECT_EQ(root->current_user().username, QStringLiteral("secretaire"));
  EXPECT_EQ(root->shell_view()->current_page(), QStringLiteral("dashboard"));
  EXPECT_EQ(root->shell_view()->sidebar()->findChild<QLabel*>(QStringLiteral("user-name"))->text(),
            QStringLiteral("Rasoa Secrétaire"));
}

// The three values fail at different depths: text that does not parse, valid JSON that is not an
// object, and an object with a username and nothing else. The last must not be enough to enter as
// admin.
TEST_F(SessionTest, UnreadableStoredSessionIsIgnored) {
  for (const char* stored : {"{pas du json", "[1,2]", "{\"username\":\"admin\"}"}) {
    SCOPED_TRACE(stored);
    SessionStore::instance().set(QString::fromLatin1(kSessionUserKey), QString::fromLatin1(stored));
    TestWindow w;
    AppRoot* root = start_root(w);
    EXPECT_EQ(root->state(), AppRoot::State::Login);
    EXPECT_FALSE(root->session_user().has_value());
  }
}

TEST_F(SessionTest, WithoutLoginTheLocalUserIsAnAdministratorAndLogoutKeepsTheShell) {
  data_->setting("require_login", "0");
  TestWindow w;
  AppRoot* root = start_root(w);
  ASSERT_EQ(root->state(), AppRoot::State::Shell);
  EXPECT_EQ(root->current_user().full_name, QStringLiteral("Utilisateur local"));
  EXPECT_EQ(root->current_user().role, QStringLiteral("ADMIN"));
  EXPECT_EQ(root->current_user().id, 1);
  EXPECT_FALSE(root->shell_view()->sidebar()->item(QStringLiteral("users"))->isHidden());

  root->set_page(QStringLiteral("reports"));
  // With no login to return to, logging out brings back the local user on the dashboard instead of
  // "reports".
  root->shell_view()->sidebar()->logout_button()->click();
  QCoreApplication::processEvents();
  ASSERT_EQ(root->state(), AppRoot::State::Shell);
  EXPECT_EQ(root->current_user().username, QStringLiteral("local"));
  EXPECT_EQ(root->shell_view()->current_page(), QStringLiteral("dashboard"));
}

TEST_F(SessionTest, LoggedInUserStaysWhenLoginIsNoLongerRequired) {
  data_->user("agent", "agent-123", "AGENT");
  TestWindow w;
  AppRoot* root = start_root(w);
  log_in(root, "agent", "agent-123");
  // The map is copied and one key changed, so the other settings go back as they were.
  foundation::SettingsMap settings = root->settings();
  settings.insert(QStringLiteral("require_login"), QStringLiteral("0"));
  root->settings_saved(settings);
  // Someone who logged in keeps their own role; switching to the local user here would turn an
  // AGENT into an administrator.
  EXPECT_EQ(root->current_user().username, QStringLiteral("agent"));
  EXPECT_FALSE(is_admin(root->current_user()));
}

// The reverse change: the local user never logged in, so the shell closes within settings_saved,
// before any event is processed.
TEST_F(SessionTest, LoginSwitchedBackOnAsLocalUserShowsTheLoginAtOnce) {
  data_->setting("require_login", "0");
  TestWindow w;
  AppRoot* root = start_root(w);
  foundation::SettingsMap settings = root->settings();
  settings.insert(QStringLiteral("require_login"), QStringLiteral("1"));
  root->settings_saved(settings);
  EXPECT_EQ(root->state(), AppRoot::State::Login);
}

TEST_F(SessionTest, LogoutForgetsTheUserAndReturnsToTheLogin) {
  TestWindow w;
  AppRoot* root = start_root(w);
  log_in(root, "admin", SampleData::admin_password());
  // Proves the session was stored, so that its absence after logout means it was removed.
  ASSERT_TRUE(SessionStore::instance().get(QString::fromLatin1(kSessionUserKey)).has_value());
  root->shell_view()->sidebar()->logout_button()->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(root->state(), AppRoot::State::Login);
  EXPECT_FALSE(root->session_user().has_value());
  EXPECT_FALSE(SessionStore::instance().get(QString::fromLatin1(kSessionUserKey)).has_value());
}

}  // namespace
}  // namespace korindala::ui
