#include "foundation/paper/paint_images.h"

#include <deque>
#include <mutex>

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
class ImageCache {
 public:
  QImage find(const PdfImage& image, QSize size) {
    std::lock_guard lock(mutex_);
    for (const Entry& e : entries_)
      if (e.bytes.constData() == image.data.constData() && e.bytes.size() == image.data.size() && e.size == size)
        return e.image;
    return QImage();
  }
  void add(const PdfImage& image, QSize size, const QImage& decoded) {
    std::lock_guard lock(mutex_);
    entries_.push_front({image.data, size, decoded});
    if (entries_.size() > kCapacity) entries_.pop_back();
  }

 private:
  static constexpr std::size_t kCapacity = 24;
  struct Entry {
    QByteArray bytes;
    QSize size;  // invalid: the full image
    QImage image;
  };
  std::mutex mutex_;
  std::deque<Entry> entries_;
};

ImageCache& cache() {
  static ImageCache images;
  return images;
}

}  // namespace

QImage decoded_image(const PdfImage& image) {
  if (QImage kept = cache().find(image, QSize()); !kept.isNull()) return kept;
  const QImage decoded = decode(image);
  if (!decoded.isNull()) cache().add(image, QSize(), decoded);
  return decoded;
}

QImage scaled_image(const PdfImage& image, QSize size) {
  if (size.isEmpty()) return QImage();
  if (QImage kept = cache().find(image, size); !kept.isNull()) return kept;
  const QImage full = decoded_image(image);
  if (full.isNull()) return full;
  const QImage premultiplied =
      full.hasAlphaChannel() ? full.convertToFormat(QImage::Format_ARGB32_Premultiplied) : full;
  const QImage scaled = premultiplied.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  cache().add(image, size, scaled);
  return scaled;
}

}  // namespace korindala::pdf
