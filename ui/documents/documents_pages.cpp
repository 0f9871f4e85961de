#include "documents/documents_pages.h"

#include "documents/documents_screen.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::documents {

void register_documents_pages(ui::PageRegistry& pages) {
  pages.set_factory(QStringLiteral("documents"), [](ui::ShellServices& shell) -> QWidget* {
    // The resident handed over by the residents screen applies once.
    const std::optional<foundation::Row> handed = shell.prefill_resident();
    shell.prefill_consumed();
    return new DocumentsScreen(shell.current_user(), shell.settings(), handed ? handed->integer("id") : 0);
  });
}

}  // namespace korindala::documents
