#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace korindala::pdf {

enum class ImageKind { Png, Jpeg };

// An image ready for the PDF writer: never transparent, so that office printers do not turn a
// transparent background into a black box.
struct PdfImage {
  ImageKind kind = ImageKind::Png;
  QByteArray bytes;  // an opaque 8-bit PNG, or the JPEG as given
  int width = 0;     // pixels
  int height = 0;
  // The source was transparent: its pure white (where it was clear) should let what lies below
  // show through. PDF colour-key masking does that without the transparency model that printers
  // mishandle, so a stamp over the signature hides only what its ink covers.
  bool clear_white = false;
};

// Reads `bytes` as `kind`. A PNG with transparency, a palette or 16-bit samples is flattened onto
// white and re-encoded; an opaque 8-bit PNG and a JPEG are kept as they are. Nothing when unreadable.
std::optional<PdfImage> prepare_image(ImageKind kind, const QByteArray& bytes);

// True for a text beginning "data:image".
bool is_image_data_url(const QString& text);

// The image of a data URL, read as PNG when the text names "image/png" and as JPEG otherwise.
// Nothing when the text is not an image data URL or its content is unreadable as that kind.
std::optional<PdfImage> image_from_data_url(const QString& text);

// "data:image/png;base64,…" for PNG bytes (samples and tests build settings images with it).
QString png_data_url(const QByteArray& png);

}  // namespace korindala::pdf
