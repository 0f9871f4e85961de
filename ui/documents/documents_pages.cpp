#include "documents/documents_pages.h"

#include "documents/cash_screen.h"
#include "documents/template_library_page.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::documents {

void register_documents_pages(ui::PageRegistry& pages) {
  pages.set_factory(QStringLiteral("documents"), make_template_library_page);
  pages.set_factory(QStringLiteral("cash"), [](ui::ShellServices& shell) -> QWidget* {
    return new CashScreen(shell.current_user(), shell.settings());
  });
}

}  // namespace korindala::documents
