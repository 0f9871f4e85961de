/*
 * Turns raw PNG or JPEG bytes, or a data URL holding them, into a PdfImage with its pixel size.
 * The paths meet in prepare_image: image_from_data_url decodes the text and picks the kind, then
 * prepare_png decodes the picture and re-encodes it where needed, while prepare_jpeg only asks the
 * reader for its size. A failed step gives nullopt, and no state is kept between calls.
 */
#include "documents/pdf/pdf_image.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace korindala::pdf {

namespace {

// The PNG header fields that decide whether the PDF writer can take the file unchanged.
bool is_plain_png(const QByteArray& bytes) {
  // The 8-byte signature and the 25-byte IHDR chunk make 33, so offsets 24, 25 and 28 exist below.
  if (bytes.size() < 33) return false;
  const auto at = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
  const int bit_depth = at(24);
  const int colour_type = at(25);
  const int interlace = at(28);
  // Colour types 0 and 2 are grey and RGB; a palette (3) or an alpha channel (4, 6) fails here.
  return bit_depth == 8 && (colour_type == 0 || colour_type == 2) && interlace == 0;
}

QByteArray encode_png(const QImage& image) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(80);  // low zlib effort: the PDF writer compresses the samples again anyway
  if (!writer.write(image)) return {};
  return out;
}

std::optional<PdfImage> prepare_png(const QByteArray& bytes) {
  QImage image;
  if (!image.loadFromData(bytes, "PNG") || image.isNull()) return std::nullopt;
  PdfImage result{ImageKind::Png, bytes, image.width(), image.height()};
  // A 16-bit opaque PNG is flattened too, but its clear_white stays false: its white is real and
  // must keep covering.
  if (image.hasAlphaChannel() || !is_plain_png(bytes)) {
    result.clear_white = image.hasAlphaChannel();
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
      // The inner scope ends the painter, so the drawing is finished before `flat` is encoded.
      QPainter painter(&flat);
      painter.drawImage(0, 0, image);
    }
    result.bytes = encode_png(flat);
    // Empty bytes are how encode_png reports a failed write.
    if (result.bytes.isEmpty()) return std::nullopt;
  }
  return result;
}

std::optional<PdfImage> prepare_jpeg(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "jpeg");
  if (!reader.canRead()) return std::nullopt;
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return std::nullopt;
  return PdfImage{ImageKind::Jpeg, bytes, size.width(), size.height()};
}

}  // namespace

std::optional<PdfImage> prepare_image(ImageKind kind, const QByteArray& bytes) {
  if (bytes.isEmpty()) return std::nullopt;
  return kind == ImageKind::Png ? prepare_png(bytes) : prepare_jpeg(bytes);
}

bool is_image_data_url(const QString& text) { return text.startsWith(QStringLiteral("data:image")); }

std::optional<PdfImage> image_from_data_url(const QString& text) {
  if (!is_image_data_url(text)) return std::nullopt;
  const qsizetype comma = text.indexOf(QChar(','));
  if (comma < 0) return std::nullopt;
  const QString header = text.left(comma);
  const QByteArray payload = text.mid(comma + 1).toLatin1();
  // Without ";base64" the payload of a data URL is percent-encoded.
  const QByteArray bytes = header.contains(QStringLiteral(";base64"))
                               ? QByteArray::fromBase64(payload)
                               : QByteArray::fromPercentEncoding(payload);
  const ImageKind kind = text.contains(QStringLiteral("image/png")) ? ImageKind::Png : ImageKind::Jpeg;
  return prepare_image(kind, bytes);
}

QString png_data_url(const QByteArray& png) {
  return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

}  // namespace korindala::pdf
