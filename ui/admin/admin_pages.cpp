/*
 * Registers, under four page names, the factories that build the admin screens when the navigation
 * asks for one. Each factory gets the shell and hands its screen only what that screen takes: the
 * settings, the current user, a save callback or the shell itself.
 */
#include "admin/admin_pages.h"

#include "admin/backup_screen.h"
#include "admin/reports_screen.h"
#include "admin/settings_screen.h"
#include "admin/users_screen.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::admin {

void register_admin_pages(ui::PageRegistry& pages) {
  pages.set_factory(QStringLiteral("settings"), [](ui::ShellServices& shell) -> QWidget* {
    // The save callback runs long after this factory has returned, so it keeps the shell's address
    // by value. The shell has to outlive the screen.
    ui::ShellServices* services = &shell;
    return new SettingsScreen(shell.settings(), shell.current_user(),
                              [services](const foundation::SettingsMap& saved) { services->settings_saved(saved); });
  });
  pages.set_factory(QStringLiteral("reports"),
                    [](ui::ShellServices& shell) -> QWidget* { return new ReportsScreen(shell.settings()); });
  pages.set_factory(QStringLiteral("users"),
                    [](ui::ShellServices& shell) -> QWidget* {
                      return new UsersScreen(shell.current_user(),
                                             foundation::setting_or(shell.settings(), QStringLiteral("default_currency"),
                                                                    QStringLiteral("Ar")));
                    });
  pages.set_factory(QStringLiteral("backup"), [](ui::ShellServices& shell) -> QWidget* { return new BackupScreen(shell); });
}

}  // namespace korindala::admin
