/*
 * Registers the factory that builds the dashboard screen from the shell's settings and a callback
 * for changing page.
 */
#include "dashboard/dashboard_pages.h"

#include "dashboard/dashboard_screen.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::dashboard {

void register_dashboard_pages(ui::PageRegistry& pages) {
  pages.set_factory(QStringLiteral("dashboard"), [](ui::ShellServices& shell) -> QWidget* {
    // The callback keeps this pointer, so the shell services must outlive the screen.
    ui::ShellServices* services = &shell;
    return new DashboardScreen(shell.settings(), [services](const QString& key) { services->set_page(key); });
  });
}

}  // namespace korindala::dashboard
