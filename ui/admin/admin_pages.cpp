#include "admin/admin_pages.h"

#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::admin {

void register_admin_pages(ui::PageRegistry& pages) {
  (void)pages;
}

}  // namespace korindala::admin
