#pragma once

namespace korindala::ui {
class PageRegistry;
}

namespace korindala::documents {

// Plugs the documents register and cash book screens into the navigation.
void register_documents_pages(ui::PageRegistry& pages);

}  // namespace korindala::documents
