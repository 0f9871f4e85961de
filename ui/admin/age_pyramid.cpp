/*
 * Draws a population pyramid by age group, men to the left and women to the right of a central
 * column of labels. New rows replace the old ones and request a repaint; each paint then works out
 * the layout afresh from the widget's size, font and counts, so no measurement can go stale. Bars
 * and their counts share that layout, and both sides use one scale, which makes their lengths
 * comparable.
 */
#include "admin/age_pyramid.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "admin/report_cards.h"
#include "foundation/look/theme.h"

namespace korindala::admin {
namespace {

namespace theme = ui::theme;

constexpr double kHeaderHeight = 26;
constexpr double kLabelPadding = 14;
constexpr double kCountGap = 6;
constexpr double kBarShare = 0.64;  // of a row's height
const QString kMenTitle = QStringLiteral("LAHY");
const QString kWomenTitle = QStringLiteral("VAVY");

QColor men_color() { return theme::color(theme::kRed); }
QColor women_color() { return theme::color(theme::kDarkYellow); }

}  // namespace

AgePyramid::AgePyramid(QWidget* parent) : QWidget(parent) {
  // The labels are set at once, so a pyramid still waiting for its figures already shows its age
  // groups.
  for (int i = 0; i < kAgeTableGroups; ++i) rows_[std::size_t(i)].label = age_groups()[i];
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setAccessibleName(QStringLiteral("Pyramide des âges"));
}

void AgePyramid::set_rows(const AgeRows& rows) {
  rows_ = rows;
  // The tooltip repeats the figures as text, one line per group in the order of the rows, so the
  // youngest comes first, unlike in the drawing.
  QStringList summary;
  for (const AgeRow& row : rows_)
    summary << QStringLiteral("%1 : %2 lahy, %3 vavy").arg(row.label, count_text(row.male), count_text(row.female));
  setToolTip(summary.join(QLatin1Char('\n')));
  update();
}

int AgePyramid::largest() const {
  // Starting at 1 keeps the division in bar_rect() valid when every count is zero.
  int most = 1;
  for (const AgeRow& row : rows_) most = std::max({most, row.male, row.female});
  return most;
}

// Hides QWidget::geometry() within this class. With a width of 420, a label column of 60 and 30
// kept for counts, the column runs from 180 to 240 and each side has 150 for its longest bar.
AgePyramid::Geometry AgePyramid::geometry() const {
  const QFontMetricsF fm(font());
  double label_width = 0;
  for (const AgeRow& row : rows_) label_width = std::max(label_width, fm.horizontalAdvance(row.label));
  label_width += 2 * kLabelPadding;
  // Room is measured for the largest count, so the number beyond the longest bar still fits inside
  // the widget.
  const double count_room = fm.horizontalAdvance(count_text(largest())) + kCountGap + 4;
  Geometry g;
  g.centre_left = (width() - label_width) / 2;
  g.centre_right = g.centre_left + label_width;
  g.half_width = std::max(8.0, g.centre_left - count_room);
  g.top = kHeaderHeight;
  g.row_height = std::max(12.0, (height() - kHeaderHeight) / kAgeTableGroups);
  // A row 20 high gets a bar of 12.8, centred with 3.6 above and below.
  g.bar_height = std::max(6.0, g.row_height * kBarShare);
  return g;
}

QRectF AgePyramid::bar_rect(int group, bool male) const {
  const AgeRow& row = rows_[std::size_t(group)];
  const int count = male ? row.male : row.female;
  // An empty rectangle stands for "no bar", and paintEvent() tests for it.
  if (count <= 0) return {};
  const Geometry g = geometry();
  // The eldest on top.
  const double y = g.top + (kAgeTableGroups - 1 - group) * g.row_height + (g.row_height - g.bar_height) / 2;
  // With 150 available and a largest count of 50, a count of 20 gives 60. A count of 1 against 300
  // would give 0.5 and is raised to 2, so a group with anyone in it stays visible.
  const double length = std::max(2.0, g.half_width * count / largest());
  // Men's bars end at the left axis and grow leftwards; women's start at the right axis.
  return male ? QRectF(g.centre_left - length, y, length, g.bar_height)
              : QRectF(g.centre_right, y, length, g.bar_height);
}

QSize AgePyramid::sizeHint() const { return {420, 250}; }
QSize AgePyramid::minimumSizeHint() const { return {260, 180}; }

void AgePyramid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Geometry g = geometry();
  const QColor ink = theme::color(theme::kInk);
  const QColor muted = theme::color(theme::kMuted);

  // Side titles with their colour keys.
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  const QFontMetricsF bold_fm(bold);
  const double key = 10;
  const double title_y = 4;
  p.setPen(Qt::NoPen);
  p.setBrush(men_color());
  p.drawRoundedRect(QRectF(g.centre_left - key, title_y + 4, key, key), 2, 2);
  p.setBrush(women_color());
  p.drawRoundedRect(QRectF(g.centre_right, title_y + 4, key, key), 2, 2);
  p.setPen(ink);
  p.drawText(QRectF(0, title_y, g.centre_left - key - 6, 18), Qt::AlignRight | Qt::AlignVCenter, kMenTitle);
  p.drawText(QRectF(g.centre_right + key + 6, title_y, width(), 18), Qt::AlignLeft | Qt::AlignVCenter, kWomenTitle);

  // The axis the bars grow from, on both sides of the labels.
  p.setPen(QPen(theme::color(theme::kLine), 1));
  const double bottom = g.top + kAgeTableGroups * g.row_height;
  p.drawLine(QPointF(g.centre_left, g.top), QPointF(g.centre_left, bottom));
  p.drawLine(QPointF(g.centre_right, g.top), QPointF(g.centre_right, bottom));

  // Back to the normal font, the one geometry() measured the labels and counts with.
  p.setFont(font());
  for (int group = 0; group < kAgeTableGroups; ++group) {
    const AgeRow& row = rows_[std::size_t(group)];
    const double row_top = g.top + (kAgeTableGroups - 1 - group) * g.row_height;
    p.setPen(ink);
    p.drawText(QRectF(g.centre_left, row_top, g.centre_right - g.centre_left, g.row_height), Qt::AlignCenter,
               row.label);
    for (const bool male : {true, false}) {
      const int count = male ? row.male : row.female;
      const QRectF bar = bar_rect(group, male);
      if (!bar.isEmpty()) {
        QPainterPath path;
        path.addRoundedRect(bar, 3, 3);
        p.fillPath(path, male ? men_color() : women_color());
      }
      // The count just beyond the bar's end (at the axis for an empty group).
      const double end = bar.isEmpty() ? (male ? g.centre_left : g.centre_right) : (male ? bar.left() : bar.right());
      p.setPen(count > 0 ? ink : muted);
      // The box ends or starts 6 pixels from the bar, and the alignment pushes the number towards
      // it.
      const QRectF text_box = male ? QRectF(0, row_top, end - kCountGap, g.row_height)
                                   : QRectF(end + kCountGap, row_top, width() - end - kCountGap, g.row_height);
      p.drawText(text_box, (male ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, count_text(count));
    }
  }
}

}  // namespace korindala::admin
