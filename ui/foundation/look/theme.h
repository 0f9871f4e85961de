#pragma once

// Colours, radii, sizes and type of the interface. The stylesheet refers to the palette by
// name (`$red`, `$badge_success_fill`…), so a colour changes here and nowhere else.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>
#include <string_view>

namespace korindala::ui::theme {

// Brand palette.
inline constexpr const char* kRed = "#d71920";
inline constexpr const char* kDarkRed = "#9f1015";
inline constexpr const char* kDeepRed = "#6f0a0e";
inline constexpr const char* kYellow = "#ffd21c";
inline constexpr const char* kDarkYellow = "#e7ad00";
inline constexpr const char* kCream = "#fff8dc";
inline constexpr const char* kPaper = "#fffef8";
inline constexpr const char* kInk = "#2b1714";
inline constexpr const char* kMuted = "#78635e";
inline constexpr const char* kLine = "#ead8a4";
inline constexpr const char* kGreen = "#138a4b";
inline constexpr const char* kBlue = "#2369b0";
inline constexpr const char* kOrange = "#d76800";
inline constexpr const char* kWhite = "#ffffff";

// Gradients, as stops.
inline constexpr const char* kPageTop = "#fffdf0";
inline constexpr const char* kPageMiddle = "#fff0a7";  // at 54 %
inline constexpr const char* kPageBottom = "#ffd447";
inline constexpr const char* kSidebarTop = "#8e090d";
inline constexpr const char* kSidebarMiddle = "#c21118";
inline constexpr const char* kSidebarBottom = "#8a080c";
inline constexpr const char* kSectionTitle = "#ffe773";

// Text and lines that must stand out from white or paper: field borders reach 3:1, the
// keyboard focus ring is a colour of its own (an error keeps the red border and pink fill).
inline constexpr const char* kFieldBorder = "#a6884a";
inline constexpr const char* kFocusRing = kBlue;
inline constexpr const char* kErrorFill = "#fff1f0";

// Tables.
inline constexpr const char* kRowAlternate = "#fffbed";
inline constexpr const char* kRowHover = "#fff1ad";

// Radii and sizes in pixels.
inline constexpr int kCardRadius = 18;
inline constexpr int kControlRadius = 12;
inline constexpr int kSidebarWidth = 286;
inline constexpr int kSidebarBorder = 4;
inline constexpr int kStatTopBorder = 5;
inline constexpr int kTableMinWidth = 720;
inline constexpr int kTableRowHeight = 46;
inline constexpr int kTableHeaderHeight = 38;
inline constexpr int kModalDefaultWidth = 900;
inline constexpr double kModalMaxHeight = 0.94;

// Window-width breakpoints (logical pixels, inclusive).
inline constexpr int kWideLimit = 1280;    // up to here: four-column grids use two
inline constexpr int kMediumLimit = 980;   // up to here: the sidebar slides out
inline constexpr int kNarrowLimit = 700;   // up to here: one column, no offline pill

// Font families in order of preference.
inline QStringList font_families() {
  return {QStringLiteral("Inter"), QStringLiteral("Segoe UI"), QStringLiteral("Roboto"),
          QStringLiteral("Arial"), QStringLiteral("sans-serif")};
}

// A tone's pale fill, text and border (badges, message boxes, row states).
struct ToneColors {
  const char* fill;
  const char* text;
  const char* border;
};

// Badge tones: neutral (the default), red, yellow, success, danger, warning, blue.
ToneColors badge_tone(QStringView tone);
inline const QStringList& badge_tones() {
  static const QStringList tones{"neutral", "red", "yellow", "success", "danger", "warning", "blue"};
  return tones;
}

// Stat-card tones: red (the default), yellow, green, blue, orange, neutral. The top border and
// the icon take this colour; neutral has none (ink value, line-coloured border).
const char* stat_tone_color(QStringView tone);
// The value's colour: the tone darkened where needed so figures reach 4.5:1 on white (the
// tone itself stays on the border and the icon); ink for neutral.
const char* stat_text_color(QStringView tone);
inline const QStringList& stat_tones() {
  static const QStringList tones{"red", "yellow", "green", "blue", "orange", "neutral"};
  return tones;
}

// Every named colour, for the stylesheet's `$name` references.
struct NamedColor {
  std::string_view name;
  std::string_view hex;
};
std::span<const NamedColor> palette();

inline QColor color(const char* hex) { return QColor(QLatin1StringView(hex)); }

}  // namespace korindala::ui::theme
