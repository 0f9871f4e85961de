#pragma once

#include <QLayout>
#include <QList>

namespace korindala::ui {

// Lays its items out left to right and wraps them onto the next line when the width runs
// out (the library's cards, the editor's insert buttons). Its height follows its width.
class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override { return minimumSize(); }
  void setGeometry(const QRect& rect) override;

  // Items stretched so that each line is filled, with at least `min_width` per item (cards);
  // 0 keeps every item at its own width (buttons).
  void set_fill_width(int min_width) { fill_width_ = min_width; }

 private:
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int spacing_;
  int fill_width_ = 0;
};

}  // namespace korindala::ui
