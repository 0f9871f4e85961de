/*
 * Holds the colour tables of the interface and finds colours by tone name, with a default for
 * unknown names. The fixed palette and the badge tones are joined into one list on first use,
 * which gives the stylesheet code a single place to look names up.
 */
#include "foundation/look/theme.h"

#include <array>
#include <string>

namespace korindala::ui::theme {
namespace {

// Stat figures, darker than their tone where the tone is too light for text.
constexpr const char* kStatYellowText = "#8f6800";
constexpr const char* kStatGreenText = "#117a42";
constexpr const char* kStatOrangeText = "#b35600";

struct Tone {
  std::string_view name;
  ToneColors colors;
};

// Neutral must stay first: badge_tone() falls back to entry 0.
constexpr std::array<Tone, 7> kBadgeTones{{
    {"neutral", {"#f3efe8", "#5f514c", "#ddd2c4"}},
    {"red", {"#fde8e8", "#9f1015", "#f3b4b6"}},
    {"yellow", {"#fff5c2", "#7a5a00", "#f0d36b"}},
    {"success", {"#e2f5e9", "#0f6b3a", "#a9dcbd"}},
    {"danger", {"#fde3e1", "#b0141b", "#f2a7a3"}},
    {"warning", {"#ffeedc", "#a34f00", "#f5c293"}},
    {"blue", {"#e4eefa", "#1c5590", "#abc8ea"}},
}};

// The size is written by hand: one entry too many does not compile, but one too few leaves a blank
// entry at the end.
constexpr std::array<NamedColor, 36> kPalette{{
    {"red", kRed},
    {"dark_red", kDarkRed},
    {"deep_red", kDeepRed},
    {"yellow", kYellow},
    {"dark_yellow", kDarkYellow},
    {"cream", kCream},
    {"paper", kPaper},
    {"ink", kInk},
    {"muted", kMuted},
    {"line", kLine},
    {"green", kGreen},
    {"blue", kBlue},
    {"orange", kOrange},
    {"white", kWhite},
    {"page_top", kPageTop},
    {"page_middle", kPageMiddle},
    {"page_bottom", kPageBottom},
    {"sidebar_top", kSidebarTop},
    {"sidebar_middle", kSidebarMiddle},
    {"sidebar_bottom", kSidebarBottom},
    {"section_title", kSectionTitle},
    {"row_alternate", kRowAlternate},
    {"row_hover", kRowHover},
    // Tone colours used by message boxes and the form error box.
    {"warning_fill", "#fff6d6"},
    {"warning_text", "#7a4a00"},
    {"danger_fill", "#fde6e4"},
    {"danger_text", "#9f1015"},
    {"success_fill", "#e4f6ea"},
    {"success_text", "#0f6b3a"},
    {"shadow", "#7c0a0e"},
    {"field_border", kFieldBorder},
    {"focus_ring", kFocusRing},
    {"error_fill", kErrorFill},
    {"stat_yellow_text", kStatYellowText},
    {"stat_green_text", kStatGreenText},
    {"stat_orange_text", kStatOrangeText},
}};

}  // namespace

ToneColors badge_tone(QStringView tone) {
  for (const Tone& t : kBadgeTones) {
    if (tone == QLatin1StringView(t.name.data(), qsizetype(t.name.size()))) return t.colors;
  }
  return kBadgeTones[0].colors;
}

const char* stat_tone_color(QStringView tone) {
  if (tone == u"yellow") return kDarkYellow;
  if (tone == u"green") return kGreen;
  if (tone == u"blue") return kBlue;
  if (tone == u"orange") return kOrange;
  // Null means "no tone colour", so the result must be tested before it is read as a string.
  if (tone == u"neutral") return nullptr;
  return kRed;
}

const char* stat_text_color(QStringView tone) {
  if (tone == u"yellow") return kStatYellowText;
  if (tone == u"green") return kStatGreenText;
  if (tone == u"orange") return kStatOrangeText;
  // Answered here so that the null of stat_tone_color() never comes out of this function; blue and
  // red use their tone unchanged.
  if (tone == u"neutral") return kInk;
  return stat_tone_color(tone);
}

std::span<const NamedColor> palette() {
  // Room for 36 fixed colours and 7 tones with 3 colours each, 57 in all; built on the first call.
  static std::array<NamedColor, kPalette.size() + kBadgeTones.size() * 3> all = [] {
    std::array<NamedColor, kPalette.size() + kBadgeTones.size() * 3> out{};
    // NamedColor only views its name, so the generated strings must outlive this lambda. The
    // fixed-size array also never moves them, which would break the views of short strings.
    static std::array<std::string, kBadgeTones.size() * 3> names;
    std::size_t i = 0;
    for (const NamedColor& c : kPalette) out[i++] = c;
    std::size_t n = 0;
    for (const Tone& t : kBadgeTones) {
      const std::string base = "badge_" + std::string(t.name);
      // The name is stored before the next line takes a view of it. Tone "red" yields
      // badge_red_fill, badge_red_text and badge_red_border.
      names[n] = base + "_fill";
      out[i++] = {names[n++], t.colors.fill};
      names[n] = base + "_text";
      out[i++] = {names[n++], t.colors.text};
      names[n] = base + "_border";
      out[i++] = {names[n++], t.colors.border};
    }
    return out;
  }();
  return all;
}

}  // namespace korindala::ui::theme
