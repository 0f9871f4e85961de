#include "documents/documents_pages.h"

#include "documents/cash_screen.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::documents {

void register_documents_pages(ui::PageRegistry& pages) {
  pages.set_factory(QStringLiteral("cash"), [](ui::ShellServices& shell) -> QWidget* {
    return new CashScreen(shell.current_user(), shell.settings());
  });
}

}  // namespace korindala::documents
