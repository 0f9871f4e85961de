/*
 * Draws what frames a paper's body: the letterhead at the top and the footer at the bottom, in
 * millimetres from the top left. draw_letterhead() places the logos the layout asks for, then
 * either the custom blocks or the automatic heading, and closes with a red and a gold rule. The
 * text part decides how low the rules go, and that height is returned to the caller. Both drawing
 * functions leave the draw colour black, but not the font or line width they found.
 */
#include "foundation/paper/page_frame.h"

#include <algorithm>

#include "foundation/paper/pdf_canvas.h"
#include "foundation/paper/pdf_image.h"
#include "foundation/diagnostic_log.h"

namespace korindala::pdf {

namespace {

using foundation::setting_or;
using foundation::SettingsMap;

constexpr Color kRed = Color::rgb(190, 15, 15);
constexpr Color kGold = Color::rgb(245, 182, 0);
constexpr double kMargin = 14;
constexpr double kRedRuleWidth = 0.8;
// The automatic heading's address lines (8.8 pt, 1.25 apart) and the header's fixed bottoms.
constexpr double kHeadingPitch = 1.25 * 8.8 / kPointsPerMm;
constexpr double kCentredBottom = 58;
constexpr double kBottom = 41;
// From the last of two address lines under a centre logo (37 + 10, then one pitch) to the bottom.
constexpr double kRoomUnderTheLines = kCentredBottom - (37 + 10 + kHeadingPitch);

// An empty layout stands for the default one. A code that none of the tests below knows gets no
// logo and counts as not centred.
QString effective_layout(const QString& layout) { return layout.isEmpty() ? kDefaultLogoLayout : layout; }

bool fills_left(const QString& l) {
  return l == u"GAUCHE_DROITE" || l == u"GAUCHE" || l == u"GAUCHE_CENTRE" || l == u"TROIS";
}
bool fills_right(const QString& l) { return l == u"GAUCHE_DROITE" || l == u"DROITE" || l == u"TROIS"; }

// The three custom blocks: wrapped in bold 8.4 from S + 2, their lower edge reckoned 4.1 mm per
// line. Their places are those of the A4 portrait page.
double draw_custom_blocks(PdfCanvas& canvas, const CustomHeader& header, double start) {
  struct Block {
    const QString& text;
    double x;
    double width;
    Align align;
  };
  // `x` is the point the alignment refers to: left edge, middle, right edge. On a 210 mm page the
  // blocks span 14 to 69, 72 to 138 and 141 to 196, so 3 mm stay free between them.
  const Block blocks[] = {
      {header.left, 14, 55, Align::Left},
      {header.center, 105, 66, Align::Center},
      {header.right, 196, 55, Align::Right},
  };
  // Set before wrap(), which takes no font and has to measure in the one the lines are drawn with.
  canvas.set_font(Typeface::Helvetica, FontStyle::Bold, 8.4);
  const double pitch = 1.25 * 8.4 / kPointsPerMm;
  double lowest = -1;
  for (const Block& block : blocks) {
    const QString& text = block.text;
    if (text.trimmed().isEmpty()) continue;
    const QStringList lines = canvas.wrap(text, block.width);
    for (qsizetype i = 0; i < lines.size(); ++i)
      canvas.text(block.x, start + 2 + static_cast<double>(i) * pitch, lines[i], block.align);
    // 4.1 mm per line is more than the 3.7 mm pitch, so the edge falls below the last line. Two
    // lines from a start of 35 give 37 + 8.2 = 45.2, and the rules go to 49.2.
    const double edge = start + 2 + 4.1 * static_cast<double>(std::max<qsizetype>(lines.size(), 1));
    lowest = std::max(lowest, edge);
  }
  // `lowest` is still -1 when all three blocks are blank; the start then counts instead, and the
  // minimum of 45 applies.
  return std::max(45.0, (lowest < 0 ? start : lowest) + 4);
}

double draw_automatic_heading(PdfCanvas& canvas, const SettingsMap& settings, bool centered) {
  // A centre logo ends at 6 + 26 = 32 mm, so the heading starts at 37 beneath it; otherwise it
  // starts near the top of the page.
  const double b = centered ? 37 : 13;
  const double mid = canvas.page_width() / 2;
  canvas.set_font(Typeface::Helvetica, FontStyle::Bold, 12);
  canvas.text(mid, b, setting_or(settings, "republic_title", QStringLiteral("REPOBLIKAN'I MADAGASIKARA")),
              Align::Center);
  canvas.set_font(Typeface::Helvetica, FontStyle::Regular, 9);
  canvas.text(mid, b + 5,
              setting_or(settings, "motto", QStringLiteral("Fitiavana - Tanindrazana - Fandrosoana")),
              Align::Center);
  canvas.set_font_size(8.8);
  double y = b + 10;
  const std::pair<const char*, QString> lines[] = {
      {"region", QStringLiteral("Région : ")},
      {"district", QStringLiteral("District : ")},
      {"commune", QStringLiteral("Commune : ")},
      {"fokontany", QStringLiteral("Fokontany : ")},
  };
  // Without any address line, the motto is the last line printed.
  double last = b + 5;
  for (const auto& [key, label] : lines) {
    const QString value = settings.value(QString::fromLatin1(key));
    // An empty setting leaves no gap, since `y` moves on only after a printed line.
    if (value.isEmpty()) continue;
    canvas.text(mid, y, label + value, Align::Center);
    last = y;
    y += kHeadingPitch;
  }
  // The lines reach the rules when the red one would sit where a next line would be printed:
  // under a centre logo, three or four lines. The rules then go down, leaving under the last
  // line the room that two lines leave there.
  const double fixed = centered ? kCentredBottom : kBottom;
  // Under a centre logo two lines end at 50.9, leaving 5.1 mm to the red rule at 56, so the bottom
  // stays 58. Three end at 54.8, leaving 1.2, less than the 3.9 pitch, so it moves to about 61.9.
  // Without a centre logo even four lines end at 34.6 and the bottom stays 41.
  if (fixed - 2 - last >= kHeadingPitch) return fixed;
  return last + kRoomUnderTheLines;
}

}  // namespace

bool is_centered_layout(const QString& layout) {
  const QString l = effective_layout(layout);
  return l == u"CENTRE" || l == u"GAUCHE_CENTRE" || l == u"TROIS";
}

// The centre place takes the first logo that is set: centre, left, then right. With GAUCHE_CENTRE
// and no centre logo, the left one therefore appears in both places.
LogoChoice choose_logos(const SettingsMap& settings, const QString& layout) {
  const QString l = effective_layout(layout);
  LogoChoice choice;
  if (fills_left(l)) choice.left = settings.value("logo_left");
  if (fills_right(l)) choice.right = settings.value("logo_right");
  if (is_centered_layout(l)) {
    for (const char* key : {"logo_center", "logo_left", "logo_right"}) {
      choice.center = settings.value(QString::fromLatin1(key));
      if (!choice.center.isEmpty()) break;
    }
  }
  return choice;
}

// Text that is not an image data URL is passed over silently. An image that cannot be read or
// drawn is logged and the paper goes on without it; the log gets just the first 40 characters, as
// the data can be very long.
void place_image(PdfCanvas& canvas, const QString& image, double x, double y, double w, double h) {
  if (!is_image_data_url(image)) return;
  const std::optional<PdfImage> prepared = image_from_data_url(image);
  if (!prepared || !canvas.image(*prepared, x, y, w, h))
    foundation::log_warning(QStringLiteral("Logo non inséré"), image.left(40));
}

double draw_letterhead(PdfCanvas& canvas, const SettingsMap& settings, const QString& layout,
                       const CustomHeader* custom) {
  const double w = canvas.page_width();
  const LogoChoice logos = choose_logos(settings, layout);
  place_image(canvas, logos.left, kMargin, 8, 24, 24);
  // 38 is the 14 mm margin plus the logo's 24 mm width, so its right edge meets the margin.
  place_image(canvas, logos.right, w - 38, 8, 24, 24);
  place_image(canvas, logos.center, w / 2 - 13, 6, 26, 26);

  const bool centered = is_centered_layout(layout);
  canvas.set_text_color(kBlack);
  double bottom = 0;
  if (custom) {
    // Side logos end at 8 + 24 = 32 mm, so the blocks start at 34 below them, or at 10 when
    // neither is set.
    const double start = centered ? 35 : (!logos.left.isEmpty() || !logos.right.isEmpty()) ? 34 : 10;
    bottom = draw_custom_blocks(canvas, *custom, start);
  } else {
    bottom = draw_automatic_heading(canvas, settings, centered);
  }

  // The red rule lies 2 mm above the gold one, and the returned height is that of the gold rule.
  canvas.set_draw_color(kRed);
  canvas.set_line_width(kRedRuleWidth);
  canvas.line(kMargin, bottom - 2, w - kMargin, bottom - 2);
  canvas.set_draw_color(kGold);
  canvas.set_line_width(0.35);
  canvas.line(kMargin, bottom, w - kMargin, bottom);
  canvas.set_draw_color(kBlack);
  return bottom;
}

// The commune comes first, then the fokontany, then a dotted line that can be filled in by hand.
QString paper_place(const SettingsMap& settings) {
  return setting_or(settings, "commune",
                    setting_or(settings, "fokontany", QStringLiteral("........................")));
}

// Measured up from the page's lower edge, so it fits any format: on A4 portrait the rule is at 281
// mm and the texts at 286.
void draw_footer(PdfCanvas& canvas, const SettingsMap& settings, const QString& reference) {
  const double w = canvas.page_width();
  const double h = canvas.page_height();
  canvas.set_draw_color(Color::grey(210));
  canvas.set_line_width(0.25);
  canvas.line(kMargin, h - 16, w - kMargin, h - 16);
  canvas.set_draw_color(kBlack);
  canvas.set_font(Typeface::Helvetica, FontStyle::Regular, 7.5);
  canvas.set_text_color(Color::grey(90));
  canvas.text(kMargin, h - 11,
              setting_or(settings, "footer_text", QStringLiteral("Document généré hors ligne")));
  canvas.text(w - kMargin, h - 11, reference, Align::Right);
  canvas.set_text_color(kBlack);
}

}  // namespace korindala::pdf
