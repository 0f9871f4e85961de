/*
 * Places items line by line, either at their own size or in equal columns when a minimum width is
 * set. One routine both measures and places, so the height reported for a width is the height that
 * the placement uses.
 */
#include "foundation/components/flow_layout.h"

#include <QWidget>

namespace korindala::ui {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), spacing_(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items but not their widgets. takeAt gives null once the list is empty, which
// ends the loop.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

// Room for the widest and the tallest item, not for all of them: the other lines count only
// through heightForWidth.
QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  if (fill_width_ > 0) size.setWidth(qMax(size.width(), fill_width_));
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

// Returns the full height, margins included; with `apply` false no item is moved.
int FlowLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  int y = area.y();
  if (fill_width_ > 0) {
    // Equal columns, as many as fit at the minimum width; the items of a line share its height.
    const int columns = qMax(1, (area.width() + spacing_) / (fill_width_ + spacing_));
    // With 500 px, a minimum of 150 and spacing 8, 508 / 158 gives 3 columns, each (500 - 16) / 3
    // = 161 px wide.
    const int width = (area.width() - (columns - 1) * spacing_) / columns;
    for (int first = 0; first < items_.size(); first += columns) {
      const int last = qMin(int(items_.size()), first + columns);
      int line_height = 0;
      for (int i = first; i < last; ++i) {
        const QLayoutItem* item = items_.at(i);
        line_height = qMax(line_height, item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height());
      }
      if (apply) {
        for (int i = first; i < last; ++i)
          items_.at(i)->setGeometry(QRect(area.x() + (i - first) * (width + spacing_), y, width, line_height));
      }
      // Spacing goes between lines only, not after the last.
      y += line_height + (last < items_.size() ? spacing_ : 0);
    }
    return y - rect.y() + contentsMargins().bottom();
  }
  int x = area.x();
  int line_height = 0;
  for (QLayoutItem* item : items_) {
    const QSize hint = item->sizeHint();
    // right() is the last pixel inside, hence the + 1: an item that ends exactly at the edge still
    // fits. The height test keeps an item wider than the whole area on its line instead of leaving
    // an empty line above it.
    if (x + hint.width() > area.right() + 1 && line_height > 0) {
      x = area.x();
      y += line_height + spacing_;
      line_height = 0;
    }
    if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
    x += hint.width() + spacing_;
    line_height = qMax(line_height, hint.height());
  }
  return y + line_height - rect.y() + contentsMargins().bottom();
}

}  // namespace korindala::ui
