#include "documents/documents_pages.h"

#include <QObject>

#include "documents/cash_screen.h"
#include "documents/documents_screen.h"
#include "documents/issue_panel.h"
#include "documents/template_library.h"
#include "foundation/components/button.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::documents {

void register_documents_pages(ui::PageRegistry& pages) {
  pages.set_factory(QStringLiteral("documents"), [](ui::ShellServices& shell) -> QWidget* {
    // The resident handed over by the residents screen applies once.
    const std::optional<foundation::Row> handed = shell.prefill_resident();
    shell.prefill_consumed();
    auto* screen = new DocumentsScreen(shell.current_user(), shell.settings(), handed ? handed->integer("id") : 0);
    // The template library sits below the register; "Nouveau modèle" joins the title bar.
    auto* library = new TemplateLibrary(shell.current_user(), shell.settings());
    screen->add_below_register(library, library->make_new_button());
    QObject::connect(library, &TemplateLibrary::templates_changed, screen, &DocumentsScreen::reload);
    // Fields that would print empty are completed on the resident's own form, then the paper.
    ui::ShellServices* services = &shell;
    QObject::connect(screen->issue_panel(), &IssuePanel::complete_resident_requested, screen, [services](qint64 id) {
      services->open_with(QStringLiteral("residents"), {{QStringLiteral("complete_resident"), id}});
    });
    QObject::connect(screen->issue_panel(), &IssuePanel::cash_requested, screen,
                     [services](const QVariantMap& sale) { services->open_with(QStringLiteral("cash"), sale); });
    return screen;
  });
  pages.set_factory(QStringLiteral("cash"), [](ui::ShellServices& shell) -> QWidget* {
    auto* screen = new CashScreen(shell.current_user(), shell.settings());
    // A paper just issued, to cash: once the screen shows, so that a question about the cart
    // opens over it.
    if (const auto sale = shell.take_request(QStringLiteral("cash")))
      QMetaObject::invokeMethod(screen, [screen, sale = *sale] { screen->cash_paper(sale); }, Qt::QueuedConnection);
    return screen;
  });
}

}  // namespace korindala::documents
