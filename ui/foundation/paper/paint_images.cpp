#include "foundation/paper/paint_images.h"

#include "foundation/paper/recent_cache.h"

namespace korindala::pdf {

namespace {

QImage decode(const PdfImage& image) {
  QImage out;
  const auto* bytes = reinterpret_cast<const uchar*>(image.data.constData());
  switch (image.samples) {
    case PdfImage::Samples::Jpeg:
      out = QImage::fromData(image.data, "JPEG");
      break;
    case PdfImage::Samples::Rgb:
      if (image.data.size() == qsizetype(image.width) * image.height * 3)
        out = QImage(bytes, image.width, image.height, image.width * 3, QImage::Format_RGB888).copy();
      break;
    case PdfImage::Samples::Grey:
      if (image.data.size() == qsizetype(image.width) * image.height)
        out = QImage(bytes, image.width, image.height, image.width, QImage::Format_Grayscale8).copy();
      break;
  }
  if (out.isNull() || !image.clear_white) return out;
  // The PDF's colour key: pure white shows what lies below, everything else covers it. The alpha
  // stays all or nothing, so a printer gets a plain mask rather than transparency.
  QImage keyed = out.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < keyed.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x)
      if ((row[x] & 0xFFFFFF) == 0xFFFFFF) row[x] = 0;
  }
  return keyed;
}

// The last images decoded, by the address of their bytes; each entry keeps its bytes alive, so
// an address is never reused while the entry lives.
struct DecodedImage {
  QByteArray bytes;
  QSize size;  // invalid: the full image
  QImage image;
};
RecentCache<DecodedImage, 24>& cache() {
  static RecentCache<DecodedImage, 24> images;
  return images;
}

QImage cached(const PdfImage& image, QSize size) {
  const std::optional<DecodedImage> kept = cache().find([&](const DecodedImage& e) {
    return e.bytes.constData() == image.data.constData() && e.bytes.size() == image.data.size() && e.size == size;
  });
  return kept ? kept->image : QImage();
}

}  // namespace

QImage decoded_image(const PdfImage& image) {
  if (QImage kept = cached(image, QSize()); !kept.isNull()) return kept;
  const QImage decoded = decode(image);
  if (!decoded.isNull()) cache().add({image.data, QSize(), decoded});
  return decoded;
}

QImage scaled_image(const PdfImage& image, QSize size) {
  if (size.isEmpty()) return QImage();
  if (QImage kept = cached(image, size); !kept.isNull()) return kept;
  const QImage full = decoded_image(image);
  if (full.isNull()) return full;
  const QImage premultiplied =
      full.hasAlphaChannel() ? full.convertToFormat(QImage::Format_ARGB32_Premultiplied) : full;
  const QImage scaled = premultiplied.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  cache().add({image.data, size, scaled});
  return scaled;
}

}  // namespace korindala::pdf
