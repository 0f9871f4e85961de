/*
 * Places widgets in rows of equal column count and works out how high the whole must be for a
 * given width. A size query or setGeometry() goes through shown(), which drops empty items, then
 * columns_for() picks a column count, column_widths() splits the width and arrange() measures the
 * rows. heightForWidth() and setGeometry() share arrange(), so the height promised and the height
 * used come from the same arithmetic. heightForWidth() caches its last answer, so a change to
 * blocks, columns, spacing or minimum width has to pass through invalidate().
 */
#include "foundation/components/responsive_grid.h"

#include <QWidget>
#include <algorithm>

#include "foundation/look/responsive.h"

namespace korindala::ui {

int GridColumns::at(WidthClass width) const {
  switch (width) {
    case WidthClass::Wide:
      return wide;
    case WidthClass::Large:
      return large;
    case WidthClass::Medium:
      return medium;
    case WidthClass::Narrow:
      return narrow;
  }
  // Reached by a value that none of the cases names; one column keeps the grid usable.
  return 1;
}

GridColumns GridColumns::cards(int n) {
  return {grid_columns(n, WidthClass::Wide), grid_columns(n, WidthClass::Large), grid_columns(n, WidthClass::Medium),
          grid_columns(n, WidthClass::Narrow)};
}

GridColumns GridColumns::panels(int n) { return {n, n, 1, 1}; }
GridColumns GridColumns::pairs(int n) { return {n, n, n, 1}; }
GridColumns GridColumns::up_to(int n) { return {n, n, n, n}; }

ResponsiveGrid::ResponsiveGrid(GridColumns columns, QWidget* parent, int spacing)
    : QLayout(parent), columns_(columns), spacing_(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

// Deleting an item frees the layout's wrapper, not the widget inside it, which belongs to its
// parent widget.
ResponsiveGrid::~ResponsiveGrid() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void ResponsiveGrid::add(QWidget* block, int stretch) {
  addWidget(block);
  // addWidget() has just called addItem(), which appended the block with stretch 1, so back() is
  // this block. A negative stretch becomes 0.
  items_.back().stretch = std::max(0, stretch);
}

void ResponsiveGrid::clear_blocks() {
  while (QLayoutItem* item = takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // deleteLater() waits for the event loop, so the widget is hidden now to keep it from
      // staying on screen until then.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
}

void ResponsiveGrid::set_columns(GridColumns columns) {
  columns_ = columns;
  invalidate();
}

void ResponsiveGrid::set_min_block_width(int width) {
  min_block_width_ = width;
  invalidate();
}

void ResponsiveGrid::addItem(QLayoutItem* item) {
  items_.push_back({item, 1});
  invalidate();
}

QLayoutItem* ResponsiveGrid::itemAt(int index) const {
  return index >= 0 && index < count() ? items_[std::size_t(index)].item : nullptr;
}

// The caller becomes the owner of the item. Later blocks move down one index, which is why the
// loops that empty the grid keep taking index 0.
QLayoutItem* ResponsiveGrid::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = items_[std::size_t(index)].item;
  items_.erase(items_.begin() + index);
  invalidate();
  return item;
}

void ResponsiveGrid::setSpacing(int spacing) {
  spacing_ = spacing;
  invalidate();
}

Qt::Orientations ResponsiveGrid::expandingDirections() const {
  Qt::Orientations out;
  for (const Block& b : items_) out |= b.item->expandingDirections();
  return out;
}

void ResponsiveGrid::invalidate() {
  // heightForWidth() builds positive keys for widths of 0 or more, so -1 matches none of them and
  // forces a new measurement.
  cached_width_ = -1;
  QLayout::invalidate();
}

// The pointers refer to elements of items_, so they hold only until a block is added or taken. A
// hidden widget normally makes its item empty: it leaves no gap and the blocks after it move up.
std::vector<const ResponsiveGrid::Block*> ResponsiveGrid::shown() const {
  std::vector<const Block*> out;
  for (const Block& b : items_)
    if (!b.item->isEmpty()) out.push_back(&b);
  return out;
}

int ResponsiveGrid::allowed_columns() const {
  const QWidget* host = parentWidget();
  // The class comes from the whole window's width, not the grid's own. The floor of 1 matters
  // because callers divide by the column count.
  return std::max(1, columns_.at(width_class_for(host ? host->window()->width() : 0)));
}

int ResponsiveGrid::min_width(const Block& block) const {
  return std::max(block.item->minimumSize().width(), min_block_width_);
}

int ResponsiveGrid::natural_width(const Block& block) const {
  return std::max(block.item->sizeHint().width(), min_width(block));
}

// Needs 1 <= columns <= blocks.size(), since it reads the first `columns` blocks. With width 1000,
// spacing 16 and stretches 0, 2, 1, the room is 968; a first block preferring 300 leaves 668,
// giving widths 300, 445 and 223.
std::vector<int> ResponsiveGrid::column_widths(const std::vector<const Block*>& blocks, int columns, int width) const {
  // Blocks of no stretch keep their preferred width; the first row's stretches share the room
  // left between them and the gaps.
  qint64 room = std::max(0, width - (columns - 1) * spacing_);
  std::vector<int> widths(std::size_t(columns), 0);
  std::vector<int> stretches(std::size_t(columns), 1);
  qint64 total = 0;
  for (int c = 0; c < columns; ++c) total += stretches[std::size_t(c)] = blocks[std::size_t(c)]->stretch;
  if (total == 0 || columns == 1) {
    // Nothing stretches (or alone on its row): even shares.
    std::fill(stretches.begin(), stretches.end(), 1);
    total = columns;
  }
  for (int c = 0; c < columns; ++c)
    if (stretches[std::size_t(c)] == 0) {
      widths[std::size_t(c)] = natural_width(*blocks[std::size_t(c)]);
      room -= widths[std::size_t(c)];
    }
  // The fixed columns can use more than the width; the stretching ones then get 0, which
  // columns_for() rejects if a block there needs more.
  room = std::max<qint64>(0, room);
  qint64 reached = 0;
  int edge = 0;
  for (int c = 0; c < columns; ++c) {
    const int stretch = stretches[std::size_t(c)];
    if (stretch == 0) continue;
    reached += stretch;
    // Rounding the running total rather than each share loses no pixel: 968 over three equal
    // columns gives edges 322, 645, 968 and widths 322, 323, 323. The product is 64-bit.
    const int next = int(room * reached / total);
    widths[std::size_t(c)] = next - edge;
    edge = next;
  }
  return widths;
}

int ResponsiveGrid::columns_for(const std::vector<const Block*>& blocks, int width) const {
  int columns = std::max(1, std::min(allowed_columns(), int(blocks.size())));
  // Tries fewer columns until the blocks of all rows fit, not just those of the first row that set
  // the widths. One column is accepted untested, so a block may still be wider than the grid.
  for (; columns > 1; --columns) {
    const std::vector<int> widths = column_widths(blocks, columns, width);
    bool fits = true;
    for (std::size_t i = 0; i < blocks.size() && fits; ++i)
      fits = min_width(*blocks[i]) <= widths[i % std::size_t(columns)];
    if (fits) break;
  }
  return columns;
}

// With `apply` false it only measures and moves nothing; the result includes the margins either
// way.
int ResponsiveGrid::arrange(const QRect& rect, bool apply) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.marginsRemoved(m);
  const std::vector<const Block*> blocks = shown();
  if (blocks.empty()) return m.top() + m.bottom();
  const int columns = columns_for(blocks, area.width());
  const std::vector<int> widths = column_widths(blocks, columns, area.width());
  // Rounds up, so 5 blocks in 2 columns make 3 rows.
  const std::size_t rows = (blocks.size() + std::size_t(columns) - 1) / std::size_t(columns);
  std::vector<int> heights(rows, 0);
  // Starting at 1 keeps the total weight above zero and lets a row of stretch-0 blocks take part
  // in spare height.
  std::vector<int> weights(rows, 1);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const QLayoutItem* item = blocks[i]->item;
    const int width = widths[i % std::size_t(columns)];
    const int height = item->hasHeightForWidth() ? item->heightForWidth(width)
                                                 : std::max(item->sizeHint().height(), item->minimumSize().height());
    const std::size_t row = i / std::size_t(columns);
    heights[row] = std::max(heights[row], height);
    weights[row] = std::max(weights[row], blocks[i]->stretch);
  }
  int used = int(rows - 1) * spacing_;
  for (const int h : heights) used += h;
  if (!apply) return used + m.top() + m.bottom();

  shown_columns_ = columns;
  // Height to spare (a grid given a stretch) goes to the rows in proportion to their stretch.
  const int extra = area.height() - used;
  // Uses the same running-total split as the widths: 100 spare pixels over weights 1 and 2 add 33
  // and 67. If the rectangle is too short, the rows keep the height they need.
  if (extra > 0) {
    qint64 total = 0;
    for (const int w : weights) total += w;
    qint64 reached = 0;
    int given = 0;
    for (std::size_t r = 0; r < rows; ++r) {
      reached += weights[r];
      const int next = int(extra * reached / total);
      heights[r] += next - given;
      given = next;
    }
  }
  int y = area.y();
  for (std::size_t r = 0; r < rows; ++r) {
    int x = area.x();
    for (std::size_t c = 0; c < std::size_t(columns); ++c) {
      const std::size_t i = r * std::size_t(columns) + c;
      // The last row may be short; its blocks keep their column widths and the remaining cells
      // stay blank.
      if (i >= blocks.size()) break;
      blocks[i]->item->setGeometry(QRect(x, y, widths[c], heights[r]));
      x += widths[c] + spacing_;
    }
    y += heights[r] + spacing_;
  }
  return used + m.top() + m.bottom();
}

int ResponsiveGrid::heightForWidth(int width) const {
  // Keyed on the window's class too: a class change may change the columns at the same width.
  const int key = width * 8 + allowed_columns();
  if (key != cached_width_) {
    cached_height_ = arrange(QRect(0, 0, width, 0), false);
    cached_width_ = key;
  }
  return cached_height_;
}

QSize ResponsiveGrid::minimumSize() const {
  QSize size(0, 0);
  for (const Block* b : shown()) {
    size.setWidth(std::max(size.width(), min_width(*b)));
    // A block whose height follows its width has no single minimum height, so it is left out here
    // and counted by heightForWidth().
    if (!b->item->hasHeightForWidth()) size.setHeight(std::max(size.height(), b->item->minimumSize().height()));
  }
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize ResponsiveGrid::sizeHint() const {
  const std::vector<const Block*> blocks = shown();
  const int columns = std::max(1, std::min(allowed_columns(), int(blocks.size())));
  int width = 0;
  // Takes the widest row at the full allowed column count: preferred widths 300, 200 and 400 in
  // two columns with spacing 16 give rows of 516 and 400, hence 516.
  for (std::size_t first = 0; first < blocks.size(); first += std::size_t(columns)) {
    int row = 0;
    for (std::size_t i = first; i < std::min(blocks.size(), first + std::size_t(columns)); ++i)
      row += std::max(blocks[i]->item->sizeHint().width(), min_width(*blocks[i])) + (i > first ? spacing_ : 0);
    width = std::max(width, row);
  }
  const QMargins m = contentsMargins();
  width = std::max(width + m.left() + m.right(), minimumSize().width());
  return {width, heightForWidth(width)};
}

void ResponsiveGrid::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

}  // namespace korindala::ui
