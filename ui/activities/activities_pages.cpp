#include "activities/activities_pages.h"

#include "activities/reminder_banner.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::activities {

void register_activities_pages(ui::PageRegistry& pages) {
  (void)pages;
}

std::shared_ptr<ui::ReminderSource> agenda_reminders() { return std::make_shared<AgendaReminders>(); }

}  // namespace korindala::activities
