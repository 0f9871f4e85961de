/*
 * Measures text set in the standard Helvetica and Times fonts. The first measurement opens a
 * throwaway libharu document and copies the byte widths of six fonts into a table kept until the
 * program ends; later ones only add up table entries.
 */
#include "foundation/paper/font_metrics.h"

#include <hpdf.h>

#include <array>
#include <cstdint>

namespace korindala::pdf {

namespace {

constexpr int kFontCount = 6;

int font_index(Typeface face, FontStyle style) {
  // Styles must number 0 to 2 as Regular, Bold, Italic to match the name list in
  // standard_font_name(); Times Bold is 3 + 1 = 4.
  return (face == Typeface::Times ? 3 : 0) + static_cast<int>(style);
}

using WidthTable = std::array<std::array<std::uint16_t, 256>, kFontCount>;

// Read once from libharu's own metrics, so that measuring and drawing agree exactly.
WidthTable load_widths() {
  WidthTable table{};
  HPDF_Doc doc = HPDF_New(nullptr, nullptr);
  // All widths then stay 0 for the rest of the run, since the table is loaded only once.
  if (!doc) return table;
  constexpr Typeface faces[] = {Typeface::Helvetica, Typeface::Times};
  constexpr FontStyle styles[] = {FontStyle::Regular, FontStyle::Bold, FontStyle::Italic};
  for (Typeface face : faces) {
    for (FontStyle style : styles) {
      HPDF_Font font = HPDF_GetFont(doc, standard_font_name(face, style), "WinAnsiEncoding");
      if (!font) continue;
      auto& row = table[static_cast<std::size_t>(font_index(face, style))];
      // Bytes below 32 are control codes and keep width 0.
      for (int b = 32; b < 256; ++b) {
        const HPDF_BYTE byte = static_cast<HPDF_BYTE>(b);
        row[static_cast<std::size_t>(b)] =
            static_cast<std::uint16_t>(HPDF_Font_TextWidth(font, &byte, 1).width);
      }
    }
  }
  HPDF_Free(doc);
  return table;
}

const WidthTable& widths() {
  static const WidthTable table = load_widths();
  return table;
}

}  // namespace

const char* standard_font_name(Typeface face, FontStyle style) {
  static constexpr const char* names[kFontCount] = {"Helvetica",   "Helvetica-Bold", "Helvetica-Oblique",
                                                    "Times-Roman", "Times-Bold",     "Times-Italic"};
  return names[font_index(face, style)];
}

int glyph_width(Typeface face, FontStyle style, unsigned char byte) {
  return widths()[static_cast<std::size_t>(font_index(face, style))][byte];
}

double text_width_mm(const Font& font, std::string_view win_ansi) {
  const auto& row = widths()[static_cast<std::size_t>(font_index(font.face, font.style))];
  long units = 0;
  for (char c : win_ansi) units += row[static_cast<unsigned char>(c)];
  // 2000 units at size 12 make 24 points, which are then turned into mm. Extra word spacing is not
  // counted.
  return static_cast<double>(units) * font.size / 1000.0 / kPointsPerMm;
}

}  // namespace korindala::pdf
