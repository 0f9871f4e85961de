#include "census/photo_thumbnails.h"

#include <QBuffer>
#include <QImageReader>

#include "foundation/core_client.h"

namespace korindala::census {

QByteArray data_url_bytes(const QString& data_url) {
  if (!data_url.startsWith(QLatin1String("data:"))) return {};
  const qsizetype comma = data_url.indexOf(QLatin1Char(','));
  if (comma < 0) return {};
  const QStringView header = QStringView(data_url).mid(5, comma - 5);
  const QStringView payload = QStringView(data_url).mid(comma + 1);
  if (header.endsWith(QLatin1String(";base64"))) return QByteArray::fromBase64(payload.toLatin1());
  return QByteArray::fromPercentEncoding(payload.toUtf8());
}

QImage image_from_data_url(const QString& data_url) {
  QImage image;
  image.loadFromData(data_url_bytes(data_url));
  return image;
}

QImage thumbnail_from_data_url(const QString& data_url, int size) {
  QByteArray bytes = data_url_bytes(data_url);
  if (bytes.isEmpty() || size <= 0) return {};
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (full.isValid() && !full.isEmpty() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
    // Shorter side to `size`: JPEG decodes at a fraction of the cost this way.
    reader.setScaledSize(full.scaled(size, size, Qt::KeepAspectRatioByExpanding));
  }
  QImage image = reader.read();
  if (image.isNull()) return {};
  if (image.width() != size && image.height() != size)
    image = image.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  const int x = (image.width() - size) / 2, y = (image.height() - size) / 2;
  return image.copy(qMax(0, x), qMax(0, y), size, size);
}

PhotoThumbnails::PhotoThumbnails(int capacity, int pixel_size, Loader loader)
    : cache_(qMax(1, capacity)), size_(pixel_size), loader_(std::move(loader)) {
  if (!loader_) loader_ = [](qint64 id) { return read_resident_photo(id); };
}

QPixmap PhotoThumbnails::thumbnail(qint64 resident_id) {
  if (const QPixmap* hit = cache_.object(resident_id)) return *hit;
  ++loads_;
  QString photo;
  try {
    photo = loader_(resident_id);
  } catch (const foundation::CoreError&) {
    return {};  // the letter avatar this time; tried again at the next paint
  }
  const QPixmap pixmap = QPixmap::fromImage(thumbnail_from_data_url(photo, size_));
  cache_.insert(resident_id, new QPixmap(pixmap), 1);
  return pixmap;
}

QString read_resident_photo(qint64 resident_id) {
  return foundation::CoreClient()
      .query_rows("SELECT photo FROM residents WHERE id=?", {resident_id})
      .first()
      .text("photo");
}

}  // namespace korindala::census
