#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/seeding.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"
#include "foundation/shell/startup.h"

namespace korindala::ui {

class LoginScreen;
class ReminderHost;
class ReminderSource;
class ShellView;
class StartupErrorView;

// Everything the interface is built from; the application fills it from each screen library.
struct AppConfig {
  std::vector<foundation::TemplateSeed> templates;
  PageRegistry pages = PageRegistry::standard();
  std::shared_ptr<ReminderSource> reminders;
  // Asks the first administrator's password when the installation gave none; the default is
  // the first-run dialog.
  std::function<std::optional<QString>(QWidget* anchor)> ask_initial_password;
  // Once a day, when the check after start-up finds the database sound, a copy goes to the
  // `copies` folder beside it (the application turns it on; tests and screenshots leave it off).
  bool daily_copies = false;
};

// The interface's root: runs start-up behind the splash, then shows the start-up error, the
// login or the shell, and keeps the settings, the logged-in user and the current screen.
class AppRoot : public QWidget, public ShellServices {
  Q_OBJECT
 public:
  enum class State { Starting, Error, Login, Shell };

  explicit AppRoot(AppConfig config, QWidget* parent = nullptr);
  ~AppRoot() override;

  // Shows the splash and runs start-up: the database is opened on a worker thread while the
  // window keeps painting, then seeding and the rest run here.
  void start();
  // Runs start-up now, all on this thread (tests, screenshots).
  void run_startup_now();
  // SQLite's report when the check run after start-up found damage, else ''.
  QString integrity_problem() const { return integrity_problem_; }

  State state() const { return state_; }
  QString startup_error() const { return startup_error_; }
  LoginScreen* login_screen() const;
  ShellView* shell_view() const;
  StartupErrorView* error_view() const;
  const std::optional<foundation::SessionUser>& session_user() const { return session_user_; }

  // ShellServices
  const foundation::SessionUser& current_user() const override;
  const foundation::SettingsMap& settings() const override { return settings_; }
  void set_page(const QString& key) override;
  void open_documents(const foundation::Row& resident) override;
  std::optional<foundation::Row> prefill_resident() const override { return prefill_; }
  void prefill_consumed() override { prefill_.reset(); }
  void open_with(const QString& page, const QVariantMap& request) override;
  std::optional<QVariantMap> take_request(const QString& page) override;
  void settings_saved(const foundation::SettingsMap& settings) override;
  void agenda_changed() override;
  void reload_interface() override;
  void reload_after_restore() override;
  void logout() override;
  ReminderHost& reminders() override { return *reminders_; }

 signals:
  void state_changed(korindala::ui::AppRoot::State state);
  // The check after start-up (and the copy of the day, when due) is over.
  void start_check_done(const korindala::ui::StartCheck& result);

 private:
  void logged_in(const foundation::SessionUser& user);
  void startup_prepared(StartupOutcome outcome);
  void startup_done(const StartupOutcome& outcome);
  foundation::InitialPasswordProvider password_provider();
  void start_integrity_check(const QString& database_path);
  void open_startup_restore();
  // Decides what the window shows from the state above.
  void show_current();
  void show_view(QWidget* view, State state);
  void user_may_have_changed();
  void refresh_reminder_banner();

  AppConfig config_;
  State state_ = State::Starting;
  QString startup_error_;
  StartupOutcome failed_outcome_;
  QString integrity_problem_;
  int startup_generation_ = 0;
  foundation::SettingsMap settings_;
  std::optional<foundation::SessionUser> session_user_;
  foundation::SessionUser local_user_;
  QString page_ = QStringLiteral("dashboard");
  std::optional<foundation::Row> prefill_;
  QString request_page_;
  QVariantMap request_;
  ReminderHost* reminders_;
  QPointer<QWidget> view_;
  std::optional<qint64> last_user_;
  bool first_run_login_ = false;  // the login after the first-run dialog starts on the password
};

}  // namespace korindala::ui
