/*
 * Draws the same upper-case pill in two ways: as a QLabel styled through its "kind" and "tone"
 * properties, and directly with a QPainter for table cells. The painted version shares its font
 * and width formula with badge_width(), so a measured cell fits what is drawn.
 */
#include "foundation/components/badge.h"

#include <QFontMetrics>
#include <QPainter>

#include "foundation/look/style.h"
#include "foundation/look/theme.h"

namespace korindala::ui {
namespace {

QFont badge_font(const QFont& base) {
  QFont f = base;
  f.setPixelSize(10);
  f.setWeight(QFont::ExtraBold);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
  return f;
}

}  // namespace

Badge::Badge(const QString& text, const QString& tone, QWidget* parent) : QLabel(parent) {
  set_style_property(this, "kind", QStringLiteral("badge"));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  set_tone(tone);
  set_text(text);
}

void Badge::set_text(const QString& text) { setText(text.toUpper()); }

void Badge::set_tone(const QString& tone) {
  tone_ = tone.isEmpty() ? QStringLiteral("neutral") : tone;
  // The style property is set with the stored tone, so an empty tone is styled as "neutral".
  set_style_property(this, "tone", tone_);
}

int badge_width(const QString& text, const QFont& base_font) {
  // Measured after upper-casing, since capitals are usually wider. The 20 extra pixels are the
  // side padding and must match paint_badge().
  return QFontMetrics(badge_font(base_font)).horizontalAdvance(text.toUpper()) + 20;
}

int paint_badge(QPainter* painter, const QRect& rect, const QString& text, const QString& tone,
                const QFont& base_font) {
  const theme::ToneColors colors = theme::badge_tone(tone);
  const QFont f = badge_font(base_font);
  const QString upper = text.toUpper();
  const int width = QFontMetrics(f).horizontalAdvance(upper) + 20;
  const int height = 22;
  // The half-pixel shift puts the 1-pixel border on whole pixels. For a cell with top 0 and height
  // 40, center().y() is 19, so the outline runs from 8.5 to 29.5 and the pill covers 8 to 30,
  // which is 22 pixels.
  const QRectF pill(rect.left() + 0.5, rect.center().y() - height / 2.0 + 0.5, width - 1, height - 1);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(QColor(colors.border), 1));
  painter->setBrush(QColor(colors.fill));
  painter->drawRoundedRect(pill, height / 2.0, height / 2.0);
  painter->setPen(QColor(colors.text));
  painter->setFont(f);
  painter->drawText(pill, Qt::AlignCenter, upper);
  painter->restore();
  return width;
}

}  // namespace korindala::ui
