#pragma once

#include <QWidget>

#include "documents/cash_store.h"

namespace korindala::ui {
class Badge;
class Button;
class EmptyState;
class SearchBox;
}  // namespace korindala::ui

namespace korindala::documents {

class TileGrid;

// "Tarifs des services": every card, active or not (inactive ones dimmed), with its search,
// its count and, for users who may write, "Nouveau service", edit and delete.
class TariffsTab : public QWidget {
  Q_OBJECT
 public:
  TariffsTab(const CashStore& store, bool can_write, QWidget* parent = nullptr);

  // After a load or a search.
  void refresh();

  ui::SearchBox* search_box() const { return search_; }
  ui::Badge* count_badge() const { return count_; }
  TileGrid* tiles() const { return tiles_; }
  // Null for a user who may not write.
  ui::Button* new_button() const { return new_; }

 signals:
  void new_card();
  void edit_card(qint64 id);
  void delete_card(qint64 id);

 private:
  const CashStore& store_;
  bool can_write_;
  ui::SearchBox* search_;
  ui::Badge* count_;
  TileGrid* tiles_;
  ui::EmptyState* empty_;
  ui::Button* new_ = nullptr;
};

}  // namespace korindala::documents
