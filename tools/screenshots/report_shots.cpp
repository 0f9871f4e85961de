// The reports screen on a small fokontany with its aid history, at two widths, each tall
// enough to show the whole page.

#include <QByteArray>
#include <QLayout>
#include <QTemporaryDir>
#include <cstdio>

#include "admin/admin_pages.h"
#include "admin/reports_screen.h"
#include "dashboard/dashboard_pages.h"
#include "foundation/core_client.h"
#include "foundation/session_user.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "screenshots/shots.h"
#include "support/sample_census.h"
#include "support/sample_reports.h"

namespace korindala::screenshots {

void report_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  // A data folder of its own: the census shots leave theirs with other records.
  QTemporaryDir folder;
  // Leaves before the environment is touched, so there is nothing to restore when the folder
  // cannot be made.
  if (!folder.isValid()) return;
  // A null array means the variable was not set at all, which the end of the function tells apart
  // from a set value.
  const QByteArray previous = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
  {
    // The inner scope destroys the sample data before the variable is put back and the folder is
    // removed.
    testing::SampleData data(templates);
    data.fokontany_identity();
    testing::add_report_extras(data, testing::add_small_census(data));
    const foundation::CoreClient db;
    // Must run before the query below, because the row that becomes the session user includes this
    // flag.
    db.execute_sql("UPDATE users SET must_change_password=0 WHERE username='admin'");
    const foundation::Row admin = db.query_rows("SELECT id, username, full_name, role, active, must_change_password "
                                                "FROM users WHERE username='admin'")
                                      .first();
    ui::store_session_user(foundation::session_user_from_row(admin));
    // The narrower window is the taller one: 2350 pixels at width 900 against 1750 at width 1440.
    for (const auto& [width, height] : {std::pair{1440, 1750}, std::pair{900, 2350}}) {
      ui::AppConfig config;
      dashboard::register_dashboard_pages(config.pages);
      config.templates = templates;
      admin::register_admin_pages(config.pages);
      QWidget* window = make_window(width, height);
      auto* root = new ui::AppRoot(config);
      window->layout()->addWidget(root);
      window->show();
      root->run_startup_now();
      root->set_page(QStringLiteral("reports"));
      settle(200);
      // A screen that did not open is only reported; the picture is still saved and shows what
      // came up instead.
      if (!root->shell_view() || !qobject_cast<admin::ReportsScreen*>(root->shell_view()->page_widget()))
        std::fprintf(stderr, "screenshots: the reports screen did not open\n");
      shots.save(window, QStringLiteral("reports_%1").arg(width));
      // Deletes the root as well, since adding it to the layout made it a child of the window.
      delete window;
    }
    ui::forget_session_user();
  }
  if (previous.isNull()) qunsetenv("XDG_DATA_HOME");
  else qputenv("XDG_DATA_HOME", previous);
}

}  // namespace korindala::screenshots
