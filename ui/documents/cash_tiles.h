#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

#include "documents/cash_cart.h"
#include "foundation/components/responsive_grid.h"
#include "foundation/core_client.h"

class QLabel;

namespace korindala::ui {
class Button;
}

namespace korindala::documents {

// One service card as a tile: on the quick-sale tab a click puts it in the cart; on the
// tariffs tab it shows its visibility and is dimmed when inactive. "Modifier" and "Supprimer"
// only for users who may write.
class ServiceTile : public QFrame {
  Q_OBJECT
 public:
  enum class Mode { QuickSale, Tariff };
  ServiceTile(const foundation::Row& card, Mode mode, bool can_write, const QString& currency,
              QWidget* parent = nullptr);

  qint64 card_id() const { return card_id_; }
  QString name() const { return name_; }
  ui::Button* edit_button() const { return edit_; }
  ui::Button* delete_button() const { return delete_; }

 signals:
  void clicked();
  void edit_requested();
  void delete_requested();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  qint64 card_id_;
  QString name_;
  Mode mode_;
  ui::Button* edit_ = nullptr;
  ui::Button* delete_ = nullptr;
};

// One cart line: name, "{price} / unité", minus, quantity, plus, line total and remove.
class CartLineRow : public QFrame {
  Q_OBJECT
 public:
  CartLineRow(const CartLine& line, const QString& currency, QWidget* parent = nullptr);
  ui::Button* minus_button() const { return minus_; }
  ui::Button* plus_button() const { return plus_; }
  ui::Button* remove_button() const { return remove_; }

 signals:
  void decrease();
  void increase();
  void remove();

 private:
  ui::Button* minus_;
  ui::Button* plus_;
  ui::Button* remove_;
};

// Tiles in a responsive grid of `columns`; replaced as a whole.
class TileGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TileGrid(ui::GridColumns columns, QWidget* parent = nullptr);
  // Deletes the tiles shown and shows `tiles` (taking them over).
  void set_tiles(const std::vector<QWidget*>& tiles);
  const std::vector<QWidget*>& tiles() const { return tiles_; }
  ui::ResponsiveGrid* grid() const { return grid_; }

 private:
  ui::ResponsiveGrid* grid_;
  std::vector<QWidget*> tiles_;
};

}  // namespace korindala::documents
