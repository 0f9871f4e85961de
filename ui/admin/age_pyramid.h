#pragma once

#include <QWidget>

#include "admin/report_store.h"

namespace korindala::admin {

// The population pyramid of the five age groups: the eldest on top, men ("Lahy") to the left
// and women ("Vavy") to the right of the group labels, each bar with its count, both sides on
// one scale. It draws the same age rows as the age table.
class AgePyramid : public QWidget {
  Q_OBJECT
 public:
  explicit AgePyramid(QWidget* parent = nullptr);

  void set_rows(const AgeRows& rows);
  const AgeRows& rows() const { return rows_; }

  // Where the bar of group `group` (0 = "0 - 5 ans") is drawn, for one side; empty for a zero
  // count. Widget coordinates.
  QRectF bar_rect(int group, bool male) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Geometry {
    double centre_left = 0;   // the label column
    double centre_right = 0;
    double half_width = 0;    // room for one side's longest bar
    double top = 0;           // first row
    double row_height = 0;
    double bar_height = 0;
  };
  Geometry geometry() const;
  int largest() const;

  AgeRows rows_;
};

}  // namespace korindala::admin
