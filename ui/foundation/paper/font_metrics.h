#pragma once

#include <string_view>

#include "foundation/paper/pdf_canvas.h"

namespace korindala::pdf {

// The PDF base-font name of a typeface and style ("Helvetica-Bold", "Times-Italic"…).
const char* standard_font_name(Typeface face, FontStyle style);

// Advance width of one code page 1252 byte, in thousandths of the font size.
int glyph_width(Typeface face, FontStyle style, unsigned char byte);

// Width in mm of code page 1252 text in `font`.
double text_width_mm(const Font& font, std::string_view win_ansi);

}  // namespace korindala::pdf
