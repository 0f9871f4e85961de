/*
 * Draws and lays out the pieces of the reports page: figure boxes, the age table, distribution
 * cards with their bars, and the export buttons. The boxes and the table are built once with
 * placeholder text and refilled through their setters. A distribution card takes its data at
 * construction and passes one common maximum to its bars, so their lengths can be compared.
 * Colours and fonts come mostly from the style sheet through the kind property; only the bars are
 * painted by hand.
 */
#include "admin/report_cards.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "foundation/formatting.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"

namespace korindala::admin {
namespace {

namespace theme = ui::theme;
using ui::set_style_property;

QLabel* styled_label(const QString& text, const QString& kind) {
  auto* label = new QLabel(text);
  set_style_property(label, "kind", kind);
  return label;
}

// Height of a bar's track and the space between text and track, in pixels. The size hint and the
// painting both use them, so they stay in step.
constexpr int kBarTrack = 9;
constexpr int kBarGap = 5;

}  // namespace

QString count_text(int count) { return foundation::format_count(count); }

// The box shows 0 until set_value() is called.
FigureBox::FigureBox(const QString& label, QWidget* parent) : QFrame(parent) {
  set_style_property(this, "kind", QStringLiteral("report-box"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 10, 14, 10);
  layout->setSpacing(2);
  label_ = styled_label(label, QStringLiteral("stat-label"));
  value_ = styled_label(QStringLiteral("0"), QStringLiteral("report-box-value"));
  layout->addWidget(label_);
  layout->addWidget(value_);
}

void FigureBox::set_value(int value) { value_->setText(count_text(value)); }
QString FigureBox::label() const { return label_->text(); }
QString FigureBox::value() const { return value_->text(); }

// Row 0 holds the headings and rows 1 to kAgeTableGroups the age groups. cells_ is filled in the
// same order, so its index is the grid row. The labels are made once and only their texts change
// later.
AgeTable::AgeTable(QWidget* parent) : QFrame(parent) {
  set_style_property(this, "kind", QStringLiteral("age-table"));
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(0);
  const QStringList header = {QStringLiteral("TRANCHE D’ÂGE"), QStringLiteral("LAHY"), QStringLiteral("VAVY"),
                              QStringLiteral("TOTAL")};
  for (int row = 0; row <= kAgeTableGroups; ++row) {
    std::array<QLabel*, 4> cells{};
    for (int column = 0; column < 4; ++column) {
      const bool head = row == 0;
      auto* cell = styled_label(head ? header[column] : QString(),
                                head ? QStringLiteral("age-head")
                                     : column == 3 ? QStringLiteral("age-total") : QStringLiteral("age-cell"));
      // Even rows other than the heading are banded: rows 2 and 4, not 0, 1 or 3.
      set_style_property(cell, "band", row % 2 == 0 && !head ? QStringLiteral("true") : QStringLiteral("false"));
      cell->setAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
      grid_->addWidget(cell, row, column);
      cells[std::size_t(column)] = cell;
    }
    cells_.push_back(cells);
  }
  // The label column gets two parts of the width and each figure column one, so at 500 pixels the
  // split is about 200, 100, 100 and 100.
  grid_->setColumnStretch(0, 2);
  for (int column = 1; column < 4; ++column) grid_->setColumnStretch(column, 1);
}

void AgeTable::set_rows(const AgeRows& rows) {
  for (int i = 0; i < kAgeTableGroups; ++i) {
    const AgeRow& r = rows[std::size_t(i)];
    // The shift by one skips the heading row: group 0 goes to row 1. The total is shown as given,
    // not added up from the two other figures.
    const std::array<QLabel*, 4>& cells = cells_[std::size_t(i + 1)];
    cells[0]->setText(r.label);
    cells[1]->setText(count_text(r.male));
    cells[2]->setText(count_text(r.female));
    cells[3]->setText(count_text(r.total));
  }
}

// Row 0 gives the headings; group i is found at row i + 1.
QStringList AgeTable::row_texts(int row) const {
  QStringList out;
  for (QLabel* cell : cells_.at(std::size_t(row))) out << cell->text();
  return out;
}

// The fill is the share of the largest row, while the percentage in the text comes from the row
// itself. With a count of 30 and a largest of 120 the bar fills a quarter of the track. A largest
// of zero gives an empty bar and avoids the division.
DistributionBar::DistributionBar(const DistributionRow& row, int largest, QWidget* parent)
    : QWidget(parent),
      label_(row.label),
      value_(QStringLiteral("%1 (%2 %)").arg(count_text(row.count), row.percent_text())),
      fill_(largest > 0 ? std::clamp(double(row.count) / largest, 0.0, 1.0) : 0.0) {
  setToolTip(label_ + QStringLiteral(" : ") + value_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DistributionBar::sizeHint() const {
  // One line of text, the gap, the track and 4 spare pixels: a font 16 pixels high gives 16 + 5 +
  // 9 + 4 = 34.
  return {240, fontMetrics().height() + kBarGap + kBarTrack + 4};
}
QSize DistributionBar::minimumSizeHint() const { return {120, sizeHint().height()}; }

void DistributionBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics fm = fontMetrics();
  QFont bold = font();
  bold.setBold(true);
  // Measured in bold because the value is drawn in bold; the regular font would reserve too little
  // room. The label gets what is left minus 10 pixels: at width 240 with a value of 60, it is cut
  // with an ellipsis beyond 170.
  const int value_width = QFontMetrics(bold).horizontalAdvance(value_);
  const QRect text_row(0, 0, width(), fm.height());
  p.setPen(theme::color(theme::kInk));
  p.drawText(text_row.adjusted(0, 0, -value_width - 10, 0), Qt::AlignLeft | Qt::AlignVCenter,
             fm.elidedText(label_, Qt::ElideRight, width() - value_width - 10));
  p.setFont(bold);
  p.drawText(text_row, Qt::AlignRight | Qt::AlignVCenter, value_);

  const QRectF track(0, fm.height() + kBarGap, width(), kBarTrack);
  QPainterPath track_path;
  track_path.addRoundedRect(track, kBarTrack / 2.0, kBarTrack / 2.0);
  p.fillPath(track_path, QColor(0xff, 0xf1, 0xb8));
  if (fill_ > 0) {
    // The bar is at least as wide as it is high, so a tiny share still shows as a round dot: 1 %
    // of 240 is 2.4 pixels, raised to 9. A zero share draws nothing. The gradient spans the bar,
    // not the track, so even a short one runs from red to yellow.
    const QRectF bar(track.left(), track.top(), std::max(track.height(), track.width() * fill_), track.height());
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, theme::color(theme::kRed));
    gradient.setColorAt(1, theme::color(theme::kYellow));
    QPainterPath bar_path;
    bar_path.addRoundedRect(bar, kBarTrack / 2.0, kBarTrack / 2.0);
    p.fillPath(bar_path, gradient);
  }
}

DistributionCard::DistributionCard(const Distribution& distribution, QWidget* parent)
    : ui::Card(parent), title_(distribution.title) {
  setObjectName(QStringLiteral("distribution-card"));
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  auto* icon = new QLabel;
  icon->setPixmap(ui::icon_pixmap(distribution.icon, theme::color(theme::kRed), 20, 2.0));
  head->addWidget(icon);
  head->addWidget(styled_label(distribution.title, QStringLiteral("section-title")), 1);
  body()->addLayout(head);
  if (distribution.rows.empty()) {
    body()->addWidget(styled_label(QStringLiteral("Aucune donnée"), QStringLiteral("muted")));
  } else {
    // The maximum is taken once over all the rows and given to each bar, which puts the whole card
    // on one scale.
    const int largest = distribution.largest();
    for (const DistributionRow& row : distribution.rows) {
      auto* bar = new DistributionBar(row, largest);
      bars_.push_back(bar);
      body()->addWidget(bar);
    }
  }
  // Keeps the rows together at the top when the card is stretched to a greater height.
  body()->addStretch(1);
}

ExportButton::ExportButton(const QString& label, const QString& detail, const QString& icon_name, QWidget* parent)
    : QPushButton(parent), label_(label) {
  set_style_property(this, "kind", QStringLiteral("export-button"));
  setCursor(Qt::PointingHandCursor);
  // The visible texts are child labels and the button's own text stays empty, so a screen reader
  // needs the name set here.
  setAccessibleName(label);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(12);
  auto* icon = new QLabel;
  icon->setPixmap(ui::icon_pixmap(icon_name, theme::color(theme::kRed), 24, 2.0));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = styled_label(label, QStringLiteral("export-label"));
  auto* line = styled_label(detail, QStringLiteral("export-detail"));
  line->setWordWrap(true);
  texts->addWidget(title);
  texts->addWidget(line);
  layout->addWidget(icon, 0, Qt::AlignTop);
  layout->addLayout(texts, 1);
  // Without this the labels would receive the mouse events over them, and the button's hover and
  // press would depend on where the pointer is.
  for (QLabel* child : {icon, title, line}) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A push button works out its size hint from its own text and icon, both empty here, not from
  // the layout inside it. The minimum height keeps room for the two lines.
  setMinimumHeight(72);
}

}  // namespace korindala::admin
