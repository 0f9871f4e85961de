#include "documents/documents_pages.h"

#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::documents {

void register_documents_pages(ui::PageRegistry& pages) {
  (void)pages;
}

}  // namespace korindala::documents
