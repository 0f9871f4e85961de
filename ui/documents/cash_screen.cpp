/*
 * Runs the cash page: a register page whose history card shares the column with totals, tab
 * buttons and two more tabs, all working on one store. User actions arrive as signals or row
 * actions, pass a permission or row check, and end in a store call or a dialog. A successful write
 * comes back through reload, which loads the store again, redraws the history and totals, and
 * marks the other two tabs stale so that each is refreshed when next shown. The cart lives in the
 * store and is copied to the session store after changes, under a key for the user.
 */
#include "documents/cash_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/cash_dialogs.h"
#include "documents/cash_history.h"
#include "documents/cash_quick_sale.h"
#include "documents/cash_tariffs.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page_header.h"
#include "foundation/components/responsive_grid.h"
#include "foundation/components/search_box.h"
#include "foundation/confirmations.h"
#include "foundation/formatting.h"
#include "foundation/shell/session.h"

namespace korindala::documents {

using foundation::Row;

// The currency setting falls back to "Ar" when it is missing. The store is built before the tabs
// because they are handed a reference to it.
CashScreen::CashScreen(const foundation::SessionUser& user, const foundation::SettingsMap& settings, QWidget* parent)
    : ui::RegisterPage(user,
                       {.name = QStringLiteral("cash"),
                        .title = QStringLiteral("Caisse & quittances"),
                        .subtitle = QStringLiteral("Interface ÉDITION REÇU : tarifs personnalisables, panier, paiement "
                                                   "et carnet de reçu A5 en deux exemplaires."),
                        .new_label = QStringLiteral("DÉPENSES"),
                        .search_placeholder = QStringLiteral("Libellé, payeur, référence, reçu…"),
                        .count_format = QStringLiteral("%1 écriture(s)")},
                       parent),
      settings_(settings),
      store_(foundation::setting_or(settings, QStringLiteral("default_currency"), QStringLiteral("Ar"))) {
  // The quick sale tab edits the very cart that refresh_totals, keep_cart and checkout read, so no
  // cart data has to travel with its signals.
  quick_sale_ = new QuickSaleTab(store_, can_write());
  tariffs_ = new TariffsTab(store_, can_write());
  // Header and message, then the totals, the tabs and their pages; the history is the
  // register's own card, last.
  const auto before_history = [this](QWidget* block, int stretch = 0) {
    // The card's index is looked up again on each call, because every insertion pushes the card
    // down by one. If it starts at 2, the totals go in at 2 and the tabs at 3, so blocks end up in
    // the order of the calls below.
    column()->insertWidget(column()->indexOf(card()), block, stretch);
  };
  before_history(build_stats());
  before_history(build_tabs());
  before_history(quick_sale_, 1);
  before_history(tariffs_, 1);
  build_history();

  // The cart is kept for the run, per user: leaving the screen mid-sale loses nothing.
  store_.cart() = CashCart::from_text(ui::SessionStore::instance().get(cart_key()).value_or(QString()));
  // These slots cover edits made in the tab. Code here that changes the cart itself, cash_paper
  // and checkout, calls keep_cart directly.
  connect(quick_sale_, &QuickSaleTab::cart_changed, this, &CashScreen::refresh_totals);
  connect(quick_sale_, &QuickSaleTab::cart_changed, this, &CashScreen::keep_cart);
  connect(quick_sale_, &QuickSaleTab::checkout_requested, this, &CashScreen::checkout);
  connect(quick_sale_, &QuickSaleTab::edit_card, this, &CashScreen::open_card);
  connect(quick_sale_, &QuickSaleTab::delete_card, this, &CashScreen::delete_card);
  // Id 0 means a new card: open_card finds no row for it and opens an empty form.
  connect(tariffs_, &TariffsTab::new_card, this, [this] { open_card(0); });
  connect(tariffs_, &TariffsTab::edit_card, this, &CashScreen::open_card);
  connect(tariffs_, &TariffsTab::delete_card, this, &CashScreen::delete_card);
  // Must come last: it fills the history through the columns set in build_history, shows one of
  // the tabs and writes into the stat cards.
  reload();
}

// The cards are created without values; refresh_totals fills them, first through the reload at the
// end of the constructor. They are laid out in the order of the stats_ indexes, not the order of
// creation.
QWidget* CashScreen::build_stats() {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("cash-totals"));
  auto* grid = new ui::ResponsiveGrid(ui::GridColumns::cards(4), box);
  stats_[Receipts] = new ui::StatCard(QStringLiteral("Recettes"), QString(), QStringLiteral("trending-up"),
                                      QStringLiteral("green"), QStringLiteral("ÉDITION REÇU + recettes particulières"));
  stats_[Expenses] = new ui::StatCard(QStringLiteral("Dépenses"), QString(), QStringLiteral("trending-down"),
                                      QStringLiteral("red"));
  stats_[Balance] = new ui::StatCard(QStringLiteral("Solde"), QString(), QStringLiteral("wallet"), QStringLiteral("blue"));
  stats_[Cart] = new ui::StatCard(QStringLiteral("Panier actuel"), QString(), QStringLiteral("shopping-cart"),
                                  QStringLiteral("yellow"));
  for (ui::StatCard* stat : stats_) grid->add(stat);
  return box;
}

QWidget* CashScreen::build_tabs() {
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("cash-tabs"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  const QString labels[3] = {QStringLiteral("ÉDITION REÇU"), QStringLiteral("Tarifs des services"),
                             QStringLiteral("Historique de caisse")};
  const QString icons[3] = {QStringLiteral("receipt"), QStringLiteral("banknote"), QStringLiteral("scroll-text")};
  const char* names[3] = {"cash-tab-quick-sale", "cash-tab-tariffs", "cash-tab-history"};
  // The loop index doubles as the Tab value, here and in show_tab, so the three arrays above must
  // keep the order of the Tab enumeration. The click handler captures t by value because the loop
  // variable is gone by the time of a click.
  for (int t = 0; t < 3; ++t) {
    auto* button = new ui::Button(labels[t], QStringLiteral("secondary"), icons[t]);
    button->setObjectName(QLatin1String(names[t]));
    connect(button, &QPushButton::clicked, this, [this, t] { show_tab(Tab(t)); });
    tab_buttons_[t] = button;
    row->addWidget(button);
  }
  row->addStretch(1);
  return bar;
}

// Turns the register's own card into the history page. The special receipt button is built for
// writers only.
void CashScreen::build_history() {
  if (can_write()) {
    special_ = new ui::Button(QStringLiteral("Recette particulière"), QStringLiteral("primary"), QStringLiteral("plus"));
    special_->setObjectName(QStringLiteral("cash-special-receipt"));
    connect(special_, &QPushButton::clicked, this, &CashScreen::open_special_receipt);
  }
  card()->body()->insertWidget(
      0, new ui::SectionTitle(QStringLiteral("Historique des recettes et dépenses"),
                              QStringLiteral("Les recettes ordinaires proviennent d’ÉDITION REÇU. Les recettes "
                                             "particulières ne créent aucune carte de service."),
                              special_));
  // Totals and tabs take the top of the page: the history keeps room for about seven entries
  // and the page scrolls to it, rather than a table three rows high.
  card()->setMinimumHeight(620);
  set_columns(history_columns(store_));
  table()->set_empty_text(QStringLiteral("Aucune écriture de caisse."));
  // Printing is added as an ordinary action, since a reader may print too; print_receipt makes no
  // can_write test. Rows without a receipt are told apart by has_receipt.
  add_action(ui::row_action(
      QStringLiteral("printer"), QStringLiteral("Reçu en deux exemplaires"), [this](int r) { print_receipt(r); }, false,
      [this](int r) { return has_receipt(store_, r); }));
  add_write_action(ui::row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_entry(r); }));
  add_write_action(
      ui::row_action(QStringLiteral("trash-2"), QStringLiteral("Supprimer"), [this](int r) { delete_entry(r); }, true));
  // The second function turns the search text into needle_, and the first tests one row against
  // it, so the text does not have to be prepared again for each row.
  set_filter([this](int r) { return store_.history_matches(r, needle_); },
             [this] { needle_ = CashStore::history_needle(search_box()->text()); });
}

// The result of the guarded load is not tested: after a failure the page is still redrawn, from
// whatever the store then holds. Row numbers given to the table are the store's entry indexes,
// which the row actions later use to find their entry.
void CashScreen::reload() {
  message()->guard([this] { store_.load(); });
  show_rows(store_.entry_count(),
            [this](int row, const QString& key) { return store_.entry(row).text(key.toStdString()); });
  // Both tabs are marked stale before show_tab, which refreshes only the one in view. The other
  // waits until it is opened.
  quick_sale_stale_ = tariffs_stale_ = true;
  show_tab(tab_);
  refresh_totals();
}

// User 7 gets "cash_cart/7". The constructor and keep_cart both go through this method, so saving
// and restoring cannot drift apart.
QString CashScreen::cart_key() const { return QStringLiteral("cash_cart/%1").arg(user().id); }

// An empty cart removes the key instead of storing empty text; the constructor then finds nothing
// and falls back to an empty string.
void CashScreen::keep_cart() {
  if (store_.cart().empty())
    ui::SessionStore::instance().remove(cart_key());
  else
    ui::SessionStore::instance().set(cart_key(), store_.cart().to_text());
}

// Puts an issued paper in the cart and fills in its payer, leaving the checkout itself to the
// user. The card is found through the paper's template id; a missing id reads as 0.
void CashScreen::cash_paper(const QVariantMap& sale) {
  if (!can_write()) return;
  // Done before the card lookup, so that the failure message, which asks the user to pick a card,
  // appears with the cards in view. It also runs a pending refresh of the tab before the payer is
  // set below.
  show_tab(QuickSale);
  const QString number = sale.value(QStringLiteral("document_number")).toString();
  const Row card = store_.card_of_template(sale.value(QStringLiteral("template_id")).toLongLong());
  if (!card.valid()) {
    message()->show_failure(QStringLiteral("Aucune carte de service active n’est liée au modèle du document %1 : "
                                           "choisissez le service parmi les cartes.")
                                .arg(number));
    return;
  }
  // "No" is not a cancel: the paper's card is added either way, and the answer only decides
  // whether the earlier articles are cleared first.
  if (!store_.cart().empty()) {
    const bool replace = foundation::ask_confirmation(
        this, QStringLiteral("Le panier contient déjà %1 article(s). Le vider pour encaisser le document %2 ? "
                             "« Non » ajoute le document au panier actuel.")
                  .arg(store_.cart().article_count())
                  .arg(number));
    if (replace) store_.cart().clear();
  }
  store_.cart().add(card);
  // The cart was changed directly in the store, so saving it, redrawing its lines and updating the
  // totals are all done by hand here.
  keep_cart();
  quick_sale_->refresh_cart();
  quick_sale_->set_paper_sale(sale.value(QStringLiteral("resident_id")).toLongLong(),
                              sale.value(QStringLiteral("payer_name")).toString(), number);
  refresh_totals();
  message()->show_success(QStringLiteral("Document %1 : « %2 » est dans le panier. Vérifiez le payeur, puis validez.")
                              .arg(number, card.text("name")));
}

// Receipts, expenses and balance come from one totals() result, so the three figures agree with
// each other. The fourth card shows the cart, which is not yet part of the book.
void CashScreen::refresh_totals() {
  const CashTotals t = store_.totals();
  const QString& currency = store_.currency();
  stats_[Receipts]->set_value(foundation::format_amount(t.receipts, currency));
  stats_[Expenses]->set_value(foundation::format_amount(t.expenses, currency));
  stats_[Balance]->set_value(foundation::format_amount(t.balance(), currency));
  stats_[Cart]->set_value(foundation::format_amount(store_.cart().total(), currency));
  stats_[Cart]->set_hint(QStringLiteral("%1 article(s)").arg(store_.cart().article_count()));
}

// Only the quick sale and tariff tabs have a stale flag; the history needs none because reload
// hands it its rows at once. A stale tab is refreshed before it becomes visible.
void CashScreen::show_tab(Tab tab) {
  tab_ = tab;
  for (int t = 0; t < 3; ++t)
    static_cast<ui::Button*>(tab_buttons_[t])->set_variant(t == tab ? QStringLiteral("primary") : QStringLiteral("secondary"));
  if (tab == QuickSale && quick_sale_stale_) {
    quick_sale_stale_ = false;
    quick_sale_->refresh();
  }
  if (tab == Tariffs && tariffs_stale_) {
    tariffs_stale_ = false;
    tariffs_->refresh();
  }
  quick_sale_->setVisible(tab == QuickSale);
  tariffs_->setVisible(tab == Tariffs);
  card()->setVisible(tab == History);
}

// An invalid Row tells the dialog there is no existing entry, so the type has to be passed along.
void CashScreen::open_new() {
  if (!can_write()) return;
  open_form(new EntryFormDialog(this, store_, Row(), cash::kDepense, user().id));
}

void CashScreen::open_special_receipt() {
  if (!can_write()) return;
  open_form(new EntryFormDialog(this, store_, Row(), cash::kRecetteParticuliere, user().id));
}

// The entry is read again by id instead of using the listed row, and the dialog does not open if
// that read fails. The type argument stays empty because an existing entry carries its own.
void CashScreen::open_entry(int index) {
  if (!can_write() || !listed(index)) return;
  const qint64 id = store_.entry(index).integer("id");
  Row entry;
  if (!message()->guard([&] { entry = store_.read_entry(id); })) return;
  open_form(new EntryFormDialog(this, store_, entry, QString(), user().id));
}

// The row is taken before the question is asked, so the index is not needed again once the user
// has answered. A failed deletion leaves the list as it was, without a reload.
void CashScreen::delete_entry(int index) {
  if (!can_write() || !listed(index)) return;
  const Row entry = store_.entry(index);
  if (!foundation::ask_confirmation(this, cash::kDeleteEntryQuestion)) return;
  if (message()->guard([&] { store_.delete_entry(entry, user().id); })) reload();
}

// Repeats the has_receipt test of the row action, so a call for a row without a receipt does
// nothing.
void CashScreen::print_receipt(int index) {
  if (!listed(index) || !has_receipt(store_, index)) return;
  const qint64 id = store_.entry(index).integer("id");
  Row entry;
  if (message()->guard([&] { entry = store_.read_entry(id); })) open_receipt(entry);
}

// Returns an invalid Row when no card has the id. Callers must test valid(), as the card may have
// gone since the tile or line was drawn.
Row CashScreen::card_by_id(qint64 id) const {
  for (const Row card : store_.cards())
    if (card.integer("id") == id) return card;
  return Row();
}

// An unknown card is refused only for a positive id; id 0 passes with an invalid row, which opens
// the form for a new card.
void CashScreen::open_card(qint64 id) {
  if (!can_write()) return;
  const Row card = card_by_id(id);
  if (id > 0 && !card.valid()) return;
  open_form(new ServiceFormDialog(this, store_, card, user().id));
}

void CashScreen::delete_card(qint64 id) {
  if (!can_write()) return;
  const Row card = card_by_id(id);
  if (!card.valid() || !foundation::ask_confirmation(this, cash::delete_card_question(card.text("name")))) return;
  if (message()->guard([&] { store_.delete_card(card, user().id); })) reload();
}

// The form is read once, before the store runs, and that same copy later yields the next form. A
// refusal returns before the form and the kept cart are touched, so the user can correct the field
// and try again.
void CashScreen::checkout() {
  if (!can_write() || !quick_sale_->form()->check_inputs()) return;
  ui::Button* button = quick_sale_->checkout_button();
  button->set_loading(true);
  const CheckoutForm form = quick_sale_->checkout_form();
  const cash::Outcome out = store_.checkout(form, user().id);
  button->set_loading(false);
  if (!out.stored) {
    // One message, beside the button (the message area may be scrolled out of sight).
    quick_sale_->show_refusal(out.message);
    return;
  }
  quick_sale_->show_refusal(QString());
  quick_sale_->set_checkout_form(CashStore::form_after_checkout(form));
  // Saves the cart as the store leaves it after the sale, so that the session does not go on
  // holding the one from before.
  keep_cart();
  after_save(out);
}

// The signal is connected before the dialog is shown, so a save is caught even if showing it lasts
// until it closes.
void CashScreen::open_form(CashFormDialog* dialog) {
  connect(dialog, &CashFormDialog::stored, this, &CashScreen::after_save);
  show_dialog(dialog);
}

// Common end of every successful save, from a dialog or the checkout. The reload comes first so
// that the outcome's message is written after anything the load reports.
void CashScreen::after_save(const cash::Outcome& outcome) {
  reload();
  // Stored, but without the entry read back there is no receipt to show: the message says so.
  if (outcome.unread)
    message()->show_failure(outcome.message);
  else
    message()->show_success(outcome.message);
  // A card save has no receipt to print, so its row stays invalid and no dialog opens.
  if (outcome.receipt.valid()) open_receipt(outcome.receipt);
}

// The guard covers building the dialog as well as showing it, so an error in either is handled by
// the message area.
void CashScreen::open_receipt(const Row& entry) {
  message()->guard([&] { show_dialog(new ReceiptDialog(this, entry, settings_)); });
}

}  // namespace korindala::documents
