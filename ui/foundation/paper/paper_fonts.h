#pragma once

#include <QByteArray>
#include <QRawFont>

#include "foundation/paper/pdf_canvas.h"

namespace korindala::pdf {

// The file of the face that stands for a standard PDF font on the screen and the printer:
// Liberation Sans for Helvetica, Liberation Serif for Times ("LiberationSerif-Italic.ttf"…).
// Their advance widths are those of the standard fonts.
const char* paper_font_file(Typeface face, FontStyle style);

// That face's TrueType data, bundled with the program (read once; empty if missing from the
// build). Safe on any thread.
QByteArray paper_font_data(Typeface face, FontStyle style);

// That face at `pixel_size` for the screen: loaded straight from its data, without hinting, so the
// glyphs keep their true shapes at any size. Belongs to the calling thread, as every QRawFont.
QRawFont screen_font(Typeface face, FontStyle style, double pixel_size);

// The same face through the application's font database (registered once), which a printer can
// be sent as a font: the printer then gets text rather than outlines. Invalid when it cannot be
// registered.
QRawFont printer_font(Typeface face, FontStyle style, double pixel_size);

}  // namespace korindala::pdf
