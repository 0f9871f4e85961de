#pragma once

#include <QString>

#include "foundation/settings.h"

namespace korindala::pdf {

class PdfCanvas;

inline const QString kDefaultLogoLayout = QStringLiteral("GAUCHE_DROITE");

// The settings images shown in the letterhead's left, centre and right slots (possibly empty).
struct LogoChoice {
  QString left;
  QString center;
  QString right;
};

// Which slots `layout` fills, and with which settings image; an empty layout is "GAUCHE_DROITE".
LogoChoice choose_logos(const foundation::SettingsMap& settings, const QString& layout = kDefaultLogoLayout);
// "CENTRE", "GAUCHE_CENTRE" and "TROIS" fill the centre slot; the heading then sits lower.
bool is_centered_layout(const QString& layout);

// Draws an image value (a data URL) scaled to fill the box. Anything that is not an image data
// URL is skipped silently; an unreadable image is skipped with the warning "Logo non inséré".
void place_image(PdfCanvas& canvas, const QString& image, double x, double y, double w, double h);

// Where papers say they are made: the commune, else the fokontany, else a dotted blank.
QString paper_place(const foundation::SettingsMap& settings);

// A paper's own header: three blocks of text, already filled, drawn in place of the
// automatic heading (left, centre, right).
struct CustomHeader {
  QString left;
  QString center;
  QString right;
};

// Logos, the automatic heading or the custom blocks, the red and gold rules.
// Returns the y of the lower rule; the page's content starts below it.
double draw_letterhead(PdfCanvas& canvas, const foundation::SettingsMap& settings,
                       const QString& layout = kDefaultLogoLayout, const CustomHeader* custom = nullptr);

// The grey rule, the footer text on the left and `reference` on the right. No page number.
void draw_footer(PdfCanvas& canvas, const foundation::SettingsMap& settings, const QString& reference);

}  // namespace korindala::pdf
