/*
 * Checks how the application root asks a reminder source what is due and shows the answer as a
 * banner in the shell. A scripted source is handed over in AppConfig and stays shared with the
 * test, which changes its answer while the root runs. Checks are provoked by starting, logging in
 * or out, agenda_changed and check_now, so no test waits for the timer.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "foundation/diagnostic_log.h"
#include "foundation/shell/login_screen.h"
#include "foundation/shell/reminder_host.h"
#include "foundation/shell/shell_view.h"
#include "foundation/shell/sidebar.h"
#include "shell_fixture.h"

namespace korindala::ui {
namespace {

using testing::SampleData;
using testing::TestWindow;

// Answers the scripted reminder (or fails) and counts the checks.
class FakeReminders : public ReminderSource {
 public:
  // The count rises before the throw, so a failed check is counted too, and fail wins over
  // whatever due holds.
  std::optional<foundation::Row> check_due_reminder() override {
    ++checks;
    if (fail) throw foundation::CoreError(std::string("Lecture SQLite impossible : database is locked"));
    return due;
  }
  // The label is created without a parent, so the caller has to take it over.
  QWidget* make_banner(const foundation::Row& reminder, ShellServices&) override {
    auto* banner = new QLabel(reminder.text("title"));
    banner->setObjectName(QStringLiteral("reminder-banner"));
    return banner;
  }
  int checks = 0;
  bool fail = false;
  std::optional<foundation::Row> due;
};

class ReminderHostTest : public testing::ShellTest {
 protected:
  // Selecting constants gives a real Row without touching a table, and such a query returns
  // exactly one row, so first() has something to return.
  foundation::Row event(const QString& title) {
    return db_.query_rows("SELECT 1 AS id, ? AS title, '2026-03-05T09:00' AS next_reminder_at", {title}).first();
  }
};

TEST_F(ReminderHostTest, ChecksAtOnceEveryThirtySecondsAndAgainWhenTheUserChanges) {
  auto source = std::make_shared<FakeReminders>();
  AppConfig config;
  config.reminders = source;
  TestWindow w;
  AppRoot* root = start_root(w, config);
  ASSERT_EQ(root->state(), AppRoot::State::Login);
  EXPECT_EQ(source->checks, 1);  // runs on the login screen too
  EXPECT_TRUE(root->reminders().running());
  EXPECT_EQ(root->reminders().interval(), 30000);

  LoginScreen* login = root->login_screen();
  login->password_input()->setText(SampleData::admin_password());
  // Each count is read straight after the call, with no event processing between: the check has to
  // run inside the login, the agenda change or the logout itself.
  login->submit();
  EXPECT_EQ(source->checks, 2);
  root->agenda_changed();
  EXPECT_EQ(source->checks, 3);
  root->shell_view()->sidebar()->logout_button()->click();
  EXPECT_EQ(source->checks, 4);
}

TEST_F(ReminderHostTest, DueReminderShowsItsBannerAndAFailedCheckKeepsIt) {
  auto source = std::make_shared<FakeReminders>();
  AppConfig config;
  config.reminders = source;
  data_->setting("require_login", "0");
  TestWindow w;
  AppRoot* root = start_root(w, config);
  ASSERT_EQ(root->state(), AppRoot::State::Shell);
  EXPECT_EQ(root->shell_view()->reminder_banner(), nullptr);

  // Changing due shows nothing by itself; the banner appears with the next check, which
  // agenda_changed sets off.
  source->due = event(QStringLiteral("Réunion du comité"));
  root->agenda_changed();
  auto* banner = qobject_cast<QLabel*>(root->shell_view()->reminder_banner());
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->text(), QStringLiteral("Réunion du comité"));

  QStringList warnings;
  // The observer holds a reference to the local list, so it is removed before that list goes out
  // of scope.
  foundation::set_warning_observer([&warnings](const QString& line) { warnings << line; });
  source->fail = true;
  root->reminders().check_now();
  foundation::set_warning_observer(nullptr);
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings.first().contains(QLatin1String("Agenda indisponible")));
  EXPECT_EQ(root->shell_view()->reminder_banner(), banner);  // the same banner, untouched

  // A check that succeeds and finds nothing due removes the banner, unlike the failed one above.
  source->fail = false;
  source->due.reset();
  root->reminders().check_now();
  EXPECT_EQ(root->shell_view()->reminder_banner(), nullptr);
}

// No source is given to start_root, and a change in the agenda must still be harmless.
TEST_F(ReminderHostTest, WithoutAnAgendaNothingIsEverDue) {
  TestWindow w;
  data_->setting("require_login", "0");
  AppRoot* root = start_root(w);
  root->agenda_changed();
  EXPECT_FALSE(root->reminders().due().has_value());
  EXPECT_EQ(root->shell_view()->reminder_banner(), nullptr);
}

}  // namespace
}  // namespace korindala::ui
