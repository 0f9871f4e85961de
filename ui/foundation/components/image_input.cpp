/*
 * Keeps a data URL as the control's value and shows a thumbnail decoded from it. The constructor
 * lays out the button and a hidden preview; set_value() stores, redraws and then notifies, so a
 * listener that reads value() gets the new text.
 */
#include "foundation/components/image_input.h"

#include <QHBoxLayout>
#include <QLabel>

#include "foundation/components/button.h"
#include "foundation/components/pictures.h"

namespace korindala::ui {

ImageInput::ImageInput(int preview_size, QWidget* parent) : ValueInput(parent), preview_size_(preview_size) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  button_ = new Button(QStringLiteral("Choisir"), QStringLiteral("secondary"), QStringLiteral("camera"));
  button_->setObjectName(QStringLiteral("photo-button"));
  preview_ = new QLabel;
  preview_->setObjectName(QStringLiteral("photo-preview"));
  preview_->setFixedSize(preview_size, preview_size);
  preview_->hide();
  row->addWidget(button_, 0, Qt::AlignVCenter);
  row->addWidget(preview_, 0, Qt::AlignVCenter);
  row->addStretch(1);
  setFocusProxy(button_);
}

void ImageInput::set_value(const QString& data_url) {
  // Compared before value_ is overwritten; setting the same URL again redraws without a signal.
  const bool changed = data_url != value_;
  value_ = data_url;
  constexpr qreal kRatio = 2.0;
  // Twice the shown size: a 64 px preview asks for 128.
  const QImage image = thumbnail_from_data_url(value_, int(preview_size_ * kRatio));
  preview_->setVisible(!image.isNull());
  if (!image.isNull()) preview_->setPixmap(rounded_pixmap(image, preview_size_, preview_size_ * 0.1875, kRatio));
  if (changed) emit value_changed();
}

}  // namespace korindala::ui
