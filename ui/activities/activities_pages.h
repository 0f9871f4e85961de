#pragma once

#include <memory>

namespace korindala::ui {
class PageRegistry;
class ReminderSource;
}  // namespace korindala::ui

namespace korindala::activities {

// Plugs the aid, meetings, agenda, incidents and infrastructures screens into the navigation.
void register_activities_pages(ui::PageRegistry& pages);

// The agenda's due check and banner, for the shell's reminder timer.
std::shared_ptr<ui::ReminderSource> agenda_reminders();

}  // namespace korindala::activities
