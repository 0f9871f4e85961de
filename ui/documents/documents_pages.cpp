#include "documents/documents_pages.h"

#include "documents/template_library_page.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::documents {

void register_documents_pages(ui::PageRegistry& pages) {
  pages.set_factory(QStringLiteral("documents"), make_template_library_page);
}

}  // namespace korindala::documents
