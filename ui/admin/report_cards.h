#pragma once

#include <QFrame>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "admin/report_store.h"
#include "foundation/components/card.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace korindala::admin {

// A count as the screen shows it, digits grouped in the French way ("26 800").
QString count_text(int count);

// A figure of the official report card: a small upper-case label over a large value.
class FigureBox : public QFrame {
  Q_OBJECT
 public:
  FigureBox(const QString& label, QWidget* parent = nullptr);
  void set_value(int value);
  QString label() const;
  QString value() const;

 private:
  QLabel* label_;
  QLabel* value_;
};

// The age table of the official report card: one row per age group, the total in bold.
class AgeTable : public QFrame {
  Q_OBJECT
 public:
  explicit AgeTable(QWidget* parent = nullptr);
  void set_rows(const AgeRows& rows);
  // The texts of row `row` (0 is the header), for tests and accessibility.
  QStringList row_texts(int row) const;

 private:
  QGridLayout* grid_;
  std::vector<std::array<QLabel*, 4>> cells_;
};

// One row of a distribution card: the label, "count (percent %)" and a bar whose red-to-yellow
// fill is the count's share of the card's largest count.
class DistributionBar : public QWidget {
  Q_OBJECT
 public:
  DistributionBar(const DistributionRow& row, int largest, QWidget* parent = nullptr);
  QString label() const { return label_; }
  // "12 (33.3 %)"
  QString value_text() const { return value_; }
  double fill() const { return fill_; }  // 0…1
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  QString value_;
  double fill_ = 0;
};

// A card titled with an icon, listing up to 12 rows of a distribution, or "Aucune donnée".
class DistributionCard : public ui::Card {
  Q_OBJECT
 public:
  explicit DistributionCard(const Distribution& distribution, QWidget* parent = nullptr);
  QString title() const { return title_; }
  const std::vector<DistributionBar*>& bars() const { return bars_; }
  bool shows_empty() const { return bars_.empty(); }

 private:
  QString title_;
  std::vector<DistributionBar*> bars_;
};

// A large export button: a bold label over a small line.
class ExportButton : public QPushButton {
  Q_OBJECT
 public:
  ExportButton(const QString& label, const QString& detail, const QString& icon_name, QWidget* parent = nullptr);
  QString label() const { return label_; }

 private:
  QString label_;
};

}  // namespace korindala::admin
