/*
 * Shows as much of a stored text as fits the label, measured again when the text or the size
 * changes.
 */
#include "foundation/components/elided_label.h"

#include <QResizeEvent>

namespace korindala::ui {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // Ignored keeps the text's width out of the layout; otherwise a long text would widen the label
  // instead of being cut.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::set_full_text(const QString& text) {
  full_ = text;
  refresh();
}

bool ElidedLabel::elided() const { return text() != full_; }

QSize ElidedLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  refresh();
}

void ElidedLabel::refresh() {
  const int room = contentsRect().width();
  // Without any width yet, the whole text is set.
  const QString shown = room > 0 ? fontMetrics().elidedText(full_, Qt::ElideRight, room) : full_;
  if (shown != text()) setText(shown);
  setToolTip(shown == full_ ? QString() : full_);
}

}  // namespace korindala::ui
