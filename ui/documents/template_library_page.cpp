/*
 * Builds the page's widget tree top to bottom: title bar, optional notice about a resident,
 * template library, then a stretch that takes the spare height. The library is created before it
 * is placed, because the title bar borrows its creation button.
 */
#include "documents/template_library_page.h"

#include <QVBoxLayout>

#include "documents/template_library.h"
#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page_header.h"
#include "foundation/formatting.h"
#include "foundation/shell/shell_services.h"

namespace korindala::documents {

QWidget* make_template_library_page(ui::ShellServices& shell) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("documents-page"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  auto* header = new ui::PageHeader(QStringLiteral("Documents administratifs"),
                                    QStringLiteral("Certificats, attestations et modèles de papiers du Fokontany."));
  auto* library = new TemplateLibrary(shell.current_user(), shell.settings());
  // The button belongs to the library but is shown in the title bar. A null result means there is
  // nothing to add, and the page then opens without it.
  if (ui::Button* add = library->make_new_button()) header->add_action(add);
  layout->addWidget(header);
  // The resident handed over by "Délivrer un document" is named until the issue form takes it.
  if (const auto resident = shell.prefill_resident()) {
    layout->addWidget(new ui::MessageBox(
        QStringLiteral("Habitant transmis"),
        foundation::person_name(*resident) + QStringLiteral(" (") + resident->text("code") + QStringLiteral(")")));
  }
  layout->addWidget(library);
  layout->addStretch(1);
  return page;
}

}  // namespace korindala::documents
