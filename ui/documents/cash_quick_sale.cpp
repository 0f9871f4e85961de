/*
 * Builds the quick-sale screen: service cards to click, the cart they fill, and the checkout form
 * that describes the payer. The cart itself lives in the store; this widget changes it there and
 * then redraws its rows and total from it. The constructor leaves the cards and cart unfilled, so
 * refresh() must run once the store is loaded and again after each reload. The form's input is
 * read through checkout_form(), while checkout_requested only announces the click. Accounts that
 * cannot write have no form, which the null checks on its widgets allow for.
 */
#include "documents/cash_quick_sale.h"

#include <QComboBox>
#include <QLabel>

#include "documents/cash_tiles.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/page_header.h"
#include "foundation/components/search_box.h"
#include "foundation/components/searchable_select.h"
#include "foundation/formatting.h"
#include "foundation/typography.h"
#include "foundation/components/page.h"
#include "foundation/look/style.h"

namespace korindala::documents {
namespace {

const QString kFreeEntry = QStringLiteral("Saisie libre / personne non recensée");

}  // namespace

// The store is kept by reference and used by later clicks, so it must outlive the tab.
QuickSaleTab::QuickSaleTab(CashStore& store, bool can_write, QWidget* parent)
    : QWidget(parent), store_(store), can_write_(can_write) {
  setObjectName(QStringLiteral("cash-quick-sale"));
  // Cards beside the cart on wide windows, above it (full width) below 1280 px or whenever
  // the two do not fit side by side.
  auto* panels = new ui::ResponsiveGrid({.wide = 2}, this, ui::Page::kSpacing);
  cards_panel_ = build_cards();
  cart_panel_ = build_cart();
  panels->add(cards_panel_, 3);
  panels->add(cart_panel_, 2);
}

QWidget* QuickSaleTab::build_cards() {
  auto* card = new ui::Card;
  card->body()->addWidget(new ui::SectionTitle(QStringLiteral("Services et papiers administratifs"),
                                               QStringLiteral("Cliquez une fois sur une carte pour l’ajouter au panier.")));
  auto* toolbar = new QHBoxLayout;
  toolbar->setSpacing(10);
  category_ = new ui::SelectInput(QStringList{cash::kAllCategories});
  category_->setObjectName(QStringLiteral("cash-category"));
  category_->setMinimumWidth(220);
  search_ = new ui::SearchBox(QStringLiteral("Rechercher un service…"));
  search_->setObjectName(QStringLiteral("cash-card-search"));
  count_ = new ui::Badge(QString(), QStringLiteral("red"));
  toolbar->addWidget(category_);
  toolbar->addWidget(search_, 1);
  toolbar->addWidget(count_);
  card->body()->addLayout(toolbar);
  // Two in a row beside the cart on wide windows; three above it, one on narrow windows.
  tiles_ = new TileGrid({.wide = 2, .large = 3, .medium = 3, .narrow = 1});
  tiles_->setObjectName(QStringLiteral("cash-cards"));
  card->body()->addWidget(tiles_);
  no_cards_ = new ui::EmptyState(QStringLiteral("Aucun résultat."), QStringLiteral("Aucune carte"));
  no_cards_->hide();
  card->body()->addWidget(no_cards_);
  card->body()->addStretch(1);
  // Connected once the tiles, the counter and the empty state exist, because refresh_cards() uses
  // all three. Both filters lead to the same slot, which reads their current values itself.
  connect(category_, &QComboBox::currentIndexChanged, this, &QuickSaleTab::refresh_cards);
  connect(search_, &QLineEdit::textChanged, this, &QuickSaleTab::refresh_cards);
  return card;
}

QWidget* QuickSaleTab::build_cart() {
  auto* card = new ui::Card;
  card->setObjectName(QStringLiteral("cash-cart"));
  card->body()->addWidget(new ui::SectionTitle(
      QStringLiteral("Panier et encaissement"),
      QStringLiteral("Le bénéficiaire sélectionné devient automatiquement le payeur, mais les informations restent "
                     "modifiables.")));
  lines_ = new QWidget;
  lines_->setObjectName(QStringLiteral("cash-cart-lines"));
  lines_layout_ = new QVBoxLayout(lines_);
  lines_layout_->setContentsMargins(0, 0, 0, 0);
  lines_layout_->setSpacing(8);
  card->body()->addWidget(lines_);
  empty_cart_ = new ui::EmptyState(QStringLiteral("Cliquez sur les cartes à gauche."), QStringLiteral("Panier vide"),
                                   QStringLiteral("shopping-cart"));
  card->body()->addWidget(empty_cart_);

  auto* total_box = new QFrame;
  total_box->setObjectName(QStringLiteral("cash-total"));
  ui::set_style_property(total_box, "kind", QStringLiteral("cart-total"));
  auto* total_row = new QHBoxLayout(total_box);
  total_row->setContentsMargins(16, 12, 16, 12);
  auto* total_title = new QLabel(QStringLiteral("TOTAL À PAYER"));
  ui::set_style_property(total_title, "kind", QStringLiteral("cart-total-title"));
  total_ = new QLabel;
  total_->setObjectName(QStringLiteral("cash-total-amount"));
  ui::set_style_property(total_, "kind", QStringLiteral("cart-total-amount"));
  total_row->addWidget(total_title);
  total_row->addStretch(1);
  total_row->addWidget(total_);
  card->body()->addWidget(total_box);
  // The checkout records a payment: a read-only account sees the cart, not the form.
  if (can_write_) build_form(card->body());
  card->body()->addStretch(1);
  return card;
}

// Runs only for accounts that can write. Every widget made here is therefore absent for the
// others, and code outside this method has to test for it before use.
void QuickSaleTab::build_form(QVBoxLayout* column) {
  form_ = new ui::Form;
  form_->setObjectName(QStringLiteral("cash-checkout-form"));
  ui::FormGrid* grid = form_->add_grid(2);
  // Thousands of residents: typed words find one anywhere in "{name} — {code}".
  resident_ = new ui::SearchableSelect;
  resident_->setObjectName(QStringLiteral("cash-resident"));
  resident_->choices()->set_none(kFreeEntry);
  form_->add_field(grid, QStringLiteral("resident"), QStringLiteral("Bénéficiaire / demandeur recensé"), resident_, 2);
  form_->add_field(grid, QStringLiteral("payer_name"), QStringLiteral("Nom et prénom du payeur"), new ui::TextInput, 2,
                   true);
  form_->add_field(grid, QStringLiteral("payer_address"), QStringLiteral("Adresse du payeur"), new ui::TextArea(2), 2);
  form_->add_field(grid, QStringLiteral("encashment_date"), QStringLiteral("Date d’encaissement"), new ui::DateInput,
                   1, true);
  form_->add_field(grid, QStringLiteral("payment_method"), QStringLiteral("Mode de paiement"),
                   new ui::SelectInput(QStringList{cash::kCash, cash::kMobileMoney}));
  form_->add_field(grid, QStringLiteral("reference"), QStringLiteral("Référence Mobile Money"), new ui::TextInput, 1,
                   true);
  form_->add_field(grid, QStringLiteral("payment_date"), QStringLiteral("Date de paiement"), new ui::DateInput, 1,
                   true);
  column->addWidget(form_);
  paper_label_ = new QLabel;
  paper_label_->setObjectName(QStringLiteral("cash-paper"));
  paper_label_->setWordWrap(true);
  ui::set_style_property(paper_label_, "kind", QStringLiteral("section-description"));
  paper_label_->hide();
  column->addWidget(paper_label_);
  refusal_ = new QLabel;
  refusal_->setObjectName(QStringLiteral("cash-checkout-refusal"));
  refusal_->setWordWrap(true);
  ui::set_style_property(refusal_, "kind", QStringLiteral("form-error"));
  refusal_->hide();
  column->addWidget(refusal_);
  checkout_ = new ui::Button(QStringLiteral("VALIDER ET GÉNÉRER LE REÇU"), QStringLiteral("primary"),
                             QStringLiteral("receipt"));
  checkout_->setObjectName(QStringLiteral("cash-checkout"));
  checkout_->set_size(QStringLiteral("lg"));
  form_->set_submit_button(checkout_);
  column->addWidget(checkout_);

  connect(resident_, &ui::SearchableSelect::chosen, this, &QuickSaleTab::resident_chosen);
  // Switching the payment method shows or hides the two Mobile Money fields at once.
  ui::on_input_changed(form_->input(QStringLiteral("payment_method")), this, [this] { method_changed(); });
  connect(checkout_, &QPushButton::clicked, this, &QuickSaleTab::checkout_requested);
  // Comes last because it uses the resident selector, the paper label and the form fields, and it
  // also sets the first visibility of the Mobile Money fields.
  set_checkout_form(CashStore::new_checkout_form());
}

// Brings the whole tab in line with the store after a load. The category filter survives if it
// still exists, whereas the resident selector is emptied.
void QuickSaleTab::refresh() {
  // Read before the options are replaced, since the new list may drop the current choice.
  const QString chosen = category_->value();
  // Replacing the options would otherwise trigger refresh_cards() with a half-updated filter. The
  // block lasts until the end of the method, hence the explicit call below.
  const QSignalBlocker block(category_);
  category_->set_options(store_.quick_sale_categories());
  category_->set_value(store_.quick_sale_categories().contains(chosen) ? chosen : cash::kAllCategories);
  if (resident_) {
    // Residents are keyed by their id as text, the form in which set_paper_sale() looks them up.
    // The functions read the store by position, so they must be set again whenever its residents
    // are reloaded.
    resident_->choices()->set_records(
        store_.resident_count(), [this](int i) { return store_.resident(i).text("id"); },
        [this](int i) { return CashStore::resident_choice(store_.resident(i)); });
    // Only the selector is reset; the payer's name and address stay as typed.
    resident_->set_value(QString());
  }
  refresh_cards();
  refresh_cart();
}

// Rebuilds the tiles from the cards that pass the category and the search text. `rows` holds
// positions in store_.cards(), not card ids.
void QuickSaleTab::refresh_cards() {
  const std::vector<int> rows = store_.quick_sale_cards(category_->value(), search_->text());
  std::vector<QWidget*> tiles;
  for (const int r : rows) {
    const foundation::Row card = store_.cards()[std::size_t(r)];
    auto* tile = new ServiceTile(card, ServiceTile::Mode::QuickSale, can_write_, store_.currency());
    const qint64 id = card.integer("id");
    // The click reads the card from the store by position, so the tiles must be rebuilt after the
    // cards are reloaded. It redraws only the cart, which leaves the clicked tile alive and the
    // filters untouched.
    connect(tile, &ServiceTile::clicked, this, [this, r] {
      store_.cart().add(store_.cards()[std::size_t(r)]);
      refresh_cart();
    });
    // Edit and delete pass on the card's id, which stays valid for the receiver even if positions
    // change.
    connect(tile, &ServiceTile::edit_requested, this, [this, id] { emit edit_card(id); });
    connect(tile, &ServiceTile::delete_requested, this, [this, id] { emit delete_card(id); });
    tiles.push_back(tile);
  }
  tiles_->set_tiles(tiles);
  // New tiles would come last in Tab order, after the cart: they go back after the search.
  QWidget* previous = search_;
  for (QWidget* tile : tiles) {
    auto* service = static_cast<ServiceTile*>(tile);
    // Chains each tile, then its edit button, then its delete button, to the widget before it.
    // With two tiles, Tab goes search, tile 1, edit 1, delete 1, tile 2 and so on.
    for (QWidget* w : {tile, static_cast<QWidget*>(service->edit_button()), static_cast<QWidget*>(service->delete_button())}) {
      // A tile may lack these buttons; skipping them keeps the chain unbroken.
      if (!w) continue;
      QWidget::setTabOrder(previous, w);
      previous = w;
    }
  }
  no_cards_->setVisible(rows.empty());
  count_->set_text(QStringLiteral("%1 carte(s)").arg(rows.size()));
}

// Throws away all rows and builds new ones, because each row's buttons hold its position and a
// removal shifts the positions after it. Every change to the cart made in this tab ends here.
void QuickSaleTab::refresh_cart() {
  while (QLayoutItem* item = lines_layout_->takeAt(0)) {
    // This often runs inside a signal sent by one of these rows, so the widget is deleted later,
    // from the event loop; deleting it now would destroy the sender during its own signal. The
    // layout item does not own the widget and is freed separately.
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  const CashCart& cart = store_.cart();
  for (int i = 0; i < int(cart.lines().size()); ++i) {
    auto* row = new CartLineRow(cart.lines()[std::size_t(i)], store_.currency());
    connect(row, &CartLineRow::decrease, this, [this, i] { store_.cart().decrease(i), refresh_cart(); });
    connect(row, &CartLineRow::increase, this, [this, i] { store_.cart().increase(i), refresh_cart(); });
    connect(row, &CartLineRow::remove, this, [this, i] { store_.cart().remove(i), refresh_cart(); });
    lines_layout_->addWidget(row);
  }
  lines_->setVisible(!cart.empty());
  empty_cart_->setVisible(cart.empty());
  total_->setText(foundation::format_amount(cart.total(), store_.currency()));
  // An empty cart cannot be checked out; the button is missing on read-only accounts.
  if (checkout_) checkout_->setEnabled(!cart.empty());
  // Sent on every redraw, including those from refresh(), so a listener must not answer it by
  // refreshing this tab, which would loop.
  emit cart_changed();
}

// Gathers the typed values with the resident id and document number, which are kept in members
// because no text field holds them. Without a form the result is a default CheckoutForm.
CheckoutForm QuickSaleTab::checkout_form() const {
  CheckoutForm f;
  if (!form_) return f;
  f.resident_id = resident_id_;
  f.payer_name = form_->value(QStringLiteral("payer_name"));
  f.payer_address = form_->value(QStringLiteral("payer_address"));
  f.encashment_date = form_->value(QStringLiteral("encashment_date"));
  f.payment_method = form_->value(QStringLiteral("payment_method"));
  f.reference = form_->value(QStringLiteral("reference"));
  f.payment_date = form_->value(QStringLiteral("payment_date"));
  f.document_number = document_number_;
  return f;
}

// Shows the reason a checkout was refused and moves the focus to the input that needs attention.
// An empty message clears the refusal and leaves the focus alone.
void QuickSaleTab::show_refusal(const QString& message) {
  if (!refusal_) return;
  refusal_->setText(foundation::french_spacing(message));
  refusal_->setVisible(!message.isEmpty());
  if (message.isEmpty()) return;
  QWidget* to_fill = nullptr;
  // The comparisons use the message as received, not the respaced text on screen, so callers must
  // pass the cash:: constants unchanged. Any other text is shown without moving the focus.
  if (message == cash::kPayerRequired) {
    to_fill = form_->input(QStringLiteral("payer_name"));
  } else if (message == cash::kMobileMoneyRequired) {
    // One message covers two fields: a reference that is empty or only spaces is filled first,
    // otherwise the payment date gets the focus.
    to_fill = form_->value(QStringLiteral("reference")).trimmed().isEmpty() ? form_->input(QStringLiteral("reference"))
                                                                             : form_->input(QStringLiteral("payment_date"));
  } else if (message == cash::kEncashmentDateInvalid) {
    to_fill = form_->input(QStringLiteral("encashment_date"));
  } else if (message == cash::kEmptyCart && !tiles_->tiles().empty()) {
    to_fill = tiles_->tiles().front();
  }
  if (to_fill) to_fill->setFocus(Qt::OtherFocusReason);
}

// Prepares the form for paying a given document. A resident found in the list takes precedence
// over the name; without one, a non-empty name is entered as a free payer. If neither is usable,
// the payer fields keep their content and only the document link changes.
void QuickSaleTab::set_paper_sale(qint64 resident_id, const QString& payer_name, const QString& document_number) {
  if (!form_) return;
  document_number_ = document_number;
  paper_label_->setText(QStringLiteral("Paiement lié au document %1.").arg(document_number));
  paper_label_->setVisible(!document_number.isEmpty());
  // An id of 0 means no resident and skips the lookup. An id that is not in the list also ends in
  // the branch for a free payer.
  const int row = resident_id ? resident_->choices()->row_of(QString::number(resident_id)) : -1;
  if (row >= 0) {
    resident_->choose(row);  // the payer's name and address follow
  } else if (!payer_name.isEmpty()) {
    resident_->set_value(QString());
    // Clears the link to an earlier resident, so that the sale is not attached to one person under
    // another's name.
    resident_id_ = 0;
    form_->set_value(QStringLiteral("payer_name"), payer_name);
  }
}

// Replaces everything in the form, including the resident and document links, and removes old
// field errors. The selector is emptied even when the given form has a resident; the id is then
// kept only in resident_id_.
void QuickSaleTab::set_checkout_form(const CheckoutForm& f) {
  if (!form_) return;
  document_number_ = f.document_number;
  if (paper_label_) paper_label_->setVisible(!document_number_.isEmpty());
  resident_->set_value(QString());
  // Set after the selector is emptied, so that a change of selection, which can zero the id
  // through resident_chosen(), cannot overwrite it.
  resident_id_ = f.resident_id;
  form_->set_values({{QStringLiteral("payer_name"), f.payer_name},
                     {QStringLiteral("payer_address"), f.payer_address},
                     {QStringLiteral("encashment_date"), f.encashment_date},
                     {QStringLiteral("payment_method"), f.payment_method},
                     {QStringLiteral("reference"), f.reference},
                     {QStringLiteral("payment_date"), f.payment_date}});
  form_->clear_field_errors();
  // Called directly so that the Mobile Money fields fit the method just set, whether or not
  // set_values() reports a change.
  method_changed();
}

void QuickSaleTab::resident_chosen() {
  // Row 0 of the selector is the free entry, so selector row 1 is resident 0 in the store.
  const int index = resident_->current_row() - 1;
  if (index < 0 || index >= store_.resident_count()) {
    // The free entry changes nothing else.
    resident_id_ = 0;
    return;
  }
  // The store's rule works on a complete form, so the current input is passed through it and only
  // the three values about the payer are taken back.
  CheckoutForm f = checkout_form();
  CashStore::choose_resident(f, store_.resident(index));
  resident_id_ = f.resident_id;
  form_->set_value(QStringLiteral("payer_name"), f.payer_name);
  form_->set_value(QStringLiteral("payer_address"), f.payer_address);
}

// The fields are only hidden, not cleared, so a reference typed before switching to cash is there
// again on switching back.
void QuickSaleTab::method_changed() {
  const bool mobile = form_->value(QStringLiteral("payment_method")) == cash::kMobileMoney;
  form_->field(QStringLiteral("reference"))->setVisible(mobile);
  form_->field(QStringLiteral("payment_date"))->setVisible(mobile);
}

}  // namespace korindala::documents
