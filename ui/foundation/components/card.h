#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>

class QVBoxLayout;
class QLabel;

namespace korindala::ui {

class CardShadow;

// A framed white section with rounded corners and a soft shadow under it. The face fills the
// widget, so its edges line up with the banners and buttons laid out beside it; the shadow is
// a sibling painted behind it, outside the layout (a stylesheet shadow would need a graphics
// effect, which re-renders whole tables).
class Card : public QFrame {
  Q_OBJECT
 public:
  explicit Card(QWidget* parent = nullptr);
  ~Card() override;
  // Where the card's content goes.
  QVBoxLayout* body() const { return body_; }
  void set_padding(int padding);
  // A coloured band along the top edge (stat cards); invalid colour for none.
  void set_accent(const QColor& color, int thickness);
  // The 1 px line around the face (the theme's gold unless set; a danger zone is pink).
  void set_border(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void place_shadow();

  QVBoxLayout* body_;
  QPointer<CardShadow> shadow_;
  int padding_ = 20;
  QColor accent_;
  QColor border_{0xea, 0xd8, 0xa4, 220};
  int accent_thickness_ = 0;
};

// A card with an icon in a white square, an upper-case label, a large value and an optional
// hint. Tone red (default), yellow, green, blue, orange or neutral colours the icon and a
// 5 px top border (neutral: none); the value takes a readable shade of it.
class StatCard : public Card {
  Q_OBJECT
 public:
  StatCard(const QString& label, const QString& value, const QString& icon_name,
           const QString& tone = QStringLiteral("red"), const QString& hint = QString(),
           QWidget* parent = nullptr);
  void set_value(const QString& value);
  void set_hint(const QString& hint);
  QString value() const;
  QString tone() const { return tone_; }

 private:
  QString tone_;
  QLabel* value_;
  QLabel* hint_;
};

}  // namespace korindala::ui
