/*
 * Builds the widgets for service cards and cart lines, and the grid that holds tiles. Each
 * constructor lays out its labels and buttons once from the row or line it receives, so a changed
 * price or quantity shows only in a newly built widget. Clicks and keys end in signals without
 * arguments; the cart and the database are not touched here, and the receiver must know which card
 * or line a widget stands for. The grid is refilled as a whole through set_tiles.
 */
#include "documents/cash_tiles.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "documents/service_cards.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/formatting.h"
#include "foundation/look/style.h"

namespace korindala::documents {
namespace {

// Plain text keeps a name holding "<b>" as typed, where Qt's automatic format could read it as
// markup. The label has no parent yet: the layout it is added to hands it to the tile or row.
QLabel* cash_tile_label(const QString& text, const char* kind) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  ui::set_style_property(label, "kind", QLatin1String(kind));
  return label;
}

ui::Button* small_button(const QString& text, const QString& variant, const QString& icon) {
  auto* b = new ui::Button(text, variant, icon);
  b->set_size(QStringLiteral("sm"));
  return b;
}

}  // namespace

ServiceTile::ServiceTile(const foundation::Row& card, Mode mode, bool can_write, const QString& currency,
                         QWidget* parent)
    : QFrame(parent), card_id_(card.integer("id")), name_(card.text("name")), mode_(mode) {
  setObjectName(QStringLiteral("service-tile"));
  ui::set_style_property(this, "kind", QStringLiteral("service-tile"));
  // Any value but 1 counts as inactive, the same test that decides both the dimming and the badge.
  const bool inactive = card.integer("active") != 1;
  ui::set_style_property(this, "dimmed", mode == Mode::Tariff && inactive ? QStringLiteral("true") : QStringLiteral("false"));
  const QString kind = service_cards::kind_label(card);
  const QString category = card.text("category").isEmpty() ? cash::kOtherServices : card.text("category");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(4);
  // The whole tile acts as a button here. Without the strong focus policy it could not be reached
  // with Tab, and keyPressEvent would never see Space or Enter.
  if (mode == Mode::QuickSale) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Ajouter au panier"));
    column->addWidget(cash_tile_label(kind, "tile-kind"));
    column->addWidget(cash_tile_label(name_, "tile-name"));
    column->addWidget(cash_tile_label(category, "tile-meta"));
  } else {
    column->addWidget(cash_tile_label(kind + QStringLiteral(" • ") + category, "tile-kind"));
    column->addWidget(cash_tile_label(name_, "tile-name"));
  }
  // The stretch takes the spare height, so prices sit at the same level in tiles of equal height
  // even when names wrap differently.
  column->addStretch(1);
  column->addWidget(cash_tile_label(foundation::format_amount(card.number("price"), currency), "tile-price"));
  if (mode == Mode::Tariff) {
    auto* state = new QHBoxLayout;
    state->setSpacing(8);
    state->addWidget(cash_tile_label(card.integer("show_in_flash") == 1 ? QStringLiteral("Visible dans ÉDITION REÇU")
                                                                        : QStringLiteral("Masqué dans ÉDITION REÇU"),
                                     "tile-meta"),
                     1);
    // Dimming alone does not say why a card is set apart: an inactive card says so in words.
    if (inactive) state->addWidget(new ui::Badge(QStringLiteral("Inactif"), QStringLiteral("neutral")), 0, Qt::AlignVCenter);
    column->addLayout(state);
  }
  // Leaving here keeps edit_ and delete_ null, so callers must test the two button getters before
  // use.
  if (!can_write) return;
  auto* actions = new QHBoxLayout;
  actions->setSpacing(6);
  edit_ = small_button(QStringLiteral("Modifier"), QStringLiteral("ghost"), QStringLiteral("pencil"));
  delete_ = small_button(QStringLiteral("Supprimer"), QStringLiteral("ghost"), QStringLiteral("trash-2"));
  connect(edit_, &QPushButton::clicked, this, &ServiceTile::edit_requested);
  connect(delete_, &QPushButton::clicked, this, &ServiceTile::delete_requested);
  actions->addWidget(edit_);
  actions->addWidget(delete_);
  actions->addStretch(1);
  column->addLayout(actions);
}

// The release counts only inside the tile, so dragging off it before letting go cancels the click.
// The base handler runs after the signal, so a slot must not delete the tile on the spot;
// deleteLater() fits.
void ServiceTile::mouseReleaseEvent(QMouseEvent* event) {
  if (mode_ == Mode::QuickSale && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
  QFrame::mouseReleaseEvent(event);
}

// Return is the main key and Enter the one on the keypad. A handled key stops here, so it does not
// also reach a parent such as a dialog with a default button; other keys go on to the base class.
void ServiceTile::keyPressEvent(QKeyEvent* event) {
  if (mode_ == Mode::QuickSale && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                                   event->key() == Qt::Key_Enter)) {
    emit clicked();
    return;
  }
  QFrame::keyPressEvent(event);
}

CartLineRow::CartLineRow(const CartLine& line, const QString& currency, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("cart-line"));
  ui::set_style_property(this, "kind", QStringLiteral("cart-line"));
  // The name on its own line with the remove button; the unit price, quantity and total below.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 8, 8);
  column->setSpacing(4);
  auto* top = new QHBoxLayout;
  top->addWidget(cash_tile_label(line.name, "tile-name"), 1);
  remove_ = small_button(QString(), QStringLiteral("ghost"), QStringLiteral("x"));
  remove_->setToolTip(QStringLiteral("Retirer du panier"));
  top->addWidget(remove_, 0, Qt::AlignTop);
  column->addLayout(top);
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->addWidget(cash_tile_label(foundation::format_amount(line.price, currency) + QStringLiteral(" / unité"), "tile-meta"), 1);
  minus_ = small_button(QString(), QStringLiteral("ghost"), QStringLiteral("minus"));
  minus_->setToolTip(QStringLiteral("Un de moins"));
  // At quantity 1 the minus button is off, so a line leaves the cart only through the remove
  // button; at 2 it is on and can bring the line down to 1.
  minus_->setEnabled(line.quantity > 1);
  auto* quantity = cash_tile_label(QString::number(line.quantity), "cart-quantity");
  quantity->setObjectName(QStringLiteral("cart-quantity"));
  quantity->setAlignment(Qt::AlignCenter);
  // A fixed minimum keeps the buttons in place when the quantity goes from 9 to 10.
  quantity->setMinimumWidth(28);
  plus_ = small_button(QString(), QStringLiteral("ghost"), QStringLiteral("plus"));
  plus_->setToolTip(QStringLiteral("Un de plus"));
  auto* total = cash_tile_label(foundation::format_amount(line.total(), currency), "tile-price");
  // An amount broken over two lines would be hard to read, so this label drops the wrapping that
  // cash_tile_label sets.
  total->setWordWrap(false);
  total->setMinimumWidth(96);
  total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The three signals do not say which line they concern: the receiver has to tie each row to its
  // line when it connects.
  connect(minus_, &QPushButton::clicked, this, &CartLineRow::decrease);
  connect(plus_, &QPushButton::clicked, this, &CartLineRow::increase);
  connect(remove_, &QPushButton::clicked, this, &CartLineRow::remove);
  row->addWidget(minus_);
  row->addWidget(quantity);
  row->addWidget(plus_);
  row->addWidget(total);
  column->addLayout(row);
}

TileGrid::TileGrid(ui::GridColumns columns, QWidget* parent) : QWidget(parent) {
  grid_ = new ui::ResponsiveGrid(columns, this, 12);
}

// The old tiles are deleted first, so pointers taken earlier from tiles() are dead after this
// call, and the grid's own tiles() must not be passed back in. An empty vector just clears the
// grid.
void TileGrid::set_tiles(const std::vector<QWidget*>& tiles) {
  grid_->clear_blocks();
  tiles_ = tiles;
  for (QWidget* t : tiles_) grid_->add(t);
}

}  // namespace korindala::documents
