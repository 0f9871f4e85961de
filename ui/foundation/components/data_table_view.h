#pragma once

// The inside of a DataTable: the view that routes clicks, keys and tooltips to row actions,
// and the delegate that paints cells, badges, avatars and action buttons. A table whose
// columns are wider than its frame shows a second, pinned view of the actions column at its
// right edge, so a row's buttons never scroll out of sight.

#include <QStyledItemDelegate>
#include <QTableView>

#include "foundation/components/table_model.h"

namespace korindala::ui {

class DataTable;

inline constexpr int kCellPadding = 12;
inline constexpr int kActionSize = 30;
inline constexpr int kActionGap = 6;
inline constexpr int kAvatarSize = 34;

class TableView : public QTableView {
 public:
  // `pinned`: the view of the actions column alone, over the right edge of the main view.
  TableView(DataTable* table, QWidget* parent, bool pinned);
  bool pinned() const { return pinned_; }
  // Where action `action` (its index in the table's actions: each has a fixed slot) stands
  // on view row `row`, in this view's viewport.
  QRect action_rect(int row, int action) const;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  // The row the keyboard acts on: the current one, else the first.
  int keyboard_row() const;
  // The index (in the table's actions) of the button under `pos`, or -1.
  int action_at(int row, const QPoint& pos) const;

  DataTable* table_;
  bool pinned_;
  int pressed_row_ = -1;
  int pressed_action_ = -1;
};

class TableDelegate : public QStyledItemDelegate {
 public:
  // `keyboard_view`: the view whose focus and current row the ring follows (the main one).
  TableDelegate(DataTable* table, TableView* view, const TableView* keyboard_view);
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  void paint_actions(QPainter* p, int row) const;
  void paint_cell(QPainter* p, const QRect& r, const TableCell& cell, const QFont& base, bool numeric) const;

  DataTable* table_;
  TableView* view_;
  const TableView* keyboard_view_;
};

// The width a cell's content takes, padding included (as the delegate paints it).
int cell_width(const TableCell& cell, const QFont& base);
int header_width(const QString& label, const QFont& base);

}  // namespace korindala::ui
