#pragma once

namespace korindala::ui {
class PageRegistry;
}

namespace korindala::dashboard {

// Plugs the dashboard into the navigation under "dashboard".
void register_dashboard_pages(ui::PageRegistry& pages);

}  // namespace korindala::dashboard
