/*
 * Checks logging in, from the bare attempt up to the window that opens after it. Some tests call
 * attempt_login and new_password_problem directly and read the users table to see what a login
 * wrote; others start the application root, type into its login screen and watch its state go from
 * Login to Shell. An account marked must_change_password stops in between at a password dialog,
 * which either stores a new password and lets the login finish, or is closed and leaves no
 * session. Accounts and flags must be in the database before the login that reads them.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "foundation/components/button.h"
#include "foundation/components/form.h"
#include "foundation/passwords.h"
#include "foundation/shell/login.h"
#include "foundation/shell/login_screen.h"
#include "foundation/shell/password_dialog.h"
#include "foundation/shell/shell_view.h"
#include "foundation/shell/sidebar.h"
#include "shell_fixture.h"

namespace korindala::ui {
namespace {

using testing::SampleData;
using testing::TestWindow;

class LoginTest : public testing::ShellTest {
 protected:
  // Replaces whatever both fields hold, so it can be called again after a refusal. Pending events
  // are delivered before it returns, so callers can check the outcome at once.
  void type_and_submit(LoginScreen* login, const QString& user, const QString& password) {
    login->username_input()->setText(user);
    login->password_input()->setText(password);
    QTest::keyClick(login->password_input(), Qt::Key_Return);  // Enter submits like the button
    QCoreApplication::processEvents();
  }
};

TEST_F(LoginTest, RefusalsAllReadTheSameAndStampNothing) {
  data_->user("agent", "bon-mot-de-passe", "AGENT");
  // Has the same password as "agent", so its refusal below comes from the account and not from
  // what was typed.
  data_->user("parti", "bon-mot-de-passe", "AGENT", "Ancien agent", 0);
  struct Case {
    const char* user;
    const char* password;
  };
  // A wrong password, an unknown identifier, the departed agent with the right password, and a
  // right password with a space added. The shared message does not tell which of these it was.
  for (const Case& c : {Case{"agent", "mauvais"}, Case{"inconnu", "bon-mot-de-passe"},
                        Case{"parti", "bon-mot-de-passe"}, Case{"agent", "bon-mot-de-passe "}}) {
    SCOPED_TRACE(c.user);
    const LoginOutcome out = attempt_login(c.user, c.password);
    EXPECT_FALSE(out.user.has_value());
    EXPECT_EQ(out.error, QStringLiteral("Identifiant ou mot de passe incorrect."));
  }
  EXPECT_TRUE(one("SELECT last_login_at FROM users WHERE username='parti'").blank("last_login_at"));

  // Spaces around the identifier are dropped, whereas the space after the password above was
  // enough to refuse it.
  const LoginOutcome ok = attempt_login(QStringLiteral("  agent "), QStringLiteral("bon-mot-de-passe"));
  ASSERT_TRUE(ok.user.has_value());
  EXPECT_EQ(ok.user->role, QStringLiteral("AGENT"));
  // Only the successful login stamps the account. Neither it nor the refusals add a row to
  // audit_logs.
  EXPECT_FALSE(one("SELECT last_login_at FROM users WHERE username='agent'").blank("last_login_at"));
  EXPECT_TRUE(one("SELECT COUNT(*) AS total FROM audit_logs").integer("total") == 0);
}

TEST_F(LoginTest, LegacyDigestIsReplacedAtLogin) {
  // The password "x" only serves to create the row; its hash is overwritten just below with a
  // digest in the legacy form.
  const qint64 id = data_->user("ancien", "x", "SECRETAIRE");
  db_.execute_sql("UPDATE users SET password_hash=? WHERE id=?",
                  {foundation::legacy_password_digest(QStringLiteral("vieux-secret")), id});

  ASSERT_TRUE(attempt_login(QStringLiteral("ancien"), QStringLiteral("vieux-secret")).user.has_value());
  // Logging in with the right password is what rewrites the hash, since only then is the plain
  // text at hand to hash again.
  const QString stored = one("SELECT password_hash FROM users WHERE id=?", {id}).text("password_hash");
  EXPECT_FALSE(foundation::is_legacy_digest(stored));
  EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$")));
  // This second login is checked against the new argon2id hash, which proves that the same
  // password was hashed again.
  EXPECT_TRUE(attempt_login(QStringLiteral("ancien"), QStringLiteral("vieux-secret")).user.has_value());
  EXPECT_FALSE(attempt_login(QStringLiteral("ancien"), QStringLiteral("autre")).user.has_value());
}

TEST_F(LoginTest, NewPasswordRules) {
  EXPECT_EQ(new_password_problem("12345", "12345"), QStringLiteral("Le mot de passe doit avoir au moins 6 caractères."));
  EXPECT_EQ(new_password_problem("", ""), QStringLiteral("Le mot de passe doit avoir au moins 6 caractères."));
  // Both are long enough at six characters and differ in the last one, so only the mismatch is
  // left to report.
  EXPECT_EQ(new_password_problem("123456", "123457"), QStringLiteral("Les deux mots de passe ne correspondent pas."));
  // Six accented letters are exactly the minimum, and the pair is accepted.
  EXPECT_EQ(new_password_problem("éàçüöî", "éàçüöî"), QString());
}

TEST_F(LoginTest, ScreenShowsTheRefusalAndLeavesLoadingState) {
  TestWindow w;
  AppRoot* root = start_root(w);
  ASSERT_EQ(root->state(), AppRoot::State::Login);
  LoginScreen* login = root->login_screen();
  EXPECT_EQ(login->username_input()->text(), QStringLiteral("admin"));
  type_and_submit(login, "admin", "faux");
  EXPECT_EQ(login->error(), QStringLiteral("Identifiant ou mot de passe incorrect."));
  // After a refusal the button has to be usable again, or the user could not make a second
  // attempt.
  EXPECT_FALSE(login->submit_button()->loading());
  EXPECT_TRUE(login->submit_button()->isEnabled());
  EXPECT_EQ(root->state(), AppRoot::State::Login);
  {  // a click beside the panels leaves the typing where it was
    login->password_input()->setFocus();
    // Takes whatever widget lies near the top left corner, so the click lands on what a user would
    // really hit there.
    QWidget* background = login->childAt(QPoint(4, 4));
    ASSERT_NE(background, nullptr);
    QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(login->password_input()->hasFocus()) << qPrintable(QApplication::focusWidget()
                                                                       ? QApplication::focusWidget()->metaObject()->className()
                                                                       : "nothing");
  }

  type_and_submit(login, "admin", SampleData::admin_password());
  ASSERT_EQ(root->state(), AppRoot::State::Shell);
  EXPECT_EQ(root->current_user().username, QStringLiteral("admin"));
  // A login without a forced change goes straight to the shell, which opens on the dashboard.
  EXPECT_EQ(root->shell_view()->current_page(), QStringLiteral("dashboard"));
}

TEST_F(LoginTest, ForcedChangeRefusesShortPasswordAndCancelReturnsToLogin) {
  db_.execute_sql("UPDATE users SET must_change_password=1 WHERE username='admin'");
  TestWindow w;
  AppRoot* root = start_root(w);
  LoginScreen* login = root->login_screen();
  type_and_submit(login, "admin", SampleData::admin_password());

  PasswordDialog* dialog = login->password_dialog();
  // The right password was accepted, but the flag holds the login at this dialog and the login
  // screen stays in place behind it.
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->is_open());
  // "court" has five letters, one below the minimum; both entries match, so the length is the only
  // reason to refuse.
  dialog->fill(QStringLiteral("court"), QStringLiteral("court"));
  dialog->save_button()->click();
  EXPECT_EQ(dialog->form()->error(), QStringLiteral("Le mot de passe doit avoir au moins 6 caractères."));
  EXPECT_TRUE(dialog->is_open());

  dialog->close_button()->click();  // "Fermer"
  QCoreApplication::processEvents();
  EXPECT_EQ(root->state(), AppRoot::State::Login);
  // Giving up the change must leave nobody logged in, neither in the root nor in the session
  // store, even though the password was right. The flag stays at 1, so the next login asks again.
  EXPECT_FALSE(root->session_user().has_value());
  EXPECT_FALSE(SessionStore::instance().get(QString::fromLatin1(kSessionUserKey)).has_value());
  EXPECT_EQ(one("SELECT must_change_password FROM users WHERE username='admin'").integer("must_change_password"), 1);
}

TEST_F(LoginTest, ForcedChangeStoresTheNewPasswordThenOpensTheShell) {
  db_.execute_sql("UPDATE users SET must_change_password=1 WHERE username='admin'");
  TestWindow w;
  AppRoot* root = start_root(w);
  type_and_submit(root->login_screen(), "admin", SampleData::admin_password());
  PasswordDialog* dialog = root->login_screen()->password_dialog();
  ASSERT_NE(dialog, nullptr);
  dialog->fill(QStringLiteral("nouveau-secret"), QStringLiteral("nouveau-secret"));
  // Enter in the confirmation field saves, as the button does in the test above.
  QTest::keyClick(dialog->form()->input(QStringLiteral("confirmation")), Qt::Key_Return);
  QCoreApplication::processEvents();

  ASSERT_EQ(root->state(), AppRoot::State::Shell);
  // The user held in memory must carry the cleared flag as well as the database row, since the
  // shell goes on with that copy.
  EXPECT_EQ(root->current_user().must_change_password, 0);
  EXPECT_EQ(one("SELECT must_change_password FROM users WHERE username='admin'").integer("must_change_password"), 0);
  EXPECT_TRUE(attempt_login(QStringLiteral("admin"), QStringLiteral("nouveau-secret")).user.has_value());
  // The old password must stop working once the new one is stored.
  EXPECT_FALSE(attempt_login(QStringLiteral("admin"), SampleData::admin_password()).user.has_value());
}

}  // namespace
}  // namespace korindala::ui
