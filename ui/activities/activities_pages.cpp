#include "activities/activities_pages.h"

#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::activities {

void register_activities_pages(ui::PageRegistry& pages) {
  (void)pages;
}

}  // namespace korindala::activities
