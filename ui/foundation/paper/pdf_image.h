#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace korindala::pdf {

enum class ImageKind { Png, Jpeg };

// An image ready for the PDF writer, never transparent: office printers that mishandle PDF
// transparency print a transparent background as a black box.
struct PdfImage {
  enum class Samples { Jpeg, Rgb, Grey };

  ImageKind kind = ImageKind::Png;  // how the source was read
  Samples samples = Samples::Rgb;
  // The JPEG file as given, or the decoded rows of 8-bit samples without padding (PNG sources:
  // embedding the samples spares an encode and a decode of a PNG per paper).
  QByteArray data;
  int width = 0;  // pixels
  int height = 0;
  // The source was transparent and has been flattened onto white. Its pure white should let what
  // lies below show through: PDF colour-key masking does that without the transparency model, so
  // a stamp over the signature hides only what its ink covers.
  bool clear_white = false;
};

// Reads `bytes` as `kind`. A PNG is decoded, transparency flattened onto white; a JPEG is checked
// and kept as it is. Either is scaled down to 800 pixels on its longer side when larger.
// Nothing when unreadable as that kind.
std::optional<PdfImage> prepare_image(ImageKind kind, const QByteArray& bytes);

// True for a text beginning "data:image".
bool is_image_data_url(const QString& text);

// The image of a data URL (foundation's one reader), read as PNG when its media type is
// "image/png" and as JPEG otherwise.
// Nothing when the text is not an image data URL or its content is unreadable as that kind.
// The settings images recur on every paper, so the last few prepared ones are kept.
std::optional<PdfImage> image_from_data_url(const QString& text);

// "data:image/png;base64,…" for PNG bytes.
QString png_data_url(const QByteArray& png);

}  // namespace korindala::pdf
