#include "documents/documents_pages.h"

#include <QVBoxLayout>

#include "documents/template_library.h"
#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/formatting.h"
#include "foundation/components/page_header.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::documents {
namespace {

// The documents page as it stands before the issue form and the register: its title with
// "Nouveau modèle", and the template library.
QWidget* make_documents_page(ui::ShellServices& shell) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("documents-page"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  auto* header = new ui::PageHeader(QStringLiteral("Documents administratifs"),
                                    QStringLiteral("Certificats, attestations et modèles de papiers du Fokontany."));
  auto* library = new TemplateLibrary(shell.current_user(), shell.settings());
  if (ui::Button* add = library->make_new_button()) header->add_action(add);
  layout->addWidget(header);
  // The resident handed over by "Délivrer un document" stays for the issue form; named here.
  if (const auto resident = shell.prefill_resident()) {
    layout->addWidget(new ui::MessageBox(
        QStringLiteral("Habitant transmis"),
        foundation::person_name(*resident) + QStringLiteral(" (") + resident->text("code") + QStringLiteral(")")));
  }
  layout->addWidget(library);
  layout->addStretch(1);
  return page;
}

}  // namespace

void register_documents_pages(ui::PageRegistry& pages) {
  pages.set_factory(QStringLiteral("documents"), make_documents_page);
}

}  // namespace korindala::documents
