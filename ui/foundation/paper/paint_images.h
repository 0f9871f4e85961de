#pragma once

#include <QImage>
#include <QSize>

#include "foundation/paper/pdf_image.h"

namespace korindala::pdf {

// `image` as the PDF shows it: a colour-keyed image (PdfImage::clear_white) has its pure white
// transparent, every other pixel opaque. Null when the bytes cannot be read. The settings images
// recur on every paper, so the last few are kept. Safe on any thread.
QImage decoded_image(const PdfImage& image);

// The same, smoothly scaled to `size` pixels for a screen (kept too: a preview redrawn at each
// keystroke shows the same logos at the same size).
QImage scaled_image(const PdfImage& image, QSize size);

}  // namespace korindala::pdf
