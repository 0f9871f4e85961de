/*
 * Lists the service cards matching the search text as tiles and passes edit and delete requests on
 * by card id. The constructor builds the widgets once and leaves the grid empty; refresh() then
 * draws tiles, empty notice and count from a single store query, so the three agree. The store is
 * held by reference and only read here, so it must outlive the tab. Only a change of search text
 * triggers refresh() from inside, so the owner has to call it after loading the store.
 */
#include "documents/cash_tariffs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/cash_tiles.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page_header.h"
#include "foundation/components/search_box.h"

namespace korindala::documents {

TariffsTab::TariffsTab(const CashStore& store, bool can_write, QWidget* parent)
    : QWidget(parent), store_(store), can_write_(can_write) {
  setObjectName(QStringLiteral("cash-tariffs"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* card = new ui::Card;
  // Without the write right new_ keeps its null default, and the section title below receives that
  // null as its action.
  if (can_write_) {
    new_ = new ui::Button(QStringLiteral("Nouveau service"), QStringLiteral("primary"), QStringLiteral("plus"));
    new_->setObjectName(QStringLiteral("cash-new-service"));
    connect(new_, &QPushButton::clicked, this, &TariffsTab::new_card);
  }
  card->body()->addWidget(new ui::SectionTitle(
      QStringLiteral("Personnalisation des tarifs"),
      QStringLiteral("Modifiez le nom et le prix des papiers administratifs ou ajoutez les autres services du Fokontany."),
      new_));
  auto* toolbar = new QHBoxLayout;
  search_ = new ui::SearchBox(QStringLiteral("Recherche instantanée par nom ou tarif…"));
  search_->setObjectName(QStringLiteral("cash-tariff-search"));
  count_ = new ui::Badge(QString(), QStringLiteral("red"));
  toolbar->addWidget(search_, 1);
  toolbar->addStretch(0);
  toolbar->addWidget(count_);
  card->body()->addLayout(toolbar);
  tiles_ = new TileGrid(ui::GridColumns::cards(4));
  tiles_->setObjectName(QStringLiteral("cash-tariff-tiles"));
  card->body()->addWidget(tiles_);
  empty_ = new ui::EmptyState(QStringLiteral("Aucun résultat."), QStringLiteral("Aucun tarif"));
  empty_->hide();
  card->body()->addWidget(empty_);
  card->body()->addStretch(1);
  column->addWidget(card);
  // textChanged also fires when code sets the text, so a search filled in by the program refreshes
  // the tiles too.
  connect(search_, &QLineEdit::textChanged, this, &TariffsTab::refresh);
}

void TariffsTab::refresh() {
  const std::vector<int> rows = store_.tariff_cards(search_->text());
  std::vector<QWidget*> tiles;
  for (const int r : rows) {
    // `r` is a position in cards(), not a card id, and holds only for the rows currently loaded.
    const foundation::Row card = store_.cards()[std::size_t(r)];
    auto* tile = new ServiceTile(card, ServiceTile::Mode::Tariff, can_write_, store_.currency());
    // The lambdas capture the id by value: `card` ends with this pass of the loop, and a row
    // position could point at another card after a reload.
    const qint64 id = card.integer("id");
    connect(tile, &ServiceTile::edit_requested, this, [this, id] { emit edit_card(id); });
    connect(tile, &ServiceTile::delete_requested, this, [this, id] { emit delete_card(id); });
    tiles.push_back(tile);
  }
  tiles_->set_tiles(tiles);
  empty_->setVisible(rows.empty());
  count_->set_text(QStringLiteral("%1 tarif(s)").arg(rows.size()));
}

}  // namespace korindala::documents
