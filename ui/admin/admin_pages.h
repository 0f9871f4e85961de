#pragma once

namespace korindala::ui {
class PageRegistry;
}

namespace korindala::admin {

// Plugs the reports, users and journal, settings and backup screens into the navigation.
void register_admin_pages(ui::PageRegistry& pages);

}  // namespace korindala::admin
