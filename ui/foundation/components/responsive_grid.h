#pragma once

#include <QLayout>
#include <QList>
#include <vector>

namespace korindala::ui {

enum class WidthClass;

// How many columns a grid may use in each window-width class.
struct GridColumns {
  int wide = 1;    // above 1280 px
  int large = 1;   // up to 1280
  int medium = 1;  // up to 980
  int narrow = 1;  // up to 700
  int at(WidthClass width) const;

  // Cards: `n` in a row, two up to 1280 px when there are four or more, one on narrow windows.
  static GridColumns cards(int n);
  // Panels side by side, one above the other up to 980 px.
  static GridColumns panels(int n = 2);
  // Side by side, stacked only on narrow windows.
  static GridColumns pairs(int n = 2);
  // At most `n` at every width: the blocks' minimum widths alone decide.
  static GridColumns up_to(int n);
};

// The one responsive grid of the interface: blocks (cards, panels, tiles) in rows, as many
// side by side as the window-width class allows and as their minimum widths fit in the
// grid's own width, so a block stacks under its neighbour whenever they would not fit rather
// than pushing the page wider than the window. Side by side, blocks share the width in
// proportion to their stretch, and the blocks of a row share its height. Its minimum width is
// that of its widest block, its height follows its width.
class ResponsiveGrid : public QLayout {
 public:
  explicit ResponsiveGrid(GridColumns columns, QWidget* parent = nullptr, int spacing = 16);
  ~ResponsiveGrid() override;

  // A block; `stretch` is its share of a row's width (the first row's shares set the columns);
  // 0 keeps its preferred width side by side (a photo beside its cards).
  void add(QWidget* block, int stretch = 1);
  // Removes every block, deleting it later (a list shown afresh as a whole).
  void clear_blocks();
  void set_columns(GridColumns columns);
  // No block is ever given less than this width: fewer columns instead.
  void set_min_block_width(int width);
  // Columns of the last arrangement.
  int column_count() const { return shown_columns_; }

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  void setSpacing(int spacing) override;
  int spacing() const override { return spacing_; }
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;
  void invalidate() override;

 private:
  struct Block {
    QLayoutItem* item;
    int stretch;
  };
  std::vector<const Block*> shown() const;
  int allowed_columns() const;
  int columns_for(const std::vector<const Block*>& blocks, int width) const;
  std::vector<int> column_widths(const std::vector<const Block*>& blocks, int columns, int width) const;
  int min_width(const Block& block) const;
  int natural_width(const Block& block) const;
  int arrange(const QRect& rect, bool apply) const;

  std::vector<Block> items_;
  GridColumns columns_;
  int spacing_;
  int min_block_width_ = 0;
  mutable int shown_columns_ = 1;
  mutable int cached_width_ = -1;
  mutable int cached_height_ = 0;
};

}  // namespace korindala::ui
