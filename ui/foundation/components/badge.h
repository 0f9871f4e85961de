#pragma once

#include <QLabel>
#include <QString>

class QPainter;
class QRect;
class QFont;

namespace korindala::ui {

// Small upper-case pill; tones neutral (default), red, yellow, success, danger, warning, blue.
class Badge : public QLabel {
  Q_OBJECT
 public:
  explicit Badge(const QString& text = QString(), const QString& tone = QStringLiteral("neutral"),
                 QWidget* parent = nullptr);
  void set_text(const QString& text);
  void set_tone(const QString& tone);
  QString tone() const { return tone_; }

 private:
  QString tone_;
};

// The same pill painted by table delegates; returns the width it took. `rect` gives the left
// edge and the vertical centre.
int paint_badge(QPainter* painter, const QRect& rect, const QString& text, const QString& tone,
                const QFont& base_font);
int badge_width(const QString& text, const QFont& base_font);

}  // namespace korindala::ui
