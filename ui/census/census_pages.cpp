/*
 * Tells the page registry how to build each census screen: one factory per page name, creating the
 * screen for the shell's current user when it is called. The residents' factory also wires the
 * screen to the shell's documents and takes up a request left for that page.
 */
#include "census/census_pages.h"

#include "census/campaigns_screen.h"
#include "census/households_screen.h"
#include "census/movements_screen.h"
#include "census/residents_screen.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/shell_services.h"

namespace korindala::census {

void register_census_pages(ui::PageRegistry& pages) {
  pages.set_factory(QStringLiteral("census"),
                    [](ui::ShellServices& shell) -> QWidget* { return new CampaignsScreen(shell.current_user()); });
  pages.set_factory(QStringLiteral("households"),
                    [](ui::ShellServices& shell) -> QWidget* { return new HouseholdsScreen(shell.current_user()); });
  pages.set_factory(QStringLiteral("residents"), [](ui::ShellServices& shell) -> QWidget* {
    // The screen's callback keeps this pointer, so the shell must outlive the screen.
    ui::ShellServices* services = &shell;
    auto* screen = new ResidentsScreen(shell.current_user(),
                                       [services](const foundation::Row& resident) { services->open_documents(resident); });
    // Sent from a paper whose fields would print empty: that resident's form, once shown.
    if (const auto request = shell.take_request(QStringLiteral("residents"))) {
      const qint64 id = request->value(QStringLiteral("complete_resident")).toLongLong();
      // Queued, so the form opens from the event loop after this factory has returned; with the
      // screen as context, Qt drops the call if the screen is destroyed first. An id that is
      // missing or not a number reads as 0 and opens nothing.
      if (id) QMetaObject::invokeMethod(screen, [screen, id] { screen->complete_for_paper(id); }, Qt::QueuedConnection);
    }
    return screen;
  });
  pages.set_factory(QStringLiteral("movements"),
                    [](ui::ShellServices& shell) -> QWidget* { return new MovementsScreen(shell.current_user()); });
}

}  // namespace korindala::census
