#include "admin/admin_pages.h"

#include "admin/reports_screen.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::admin {

void register_admin_pages(ui::PageRegistry& pages) {
  pages.set_factory(QStringLiteral("reports"),
                    [](ui::ShellServices& shell) -> QWidget* { return new ReportsScreen(shell.settings()); });
}

}  // namespace korindala::admin
