/*
 * Connects five page names to the code that builds their screens, so the registry can create a
 * screen from its name and the shell's services. Each factory takes the session user from the
 * shell it is given, and the aid and meetings screens also take its settings.
 */
#include "activities/activities_pages.h"

#include "activities/agenda_screen.h"
#include "activities/aid_screen.h"
#include "activities/incidents_screen.h"
#include "activities/infrastructures_screen.h"
#include "activities/meetings_screen.h"
#include "activities/reminder_banner.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::activities {

void register_activities_pages(ui::PageRegistry& pages) {
  pages.set_factory(QStringLiteral("aid"), [](ui::ShellServices& shell) {
    return new AidScreen(shell.current_user(), shell.settings());
  });
  pages.set_factory(QStringLiteral("meetings"), [](ui::ShellServices& shell) {
    return new MeetingsScreen(shell.current_user(), shell.settings());
  });
  // The callback keeps a reference to the shell, so the shell must outlive the agenda screen that
  // calls it after a change.
  pages.set_factory(QStringLiteral("agenda"), [](ui::ShellServices& shell) {
    return new AgendaScreen(shell.current_user(), [&shell] { shell.agenda_changed(); });
  });
  pages.set_factory(QStringLiteral("incidents"),
                    [](ui::ShellServices& shell) { return new IncidentsScreen(shell.current_user()); });
  pages.set_factory(QStringLiteral("infrastructure"),
                    [](ui::ShellServices& shell) { return new InfrastructuresScreen(shell.current_user()); });
}

std::shared_ptr<ui::ReminderSource> agenda_reminders() { return std::make_shared<AgendaReminders>(); }

}  // namespace korindala::activities
