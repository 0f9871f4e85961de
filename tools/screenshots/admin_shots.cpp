// The users and backup screens on a small fokontany: both lists, the account form, the
// screen a non-administrator meets, the backup screen with its kept copies at two widths and
// for a reader, the restore confirmation, and the reminder of an old backup.

#include <QByteArray>
#include <QDate>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "admin/admin_pages.h"
#include "admin/backup_screen.h"
#include "admin/users_screen.h"
#include "core/daily_copies.h"
#include "dashboard/dashboard_pages.h"
#include "foundation/app_meta.h"
#include "foundation/components/modal.h"
#include "foundation/core_client.h"
#include "foundation/session_user.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "screenshots/shots.h"
#include "support/sample_census.h"

namespace korindala::screenshots {
namespace {

// Reads the account again from the database on each call, so the result reflects updates made
// since. The username must be that of an existing account, as the row is used without a check.
foundation::SessionUser account(const QString& username) {
  const foundation::Row row = foundation::CoreClient()
                                  .query_rows("SELECT id, username, full_name, role, active, must_change_password "
                                              "FROM users WHERE username=?",
                                              {username})
                                  .first();
  return foundation::session_user_from_row(row);
}

// The shell on `page` for `user`, in a window of the given size.
struct AdminWindow {
  QWidget* window;
  ui::AppRoot* root;
  AdminWindow(const std::vector<foundation::TemplateSeed>& templates, const foundation::SessionUser& user, int width,
              int height, const QString& page) {
    // Stored before the root is built, so the shell starts for this user. The stored user stays
    // after the window is gone, until the next window replaces it.
    ui::store_session_user(user);
    ui::AppConfig config;
    dashboard::register_dashboard_pages(config.pages);
    config.templates = templates;
    admin::register_admin_pages(config.pages);
    window = make_window(width, height);
    root = new ui::AppRoot(config);
    // The layout makes the root a child of the window, which is why deleting the window is enough.
    window->layout()->addWidget(root);
    window->show();
    root->run_startup_now();
    root->set_page(page);
    settle(150);
  }
  ~AdminWindow() { delete window; }
  template <typename Screen>
  Screen* screen() const {
    return root->shell_view() ? qobject_cast<Screen*>(root->shell_view()->page_widget()) : nullptr;
  }
};

// A few accounts made through the store, so the journal has rows of its own.
void add_accounts(const foundation::SessionUser& admin) {
  const admin::UsersStore store;
  struct Account {
    const char* username;
    const char* name;
    const char* role;
  };
  for (const Account& a : {Account{"secretaire", "RAHARISOA Voahangy", "SECRETAIRE"},
                           Account{"agent.nord", "RAKOTOMALALA Hery", "AGENT"},
                           Account{"lecture", "RANDRIA Fanja", "LECTURE"}}) {
    // Every account starts from the store's own defaults, so a field added to the form needs no
    // change here unless it is required.
    admin::FormValues v = admin::UsersStore::defaults();
    v[QStringLiteral("username")] = QString::fromUtf8(a.username);
    v[QStringLiteral("full_name")] = QString::fromUtf8(a.name);
    v[QStringLiteral("role")] = QString::fromUtf8(a.role);
    v[QStringLiteral("password")] = QStringLiteral("bureau-2026");
    // Id 0 stands for an account that does not exist yet. The administrator is passed as the one
    // who acts, which gives the journal its author.
    store.save(v, 0, admin);
  }
  // Gives two accounts a last login two days back, while the agent and the reader are left without
  // this change, so the list shows both cases.
  foundation::CoreClient().execute_sql("UPDATE users SET last_login_at=datetime('now','-2 days') WHERE username IN "
                                       "('admin','secretaire')");
}

void users(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  const foundation::SessionUser admin = account(QStringLiteral("admin"));
  for (int width : {1440, 900}) {
    AdminWindow w(templates, admin, width, 1250, QStringLiteral("users"));
    auto* screen = w.screen<admin::UsersScreen>();
    if (!screen) {
      std::fprintf(stderr, "screenshots: the users screen did not open\n");
      return;
    }
    shots.save(w.window, QStringLiteral("users_%1").arg(width));
    // The forms are taken at the widest width only; the 900 window shows the list alone.
    if (width != 1440) continue;
    screen->open_new();
    shots.save(w.window, QStringLiteral("users_form_new_%1").arg(width));
    screen->dialog()->close_modal();
    // The id is looked up by username and then turned into a position in the list, so the shot
    // does not depend on how the list is sorted.
    screen->open_edit(screen->store().index_of(account(QStringLiteral("secretaire")).id));
    shots.save(w.window, QStringLiteral("users_form_edit_%1").arg(width));
    screen->dialog()->close_modal();
  }
  // What a secretary meets if anything leads her there.
  AdminWindow w(templates, account(QStringLiteral("secretaire")), 1440, 900, QStringLiteral("users"));
  // The page asked for is still the users page; only the stored user differs from the shots above.
  shots.save(w.window, QStringLiteral("users_refused_1440"));
}

void backup(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  // Three automatic copies of the last days, dated as if each was made on its morning.
  for (int days : {3, 2, 1}) {
    // Copies are made from the oldest to the newest. For a run on 10 March they are dated the 7th,
    // the 8th and the 9th.
    const std::filesystem::path copy =
        core::write_daily_copy(QDate::currentDate().addDays(-days).toString(Qt::ISODate).toStdString());
    // Failing to change the file time is not worth stopping for: the copy then just keeps its real
    // time.
    std::error_code ignored;
    // An empty path means that no copy was written. Otherwise the file time goes back by 24 × days
    // - 1 hours, that is 71, 47 and 23, to agree with the date given to the copy.
    if (!copy.empty())
      std::filesystem::last_write_time(copy, std::filesystem::last_write_time(copy) - std::chrono::hours(24 * days - 1),
                                       ignored);
  }
  const foundation::SessionUser admin = account(QStringLiteral("admin"));
  for (int width : {1440, 680}) {
    // The narrow window is made taller, 1600 against 1150, as its content stacks in a longer
    // column.
    AdminWindow w(templates, admin, width, width == 1440 ? 1150 : 1600, QStringLiteral("backup"));
    auto* screen = w.screen<admin::BackupScreen>();
    if (!screen) {
      std::fprintf(stderr, "screenshots: the backup screen did not open\n");
      return;
    }
    shots.save(w.window, QStringLiteral("backup_%1").arg(width));
    if (width != 1440) continue;
    const QList<ui::RestoreCopy> copies = admin::BackupStore::copies();
    // Without a kept copy there is nothing to restore, so the confirmation and the check are both
    // left out.
    if (copies.isEmpty()) continue;
    // Set before restore_from, whose confirmation may hold the call until it is answered. The
    // timer takes the picture and then presses the cancel button, so the sample database is not
    // replaced.
    QTimer::singleShot(150, w.window, [&shots, window = w.window] {
      shots.save(window, QStringLiteral("backup_restore_confirm_1440"));
      for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Annuler") && b->isVisible()) b->click();
    });
    screen->restore_from(copies.first().path);
    screen->check();
    // The check goes on while events are processed, so the loop waits in short turns until the
    // screen is no longer busy. It gives up after 50 turns, and the picture is then taken in
    // whatever state the screen is.
    for (int i = 0; i < 50 && screen->busy(); ++i) settle(50);
    shots.save(w.window, QStringLiteral("backup_checked_1440"));
  }
  // Opened after the loop, when the administrator's windows are gone, since opening it changes the
  // stored user.
  AdminWindow reader(templates, account(QStringLiteral("lecture")), 1440, 1100, QStringLiteral("backup"));
  shots.save(reader.window, QStringLiteral("backup_reader_1440"));
}

void reminder(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  // Writes a last backup twelve days old, in the form "2026-03-01 08:30:00" for a run on 13 March.
  // This replaces the fresh date set by admin_screens, so the function must run after the other
  // shots.
  foundation::write_meta(QString::fromLatin1(foundation::kLastBackupKey),
                         QDate::currentDate().addDays(-12).toString(Qt::ISODate) + QStringLiteral(" 08:30:00"));
  AdminWindow w(templates, account(QStringLiteral("secretaire")), 1440, 700, QStringLiteral("dashboard"));
  shots.save(w.window, QStringLiteral("backup_reminder_1440"));
}

}  // namespace

void admin_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  // Declared before everything that writes into it, so it is destroyed, and its content removed,
  // last.
  QTemporaryDir folder;
  if (!folder.isValid()) return;
  const QByteArray previous = qgetenv("XDG_DATA_HOME");
  // Moves the XDG data directory to the temporary folder before any data is created, so that the
  // copies made for the pictures do not mix with the user's own.
  qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
  {
    // The inner block makes the sample data go away while the variable still points to the
    // temporary folder; it is put back only after that.
    testing::SampleData data(templates);
    data.fokontany_identity();
    testing::add_small_census(data);
    // Done before account reads the administrator, because the session user is built from that row
    // and would otherwise carry the demand for a new password.
    foundation::CoreClient().execute_sql("UPDATE users SET must_change_password=0 WHERE username='admin'");
    add_accounts(account(QStringLiteral("admin")));
    // Repeated for all users, since the accounts just added may carry the same demand, which would
    // come up in place of the screens.
    foundation::CoreClient().execute_sql("UPDATE users SET must_change_password=0");
    foundation::record_backup_done();  // no reminder on the screens themselves
    users(shots, templates);
    backup(shots, templates);
    // Last of the three, because it makes the backup look old and the reminder would show on the
    // screens that follow.
    reminder(shots, templates);
    ui::forget_session_user();
  }
  // A null value means that the variable was not set at all, so it is removed rather than set to
  // an empty text.
  if (previous.isNull()) qunsetenv("XDG_DATA_HOME");
  else qputenv("XDG_DATA_HOME", previous);
}

}  // namespace korindala::screenshots
