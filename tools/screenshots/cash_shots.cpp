// The cash screen on the small cash book: its three tabs, a cart with lines, the service and
// entry forms, a receipt ready to print, and what a reader sees.

#include <QLayout>
#include <cstdio>

#include "dashboard/dashboard_pages.h"
#include "documents/cash_quick_sale.h"
#include "documents/cash_screen.h"
#include "documents/cash_tariffs.h"
#include "documents/documents_pages.h"
#include "foundation/components/form.h"
#include "foundation/components/modal.h"
#include "foundation/components/search_box.h"
#include "foundation/components/searchable_select.h"
#include "foundation/core_client.h"
#include "foundation/session_user.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "screenshots/shots.h"
#include "support/sample_cash.h"

namespace korindala::screenshots {
namespace {

using documents::CashScreen;

// Looks the account up by its exact username, passed as a bound parameter. When no row matches,
// first() gives an invalid row, which becomes nullopt so that cash_screens() can report the
// account and go on.
std::optional<foundation::SessionUser> cash_user(const QString& username) {
  const foundation::Row row = foundation::CoreClient()
                                  .query_rows("SELECT id, username, full_name, role, active, must_change_password "
                                              "FROM users WHERE username=?",
                                              {username})
                                  .first();
  if (!row.valid()) return std::nullopt;
  return foundation::session_user_from_row(row);
}

// One shell on the cash page for the length of a scope. The root sits in the window's layout and
// so is the window's child: deleting the window takes the root and the screen with it, and root
// must not be deleted separately.
struct CashWindow {
  QWidget* window;
  ui::AppRoot* root;
  CashWindow(const std::vector<foundation::TemplateSeed>& templates, int width) {
    ui::AppConfig config;
    // Both page sets go into the config before the root is built from it, and the cash page is
    // asked for only after start-up has run.
    dashboard::register_dashboard_pages(config.pages);
    config.templates = templates;
    documents::register_documents_pages(config.pages);
    window = make_window(width);
    root = new ui::AppRoot(config);
    window->layout()->addWidget(root);
    window->show();
    root->run_startup_now();
    root->set_page(QStringLiteral("cash"));
    settle();
  }
  ~CashWindow() { delete window; }
  // Null when there is no shell view or when the page shown is not a CashScreen, since
  // qobject_cast gives null for another type. Callers test this before touching the screen.
  CashScreen* screen() const {
    return root->shell_view() ? qobject_cast<CashScreen*>(root->shell_view()->page_widget()) : nullptr;
  }
};

// Puts a card in the cart by its code, because the ids come from the database. A code that no card
// carries adds nothing and raises no error; calling twice with one code adds the card twice.
void add_card(CashScreen* screen, const QString& code) {
  for (const foundation::Row card : screen->store().cards())
    if (card.text("code") == code) screen->store().cart().add(card);
}

// Two certificates and a photocopy for a registered resident paying by Mobile Money.
void fill_cart(CashScreen* screen) {
  add_card(screen, QStringLiteral("DOC_RESIDENCE"));
  add_card(screen, QStringLiteral("DOC_RESIDENCE"));
  add_card(screen, QStringLiteral("SERVICE_PHOTOCOPIE"));
  // The lines went straight into the store's cart, not through the quick sale widget, so the
  // widget has to be told to show them.
  screen->quick_sale()->refresh_cart();
  if (ui::SearchableSelect* residents = screen->quick_sale()->resident_box()) residents->choose(1);
  if (ui::Form* form = screen->quick_sale()->form()) {
    form->set_value(QStringLiteral("payment_method"), documents::cash::kMobileMoney);
    form->set_value(QStringLiteral("reference"), QStringLiteral("MP260312.0945.C33410"));
  }
}

// Every width gets a new window, so no cart, tab or search carries over from the previous one. The
// widths 1100 and 900 give two shots each, 680 gives four, and 1440 goes on through the search,
// the forms, the receipt and the refused checkout.
void writer_shots(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  for (int width : {1440, 1100, 900, 680}) {
    CashWindow w(templates, width);
    CashScreen* screen = w.screen();
    // Leaves the whole function, not just this width, so the remaining widths are skipped too.
    if (!screen) return;
    shots.save(w.window, QStringLiteral("cash_quick_sale_%1").arg(width));
    fill_cart(screen);
    shots.save(w.window, QStringLiteral("cash_cart_%1").arg(width));
    if (width != 1440 && width != 680) continue;
    screen->show_tab(CashScreen::Tariffs);
    shots.save(w.window, QStringLiteral("cash_tariffs_%1").arg(width));
    screen->show_tab(CashScreen::History);
    shots.save(w.window, QStringLiteral("cash_history_%1").arg(width));
    if (width != 1440) continue;
    screen->search_box()->setText(QStringLiteral("mobile"));
    screen->search_box()->setText(QStringLiteral("ivato"));
    shots.save(w.window, QStringLiteral("cash_history_search_%1").arg(width));
    // The search is emptied so that the steps below don't run on a filtered history. Each dialog
    // is then closed before the next one opens.
    screen->search_box()->clear();
    screen->open_new();
    shots.save(w.window, QStringLiteral("cash_entry_form_expense_%1").arg(width));
    screen->dialog()->close_modal();
    screen->open_special_receipt();
    shots.save(w.window, QStringLiteral("cash_entry_form_special_%1").arg(width));
    screen->dialog()->close_modal();
    screen->print_receipt(0);
    shots.save(w.window, QStringLiteral("cash_receipt_dialog_%1").arg(width));
    screen->dialog()->close_modal();
    // open_card() takes a database id, so the card is found by code first. With no such card, no
    // form opens and the shot would show the bare screen.
    for (const foundation::Row card : screen->store().cards())
      if (card.text("code") == QLatin1String("DOC_RESIDENCE")) screen->open_card(card.integer("id"));
    shots.save(w.window, QStringLiteral("cash_service_form_%1").arg(width));
    screen->dialog()->close_modal();
    // The id 0 belongs to no stored card and opens the form for a new service.
    screen->open_card(0);
    shots.save(w.window, QStringLiteral("cash_service_form_new_%1").arg(width));
    screen->dialog()->close_modal();
    // A checkout refused for its missing reference shows in the message area.
    screen->show_tab(CashScreen::QuickSale);
    // The cart and the Mobile Money choice made by fill_cart() are still in place, so the emptied
    // reference is what the checkout stops at.
    screen->quick_sale()->form()->set_value(QStringLiteral("reference"), QString());
    screen->checkout();
    shots.save(w.window, QStringLiteral("cash_checkout_refused_%1").arg(width));
  }
}

void reader_shots(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  CashWindow w(templates, 1440);
  CashScreen* screen = w.screen();
  if (!screen) return;
  fill_cart(screen);
  shots.save(w.window, QStringLiteral("cash_lecture_quick_sale_1440"));
  screen->show_tab(CashScreen::Tariffs);
  shots.save(w.window, QStringLiteral("cash_lecture_tariffs_1440"));
  screen->show_tab(CashScreen::History);
  shots.save(w.window, QStringLiteral("cash_lecture_history_1440"));
}

}  // namespace

// The sample data is declared first and outlives both accounts' windows. Each account is stored as
// the session user before its windows are built, because the shell starts up inside the CashWindow
// constructor.
void cash_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  testing::SampleData data(templates);
  testing::add_small_cash_book(data);
  for (const char* username : {"admin", "lecteur"}) {
    const std::optional<foundation::SessionUser> user = cash_user(QString::fromLatin1(username));
    if (!user) {
      std::fprintf(stderr, "screenshots: user %s missing\n", username);
      continue;
    }
    ui::store_session_user(*user);
    // The stored role decides which set of shots is taken, not the username: any role other than
    // LECTURE gets the writer's set.
    if (user->role == QLatin1String("LECTURE"))
      reader_shots(shots, templates);
    else
      writer_shots(shots, templates);
  }
  ui::forget_session_user();
}

}  // namespace korindala::screenshots
