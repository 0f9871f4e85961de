/*
 * Decodes pictures held in data URLs and draws the pixmaps shown for people and records. The
 * decoding functions return a null image on failure, and rounded_pixmap turns a null image into a
 * null pixmap, so their results can be chained without a check between. The drawing functions take
 * sizes in logical pixels and multiply them by the device ratio.
 */
#include "foundation/components/pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include "foundation/data_url.h"
#include "foundation/look/theme.h"

namespace korindala::ui {

QImage image_from_data_url(const QString& data_url) {
  QImage image;
  image.loadFromData(foundation::data_url_bytes(data_url));
  return image;
}

QImage thumbnail_from_data_url(const QString& data_url, int size) {
  QByteArray bytes = foundation::data_url_bytes(data_url);
  if (bytes.isEmpty() || size <= 0) return {};
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Applies the orientation stored in the file. A quarter turn swaps the sides, but the shorter
  // one still measures `size`, so the square cut below is unaffected.
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (full.isValid() && !full.isEmpty() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
    // Shorter side to `size`: JPEG decodes at a fraction of the cost this way.
    reader.setScaledSize(full.scaled(size, size, Qt::KeepAspectRatioByExpanding));
  }
  QImage image = reader.read();
  if (image.isNull()) return {};
  // Reached when the reader could not scale while decoding: neither side matches yet, so the
  // shorter one is brought to `size` here.
  if (image.width() != size && image.height() != size)
    image = image.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  const int x = (image.width() - size) / 2, y = (image.height() - size) / 2;
  return image.copy(qMax(0, x), qMax(0, y), size, size);
}

QPixmap rounded_pixmap(const QImage& image, int width, qreal radius, qreal ratio) {
  if (image.isNull() || width <= 0) return {};
  const QImage scaled = image.width() == int(width * ratio)
                            ? image
                            : image.scaledToWidth(int(width * ratio), Qt::SmoothTransformation);
  QPixmap out(scaled.size());
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  // The ratio is set on the pixmap only after painting, so this painter works in device pixels and
  // the radius has to be multiplied: 12 at ratio 2 gives 24.
  clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(scaled.size())), radius * ratio, radius * ratio);
  p.setClipPath(clip);
  p.drawImage(0, 0, scaled);
  p.end();
  out.setDevicePixelRatio(ratio);
  return out;
}

QPixmap letter_avatar(const QString& name, int size, qreal ratio) {
  QPixmap out(int(size * ratio), int(size * ratio));
  out.fill(Qt::transparent);
  // Set before the painter starts, so everything below is drawn in logical coordinates, unlike in
  // rounded_pixmap.
  out.setDevicePixelRatio(ratio);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(theme::color(theme::kYellow));
  p.drawEllipse(QRectF(0, 0, size, size));
  QFont f = p.font();
  f.setPixelSize(size * 2 / 5);
  f.setWeight(QFont::Black);
  p.setFont(f);
  p.setPen(theme::color(theme::kDeepRed));
  // A name made only of spaces counts as empty and gives "?".
  const QString letter = name.trimmed().isEmpty() ? QStringLiteral("?") : name.trimmed().left(1).toUpper();
  p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, letter);
  return out;
}

}  // namespace korindala::ui
