#pragma once

namespace korindala::ui {
class PageRegistry;
}

namespace korindala::activities {

// Plugs the aid, meetings, agenda, incidents and infrastructures screens into the navigation.
void register_activities_pages(ui::PageRegistry& pages);

}  // namespace korindala::activities
