#include "foundation/paper/pdf_image.h"

#include "foundation/data_url.h"
#include "foundation/paper/recent_cache.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <utility>

namespace korindala::pdf {

namespace {

// Papers show images at most 34 mm wide: 800 pixels is still 600 dpi. A photographed stamp of
// several megapixels would otherwise make every paper slow to write and heavy to send.
constexpr int kLargestSide = 800;

// Never enlarges: 4000 × 3000 becomes 800 × 600, and 300 × 200 is returned as it is. A null image
// also passes through unchanged, so a caller that may hold one checks afterwards.
QImage within_largest_side(const QImage& image) {
  if (std::max(image.width(), image.height()) <= kLargestSide) return image;
  return image.scaled(kLargestSide, kLargestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// QImage pads its rows to a multiple of four bytes, so they are copied one by one: at 101 RGB
// pixels, 303 bytes are taken from a 304-byte row. The image must already be in a format of
// `bytes_per_pixel` bytes.
QByteArray packed_rows(const QImage& image, int bytes_per_pixel) {
  const qsizetype row_bytes = static_cast<qsizetype>(image.width()) * bytes_per_pixel;
  QByteArray out(row_bytes * image.height(), Qt::Uninitialized);
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(out.data() + row_bytes * y, image.constScanLine(y), static_cast<std::size_t>(row_bytes));
  return out;
}

std::optional<PdfImage> prepare_png(const QByteArray& bytes) {
  QImage image;
  if (!image.loadFromData(bytes, "PNG") || image.isNull()) return std::nullopt;
  image = within_largest_side(image);
  PdfImage result;
  result.kind = ImageKind::Png;
  result.width = image.width();
  result.height = image.height();
  // Alpha is tested before grey, so a grey image with an alpha channel is stored as RGB, the
  // default of `samples`.
  if (image.hasAlphaChannel()) {
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
      // The inner block ends the painter before the pixels of `flat` are read.
      QPainter painter(&flat);
      painter.drawImage(0, 0, image);
    }
    result.clear_white = true;
    result.data = packed_rows(flat, 3);
  } else if (image.isGrayscale()) {
    result.samples = PdfImage::Samples::Grey;
    result.data = packed_rows(image.convertToFormat(QImage::Format_Grayscale8), 1);
  } else {
    // Palette and 32-bit images are brought to three bytes per pixel here, as packed_rows expects.
    result.data = packed_rows(image.convertToFormat(QImage::Format_RGB888), 3);
  }
  return result;
}

std::optional<PdfImage> prepare_jpeg(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "jpeg");
  if (!reader.canRead()) return std::nullopt;
  // The size is enough for an image within the limit; its pixels are not decoded here.
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return std::nullopt;
  PdfImage result;
  result.kind = ImageKind::Jpeg;
  result.samples = PdfImage::Samples::Jpeg;
  result.data = bytes;
  result.width = size.width();
  result.height = size.height();
  // Only an oversized JPEG is decoded and encoded again, at quality 90. Width and height must then
  // follow the new bytes, not the size read first.
  if (std::max(size.width(), size.height()) > kLargestSide) {
    const QImage image = within_largest_side(reader.read());
    if (image.isNull()) return std::nullopt;
    QByteArray smaller;
    QBuffer out(&smaller);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "JPEG", 90)) return std::nullopt;
    result.data = smaller;
    result.width = image.width();
    result.height = image.height();
  }
  return result;
}

std::optional<PdfImage> decode_data_url(const QString& text) {
  const std::optional<foundation::DataUrl> url = foundation::parse_data_url(text);
  if (!url) return std::nullopt;
  const ImageKind kind = url->media_type == QLatin1String("image/png") ? ImageKind::Png : ImageKind::Jpeg;
  return prepare_image(kind, url->bytes);
}

// The last prepared data URLs: the five settings images, with room to spare.
struct PreparedUrl {
  QString url;
  std::size_t hash;
  std::optional<PdfImage> image;
};
RecentCache<PreparedUrl, 8>& prepared_cache() {
  static RecentCache<PreparedUrl, 8> cache;
  return cache;
}

}  // namespace

std::optional<PdfImage> prepare_image(ImageKind kind, const QByteArray& bytes) {
  if (bytes.isEmpty()) return std::nullopt;
  return kind == ImageKind::Png ? prepare_png(bytes) : prepare_jpeg(bytes);
}

bool is_image_data_url(const QString& text) { return text.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive); }

std::optional<PdfImage> image_from_data_url(const QString& text) {
  if (!is_image_data_url(text)) return std::nullopt;
  // The same text storage as a cached entry first: a copy of the same settings value, found
  // without hashing the whole image again (a long report draws the letterhead on every page).
  // The entry's own copy keeps that storage alive, so equal pointers mean equal texts.
  if (auto shared = prepared_cache().find([&](const PreparedUrl& e) {
        return e.url.constData() == text.constData() && e.url.size() == text.size();
      }))
    return shared->image;
  const std::size_t hash = qHash(text);
  if (auto cached = prepared_cache().find([&](const PreparedUrl& e) { return e.hash == hash && e.url == text; }))
    return cached->image;
  std::optional<PdfImage> image = decode_data_url(text);
  prepared_cache().add({text, hash, image});
  return image;
}

QString png_data_url(const QByteArray& png) {
  return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

}  // namespace korindala::pdf
