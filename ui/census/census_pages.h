#pragma once

namespace korindala::ui {
class PageRegistry;
}

namespace korindala::census {

// Plugs the census screens (campaigns, households, residents, movements) into the navigation.
void register_census_pages(ui::PageRegistry& pages);

}  // namespace korindala::census
