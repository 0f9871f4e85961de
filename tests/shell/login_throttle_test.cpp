// Repeated wrong passwords: after five failures in a row for one identifier (an account or
// not) the login only says to wait, for a delay that doubles up to a minute; the count lives
// in the database under a keyed hash, never as typed.
#include <gtest/gtest.h>

#include "foundation/shell/login.h"
#include "foundation/shell/login_throttle.h"
#include "shell_fixture.h"

namespace korindala::ui {
namespace {

class LoginThrottleTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    fix_now("2026-03-05T08:00:00Z");
  }
  void advance(int seconds) {
    now_ = now_.addSecs(seconds);
    foundation::set_fixed_date_time(now_);
  }
  QDateTime now_ = QDateTime::fromString(QStringLiteral("2026-03-05T08:00:00Z"), Qt::ISODate);
};

TEST_F(LoginThrottleTest, DelayDoublesFromTheFifthFailureUpToAMinute) {
  const std::pair<int, int> table[] = {{0, 0}, {4, 0}, {5, 5}, {6, 10}, {7, 20}, {8, 40}, {9, 60}, {30, 60}};
  for (const auto& [failures, seconds] : table) EXPECT_EQ(login_wait_seconds(failures), seconds) << failures;
}

TEST_F(LoginThrottleTest, FiveFailuresMakeTheIdentifierWaitWhetherOrNotItExists) {
  data_->user(QStringLiteral("agent"), QStringLiteral("bon-mot-de-passe"));
  const QString refused = QStringLiteral("Identifiant ou mot de passe incorrect.");
  for (const QString& who : {QStringLiteral("agent"), QStringLiteral("personne")}) {
    SCOPED_TRACE(who.toStdString());
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(attempt_login(who, QStringLiteral("faux")).error, refused);
    // The fifth failure says both.
    EXPECT_EQ(attempt_login(who, QStringLiteral("faux")).error, refused + QLatin1Char(' ') + login_wait_message(5));
  }
  // While waiting even the right password gets only the wait, and nothing is stamped.
  const LoginOutcome waiting = attempt_login(QStringLiteral(" agent"), QStringLiteral("bon-mot-de-passe"));
  EXPECT_FALSE(waiting.user.has_value());
  EXPECT_EQ(waiting.error, QStringLiteral("Trop d’échecs de connexion pour cet identifiant. Patientez 5 secondes "
                                          "avant de réessayer."));
  EXPECT_TRUE(one("SELECT last_login_at FROM users WHERE username='agent'").blank("last_login_at"));
  // Another identifier is not held up.
  EXPECT_EQ(attempt_login(QStringLiteral("admin"), QStringLiteral("faux")).error, refused);

  advance(3);
  EXPECT_EQ(attempt_login(QStringLiteral("agent"), QStringLiteral("faux")).error, login_wait_message(2));
  advance(2);
  // The sixth failure doubles the wait.
  EXPECT_EQ(attempt_login(QStringLiteral("agent"), QStringLiteral("faux")).error,
            refused + QLatin1Char(' ') + login_wait_message(10));
  advance(10);
  ASSERT_TRUE(attempt_login(QStringLiteral("agent"), QStringLiteral("bon-mot-de-passe")).user.has_value());
  // A success starts the count again.
  EXPECT_EQ(attempt_login(QStringLiteral("agent"), QStringLiteral("faux")).error, refused);
}

TEST_F(LoginThrottleTest, TheCountIsKeptInTheDatabaseWithoutTheIdentifier) {
  const QString typed = QStringLiteral("motdepasse-tapé-ici");
  for (int i = 0; i < 5; ++i) attempt_login(typed, QStringLiteral("x"));
  const foundation::Rows rows = query("SELECT key, value FROM app_meta WHERE key LIKE 'login_failures:%'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows.first().text("key").contains(typed));
  EXPECT_TRUE(rows.first().text("value").startsWith(QStringLiteral("5 ")));
  EXPECT_EQ(query("SELECT key FROM app_meta WHERE value LIKE ?", {QStringLiteral("%motdepasse%")}).size(), 0u);
  // Kept in the file, so a restart (a new process reading the same database) still waits.
  EXPECT_EQ(LoginThrottle::seconds_left(typed), 5);
  // A day later the entry is forgotten as soon as any other failure is recorded.
  advance(2 * 24 * 3600);
  attempt_login(QStringLiteral("autre"), QStringLiteral("x"));
  EXPECT_EQ(query("SELECT key FROM app_meta WHERE key=?", {LoginThrottle::meta_key(typed)}).size(), 0u);
}

// The office clock set back (a flat battery, a wrong date fixed by hand): failures dated in the
// future count as now, so the wait ends as it would have, never as long as the clock is behind.
TEST_F(LoginThrottleTest, AClockSetBackNeverLocksAUserOut) {
  data_->user(QStringLiteral("agent"), QStringLiteral("bon-mot-de-passe"));
  for (int i = 0; i < 5; ++i) attempt_login(QStringLiteral("agent"), QStringLiteral("faux"));
  now_ = now_.addDays(-365);
  foundation::set_fixed_date_time(now_);
  EXPECT_LE(LoginThrottle::seconds_left(QStringLiteral("agent")), 5);
  advance(5);
  EXPECT_EQ(LoginThrottle::seconds_left(QStringLiteral("agent")), 0);
  EXPECT_TRUE(attempt_login(QStringLiteral("agent"), QStringLiteral("bon-mot-de-passe")).user.has_value());
}

}  // namespace
}  // namespace korindala::ui
