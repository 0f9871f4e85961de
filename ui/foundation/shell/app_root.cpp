/*
 * Swaps the window's single view between splash, start-up error, login and shell, and holds the
 * state that decides which one shows. A start prepares the database on a worker thread, finishes
 * seeding on this one and ends in startup_done, which takes over the outcome, shows a view and
 * then launches the reminders and the integrity check. Login, logout and saved settings change the
 * stored state first and then call show_current when the view must change, since it decides from
 * that state alone. Worker results carry the generation number they began with and are dropped
 * once a newer start has raised it.
 */
#include "foundation/shell/app_root.h"

#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "foundation/diagnostic_log.h"
#include "foundation/formatting.h"
#include "foundation/task.h"
#include "foundation/shell/login_screen.h"
#include "foundation/shell/password_dialog.h"
#include "foundation/shell/reminder_host.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "foundation/shell/startup.h"
#include "foundation/shell/startup_restore.h"
#include "foundation/shell/startup_views.h"

namespace korindala::ui {

AppRoot::AppRoot(AppConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), local_user_(foundation::local_user()) {
  setObjectName(QStringLiteral("app-root"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  reminders_ = new ReminderHost(config_.reminders, this);
  connect(reminders_, &ReminderHost::due_changed, this, &AppRoot::refresh_reminder_banner);
}

AppRoot::~AppRoot() = default;

void AppRoot::start() {
  reminders_->stop();
  state_ = State::Starting;
  startup_error_.clear();
  show_view(new SplashView, State::Starting);
  // Raising the number makes the callbacks of an earlier start, and of its integrity check, ignore
  // their results.
  const int generation = ++startup_generation_;
  foundation::Task* task = foundation::run_task(this, &prepare_database, [this, generation](StartupOutcome outcome) {
    if (generation == startup_generation_) startup_prepared(std::move(outcome));
  });
  // Whatever stops the preparation ends on the error view, never on the splash.
  connect(task, &foundation::Task::failed, this, [this, generation](const QString& text) {
    if (generation != startup_generation_) return;
    StartupOutcome outcome;
    outcome.error = text;
    startup_done(outcome);
  });
}

void AppRoot::run_startup_now() {
  ++startup_generation_;  // a start still running on the worker is superseded
  reminders_->stop();
  // A new AppRoot is already in Starting, so its first call here builds no splash.
  if (state_ != State::Starting) show_view(new SplashView, State::Starting);
  startup_done(run_startup(config_.templates, password_provider()));
}

foundation::InitialPasswordProvider AppRoot::password_provider() {
  const auto ask = [this]() -> std::optional<QString> {
    return config_.ask_initial_password ? config_.ask_initial_password(this) : ask_initial_password(this);
  };
  return foundation::make_initial_password_provider(ask);
}

void AppRoot::startup_prepared(StartupOutcome outcome) {
  // Seeding may have to ask for the first password in a dialog, so it runs here and not on the
  // worker; an outcome that already carries an error skips it.
  if (outcome.error.isEmpty()) finish_startup(outcome, config_.templates, password_provider());
  startup_done(outcome);
}

void AppRoot::startup_done(const StartupOutcome& outcome) {
  startup_error_ = outcome.error;
  settings_ = outcome.settings;
  session_user_ = outcome.session_user;
  failed_outcome_ = outcome;
  first_run_login_ = outcome.administrator_created;
  integrity_problem_.clear();
  page_ = QStringLiteral("dashboard");
  prefill_.reset();
  request_page_.clear();
  if (!startup_error_.isEmpty()) foundation::log_warning(QStringLiteral("Démarrage impossible"), startup_error_);
  show_current();
  if (startup_error_.isEmpty()) {
    // Recorded here without user_may_have_changed, because the reminders are started just below
    // and need no restart as well.
    last_user_ = session_user_ ? std::optional<qint64>(session_user_->id) : std::nullopt;
    reminders_->start();
    start_integrity_check(outcome.database_path);
  }
}

void AppRoot::start_integrity_check(const QString& database_path) {
  if (database_path.isEmpty()) return;
  const int generation = startup_generation_;
  // The day is taken on this thread and stays empty when daily copies are off; the work holds its
  // own copies of both strings and never touches the widget.
  const QString copy_day =
      config_.daily_copies ? foundation::today_local().toString(QStringLiteral("yyyy-MM-dd")) : QString();
  const auto work = [database_path, copy_day] { return check_then_copy(database_path, copy_day); };
  foundation::run_task(this, work, [this, generation](const StartCheck& result) {
    if (generation != startup_generation_) return;
    emit start_check_done(result);
    const std::optional<QString>& report = result.report;
    if (!report || *report == QLatin1String("ok")) return;
    foundation::log_warning(QStringLiteral("Intégrité SQLite"), *report);
    // Kept as well as passed on: if the login is showing when the report arrives, show_current
    // gives it to the shell built later.
    integrity_problem_ = *report;
    if (ShellView* shell = shell_view()) shell->set_integrity_problem(integrity_problem_);
  });
}

void AppRoot::open_startup_restore() {
  auto* dialog = new StartupRestoreDialog(this);
  connect(dialog, &StartupRestoreDialog::restored, this, &AppRoot::reload_after_restore);
  connect(dialog, &Modal::closed, dialog, &QObject::deleteLater);
  dialog->open();
}

LoginScreen* AppRoot::login_screen() const { return qobject_cast<LoginScreen*>(view_.data()); }
ShellView* AppRoot::shell_view() const { return qobject_cast<ShellView*>(view_.data()); }
StartupErrorView* AppRoot::error_view() const { return qobject_cast<StartupErrorView*>(view_.data()); }

// The reference points into this object, and the one to a logged-in user ends with logout, so
// callers should not keep it.
const foundation::SessionUser& AppRoot::current_user() const {
  return session_user_ ? *session_user_ : local_user_;
}

void AppRoot::show_view(QWidget* view, State state) {
  if (view_) {
    layout()->removeWidget(view_);
    view_->hide();
    view_->deleteLater();  // the old view may be running the handler that got us here
  }
  view_ = view;
  layout()->addWidget(view);
  view->show();
  state_ = state;
  emit state_changed(state);
}

// An error comes before the login, and the login before the shell. With no session user and login
// not required, the shell opens for the local user.
void AppRoot::show_current() {
  if (!startup_error_.isEmpty()) {
    auto* card = new StartupErrorView(failed_outcome_);
    connect(card, &StartupErrorView::retry, this, [this] { start(); });
    connect(card, &StartupErrorView::quit, this, [this] { window()->close(); });
    connect(card, &StartupErrorView::restore, this, &AppRoot::open_startup_restore);
    show_view(card, State::Error);
    return;
  }
  if (!session_user_ && login_required(settings_)) {
    auto* login = new LoginScreen(settings_);
    // The flag is used up here, so a login shown after a later logout starts on the identifier
    // again. It must be passed on before show_view, whose show triggers the first focus.
    if (std::exchange(first_run_login_, false)) login->start_on_password();
    connect(login, &LoginScreen::logged_in, this, &AppRoot::logged_in);
    show_view(login, State::Login);
    return;
  }
  auto* shell = new ShellView(*this, config_.pages);
  show_view(shell, State::Shell);
  shell->show_page(page_);
  shell->set_integrity_problem(integrity_problem_);
  // Must follow show_view, because the banner goes to the shell found through view_.
  refresh_reminder_banner();
}

void AppRoot::logged_in(const foundation::SessionUser& user) {
  session_user_ = user;
  store_session_user(user);
  show_current();
  user_may_have_changed();
}

void AppRoot::logout() {
  forget_session_user();
  session_user_.reset();
  page_ = QStringLiteral("dashboard");
  prefill_.reset();
  request_page_.clear();
  show_current();
  user_may_have_changed();
}

// Restarts the reminders only when the user id differs from the last one seen. From nobody to user
// 3 restarts them, and so does logging out again; the local user counts as nobody.
void AppRoot::user_may_have_changed() {
  const std::optional<qint64> now = session_user_ ? std::optional<qint64>(session_user_->id) : std::nullopt;
  if (now == last_user_) return;
  last_user_ = now;
  reminders_->restart();
}

void AppRoot::set_page(const QString& key) {
  page_ = config_.pages.resolve(key).key;
  // A request is for the page it opened, right then: going elsewhere drops it.
  if (page_ != request_page_) request_page_.clear();
  if (ShellView* shell = shell_view()) shell->show_page(page_);
}

void AppRoot::open_with(const QString& page, const QVariantMap& request) {
  // Set before set_page, which would otherwise see a different page and drop the request at once.
  // If the key resolves to another page, the request is dropped as well.
  request_page_ = page;
  request_ = request;
  set_page(page);
}

// Hands a request over once: a second call for the same page gets nothing. An empty request_page_
// means none is waiting, whatever request_ still holds.
std::optional<QVariantMap> AppRoot::take_request(const QString& page) {
  if (request_page_.isEmpty() || request_page_ != page) return std::nullopt;
  request_page_.clear();
  return std::exchange(request_, {});
}

void AppRoot::open_documents(const foundation::Row& resident) {
  prefill_ = resident;
  set_page(QStringLiteral("documents"));
}

void AppRoot::settings_saved(const foundation::SettingsMap& settings) {
  settings_ = settings;
  // Login switched back on while working as the local user: the login shows at once.
  if (state_ == State::Shell && !session_user_ && login_required(settings_)) {
    show_current();
    return;
  }
  if (ShellView* shell = shell_view()) shell->refresh_identity();
}

void AppRoot::agenda_changed() { reminders_->check_now(); }

void AppRoot::reload_interface() {
  prefill_.reset();
  request_page_.clear();
  start();
}

void AppRoot::reload_after_restore() {
  // The login is forgotten before restarting, since an id from the replaced database may belong to
  // another account in the restored one.
  forget_session_user();
  session_user_.reset();
  last_user_.reset();
  reload_interface();
}

void AppRoot::refresh_reminder_banner() {
  ShellView* shell = shell_view();
  if (!shell) return;
  const std::optional<foundation::Row>& due = reminders_->due();
  if (due && reminders_->source())
    shell->set_reminder_banner(reminders_->source()->make_banner(*due, *this));
  else
    shell->set_reminder_banner(nullptr);
}

}  // namespace korindala::ui
