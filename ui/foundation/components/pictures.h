#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace korindala::ui {

// The whole picture of a data URL; null when it cannot be decoded.
QImage image_from_data_url(const QString& data_url);
// A square picture of `size` pixels cut from the centre, decoded at reduced scale when the
// format allows; null when it cannot be decoded.
QImage thumbnail_from_data_url(const QString& data_url, int size);

// `image` scaled to `width` logical pixels with rounded corners of `radius`, drawn at
// `device_ratio` (photos in profiles and form previews).
QPixmap rounded_pixmap(const QImage& image, int width, qreal radius, qreal device_ratio = 2.0);
// A round yellow avatar holding the upper-cased first letter of `name` ("?" when empty).
QPixmap letter_avatar(const QString& name, int size, qreal device_ratio = 2.0);

}  // namespace korindala::ui
