/*
 * Checks the geometry of a page's letterhead, logos and footer by drawing them on a canvas that
 * records each operation, then reading positions, fonts and colours back. The letterhead tests go
 * through one helper that draws on a fresh page and returns the canvas together with the bottom
 * the drawing reported. A second helper compares the two coloured rules with that bottom. Logo
 * choice is checked apart from any drawing, and image placement and the footer draw straight onto
 * their own canvas. Coordinates are in millimetres with y growing downwards, while font sizes are
 * in points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "documents/pdf/document_layout.h"
#include "foundation/paper/page_frame.h"
#include "foundation/paper/recording_canvas.h"
#include "pdf_fixtures.h"
#include "support/temp_data_dir.h"

namespace korindala::pdf {
namespace {

using Kind = RecordedOp::Kind;
using testing::make_template;
using testing::sample_settings;

// Points become millimetres through 25.4 / 72, with 1.25 as the line spacing: 8.8 pt gives about
// 3.88 mm between baselines, and 8.4 pt gives about 3.70 mm.
constexpr double kPitch88 = 1.25 * 8.8 * 25.4 / 72;  // heading lines
constexpr double kPitch84 = 1.25 * 8.4 * 25.4 / 72;  // custom blocks

// Keeps the canvas next to the value draw_letterhead returned, so a test can compare the reported
// bottom with what was really drawn.
struct Frame {
  RecordingCanvas canvas;
  double bottom = 0;
};

// Without a template no custom header is passed, so the automatic heading is drawn; with one,
// custom_header decides from the template and the values whether blocks replace it.
Frame letterhead(const foundation::SettingsMap& settings, const QString& layout,
                 const documents::DocumentTemplate* tmpl = nullptr,
                 const documents::DocumentValues& values = {}) {
  Frame f;
  f.canvas.new_page();
  // The optional has to stay alive until draw_letterhead returns, because only a pointer to its
  // content is handed over.
  const std::optional<CustomHeader> custom = tmpl ? custom_header(*tmpl, values) : std::nullopt;
  f.bottom = draw_letterhead(f.canvas, settings, layout, custom ? &*custom : nullptr);
  return f;
}

// The red rule two millimetres above the gold one, both from 14 to 196.
void expect_rules_at(const RecordingCanvas& canvas, double red, double gold) {
  // The canvas must hold exactly two lines, red recorded before gold. The ASSERT leaves only this
  // helper when it fails, so the calling test carries on.
  const auto lines = canvas.of_kind(Kind::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].color, Color::rgb(190, 15, 15));
  EXPECT_DOUBLE_EQ(lines[0].line_width, 0.8);
  EXPECT_DOUBLE_EQ(lines[0].y, red);
  EXPECT_EQ(lines[1].color, Color::rgb(245, 182, 0));
  EXPECT_DOUBLE_EQ(lines[1].line_width, 0.35);
  EXPECT_DOUBLE_EQ(lines[1].y, gold);
  for (const RecordedOp& l : lines) {
    EXPECT_DOUBLE_EQ(l.x, 14);
    EXPECT_DOUBLE_EQ(l.x2, 196);
  }
}

TEST(ChooseLogos, FillsTheSlotsOfEachLayout) {
  const foundation::SettingsMap all{{"logo_left", "L"}, {"logo_center", "C"}, {"logo_right", "R"}};
  const foundation::SettingsMap right_only{{"logo_right", "R"}};
  const foundation::SettingsMap no_center{{"logo_left", "L"}, {"logo_right", "R"}};
  struct Case {
    // A reference, so the settings maps must outlive the table; binding a temporary here would be
    // risky, hence the named maps above.
    const foundation::SettingsMap& settings;
    const char* layout;
    const char *left, *center, *right;
  };
  // An empty layout behaves like GAUCHE_DROITE, and a slot the layout leaves out comes back as an
  // empty string. A centre slot with no logo of its own borrows another: the left one in
  // GAUCHE_CENTRE, which then appears twice, or the right one when it is the only logo set.
  const Case cases[] = {
      {all, "GAUCHE_DROITE", "L", "", "R"}, {all, "", "L", "", "R"},
      {all, "TROIS", "L", "C", "R"},        {all, "GAUCHE", "L", "", ""},
      {all, "DROITE", "", "", "R"},         {all, "AUCUN", "", "", ""},
      {all, "CENTRE", "", "C", ""},         {no_center, "GAUCHE_CENTRE", "L", "L", ""},
      {right_only, "CENTRE", "", "R", ""},
  };
  for (const Case& c : cases) {
    const LogoChoice choice = choose_logos(c.settings, c.layout);
    EXPECT_EQ(choice.left, c.left) << c.layout;
    EXPECT_EQ(choice.center, c.center) << c.layout;
    EXPECT_EQ(choice.right, c.right) << c.layout;
  }
}

// The centre logo ends at 6 + 26 = 32, and the title's baseline follows at 37. Region and district
// are removed because with all four address lines the rules would no longer stay at 56 and 58.
TEST(Letterhead, ThreeLogosPutTheHeadingBelowTheCentreLogo) {
  foundation::SettingsMap settings = sample_settings(true);
  settings.remove("region");
  settings.remove("district");
  const Frame f = letterhead(settings, "TROIS");
  const auto images = f.canvas.of_kind(Kind::Image);
  ASSERT_EQ(images.size(), 3u);
  const double boxes[3][4] = {{14, 8, 24, 24}, {172, 8, 24, 24}, {92, 6, 26, 26}};  // left, right, centre
  // The index ties each box to the order of drawing, so drawing the centre logo earlier would fail
  // here even with every box unchanged.
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(images[i].x, boxes[i][0]);
    EXPECT_DOUBLE_EQ(images[i].y, boxes[i][1]);
    EXPECT_DOUBLE_EQ(images[i].w, boxes[i][2]);
    EXPECT_DOUBLE_EQ(images[i].h, boxes[i][3]);
  }
  const RecordedOp* title = f.canvas.find_text("REPOBLIKAN'I MADAGASIKARA");
  ASSERT_TRUE(title);
  EXPECT_DOUBLE_EQ(title->y, 37);
  EXPECT_DOUBLE_EQ(title->x, 105);
  EXPECT_EQ(title->align, Align::Center);
  EXPECT_EQ(title->font, (Font{Typeface::Helvetica, FontStyle::Bold, 12}));
  EXPECT_DOUBLE_EQ(f.canvas.find_text("Fitiavana - Tanindrazana - Fandrosoana")->y, 42);
  EXPECT_DOUBLE_EQ(f.canvas.find_text("Commune : Antananarivo")->y, 47);
  EXPECT_DOUBLE_EQ(f.canvas.find_text("Fokontany : Ambohijatovo")->y, 47 + kPitch88);
  EXPECT_DOUBLE_EQ(f.bottom, 58);
  expect_rules_at(f.canvas, 56, 58);
}

// The fixed bottoms hold while the address lines leave the red rule at least a line below the
// last one; lines that reach it take the rules down, as far under the last line as under the
// last of two lines below a centre logo.
TEST(Letterhead, LinesThatReachTheRulesTakeThemDown) {
  // The second address line sits at 47 + 3.88 = 50.88, which leaves about 7.12 down to the gold
  // rule at 58.
  const double two_lines_room = 58 - (47 + kPitch88);
  struct Case {
    const char* name;
    const char* layout;
    std::vector<const char*> removed;
    double bottom;  // 0: the last line and the room under it
  };
  // Without a centre logo the fourth line is at 23 + 3 × 3.88 = 34.64, 4.36 above the red rule at
  // 39, so nothing moves. Under a centre logo the third line is at 54.76, only 1.24 above 56 and
  // less than one pitch, so the bottom moves to about 61.88.
  const Case cases[] = {
      {"four lines without centre logo", "GAUCHE_DROITE", {}, 41},
      {"two lines under a centre logo", "CENTRE", {"region", "district"}, 58},
      {"three lines under a centre logo", "CENTRE", {"district"}, 0},
      {"four lines under a centre logo", "TROIS", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    foundation::SettingsMap settings = sample_settings(false);
    for (const char* key : c.removed) settings.remove(key);
    const Frame f = letterhead(settings, c.layout);
    // Fokontany is the last address line, so its baseline is the one the rules must clear.
    const double last = f.canvas.find_text("Fokontany : Ambohijatovo")->y;
    EXPECT_NEAR(f.bottom, c.bottom > 0 ? c.bottom : last + two_lines_room, 1e-9);
    // Holds for fixed and moved rules alike: the red rule, 2 above the bottom, stays at least one
    // pitch below the last baseline. The tolerance absorbs floating-point rounding.
    EXPECT_GE(f.bottom - 2 - last, kPitch88 - 1e-9);
    expect_rules_at(f.canvas, f.bottom - 2, f.bottom);
  }
  const Frame four = letterhead(sample_settings(false), "CENTRE");
  EXPECT_NEAR(four.bottom, 47 + 3 * kPitch88 + two_lines_room, 1e-9);  // 65.76
}

// The layout asks for two logos but the settings supply none, so the heading takes its high
// position. The address still starts 10 below the title, as it does under a centre logo (37 and
// 47).
TEST(Letterhead, NoLogosKeepTheHeadingAtTheTop) {
  const Frame f = letterhead(sample_settings(false), "GAUCHE_DROITE");
  EXPECT_TRUE(f.canvas.of_kind(Kind::Image).empty());
  EXPECT_DOUBLE_EQ(f.canvas.find_text("REPOBLIKAN'I MADAGASIKARA")->y, 13);
  EXPECT_DOUBLE_EQ(f.canvas.find_text("Région : Analamanga")->y, 23);
  EXPECT_DOUBLE_EQ(f.bottom, 41);
  expect_rules_at(f.canvas, 39, 41);
}

// An empty value and a missing key must act alike, so region is blanked and district removed. The
// remaining lines close up, with Commune taking the first place at 23, while the rules keep their
// fixed position.
TEST(Letterhead, EmptyRegionAndDistrictLeaveTheirLinesOut) {
  foundation::SettingsMap settings = sample_settings(false);
  settings["region"] = "";
  settings.remove("district");
  settings["republic_title"] = "";  // default title
  const Frame f = letterhead(settings, "GAUCHE_DROITE");
  EXPECT_TRUE(f.canvas.find_text("REPOBLIKAN'I MADAGASIKARA"));
  EXPECT_FALSE(f.canvas.find_text_starting("Région"));
  EXPECT_FALSE(f.canvas.find_text_starting("District"));
  EXPECT_DOUBLE_EQ(f.canvas.find_text("Commune : Antananarivo")->y, 23);
  EXPECT_DOUBLE_EQ(f.canvas.find_text("Fokontany : Ambohijatovo")->y, 23 + kPitch88);
  expect_rules_at(f.canvas, 39, 41);
}

// The settings do hold logos here; it is the AUCUN layout that suppresses them and lets the blocks
// start at 12.
TEST(Letterhead, CustomBlocksWithoutLogosStartAtTheTop) {
  documents::DocumentTemplate tmpl = make_template("X", "X", "corps");
  tmpl.header_mode = "custom";
  tmpl.header_left = "{{REGION}}\n{{DISTRICT}}";
  tmpl.header_center = "REPOBLIKAN'I MADAGASIKARA";
  tmpl.header_right = "Réf. {{NUMERO}}";
  const Frame f = letterhead(sample_settings(true), "AUCUN", &tmpl,
                             {{"REGION", "Analamanga"}, {"DISTRICT", "Tana"}, {"NUMERO", "12"}});
  EXPECT_TRUE(f.canvas.of_kind(Kind::Image).empty());
  EXPECT_FALSE(f.canvas.find_text("Fitiavana - Tanindrazana - Fandrosoana"));  // no automatic heading
  const RecordedOp* left = f.canvas.find_text("Analamanga");
  ASSERT_TRUE(left);
  EXPECT_DOUBLE_EQ(left->x, 14);
  EXPECT_DOUBLE_EQ(left->y, 12);
  EXPECT_DOUBLE_EQ(f.canvas.find_text("Tana")->y, 12 + kPitch84);
  const RecordedOp* centre = f.canvas.find_text("REPOBLIKAN'I MADAGASIKARA");
  EXPECT_EQ(centre->align, Align::Center);
  EXPECT_DOUBLE_EQ(centre->x, 105);
  EXPECT_EQ(centre->font, (Font{Typeface::Helvetica, FontStyle::Bold, 8.4}));
  const RecordedOp* right = f.canvas.find_text("Réf. 12");
  EXPECT_EQ(right->align, Align::Right);
  EXPECT_DOUBLE_EQ(right->x, 196);
  // Two lines at 4.1 each plus 4 below would end at only 24.2, so 45 is a minimum that short
  // blocks do not reduce.
  EXPECT_DOUBLE_EQ(f.bottom, 45);
  expect_rules_at(f.canvas, 43, 45);
}

TEST(Letterhead, AFiveLineBlockUnderALeftLogoPushesTheBottomDown) {
  documents::DocumentTemplate tmpl = make_template("X", "X", "corps");
  // Upper case here and lower case in the test before: both spellings must select the custom
  // header.
  tmpl.header_mode = "CUSTOM";
  tmpl.header_left = "Un\nDeux\nTrois\nQuatre\nCinq";
  tmpl.header_right = "  \n ";  // blank: not drawn
  const Frame f = letterhead(sample_settings(true), "GAUCHE", &tmpl);
  ASSERT_EQ(f.canvas.of_kind(Kind::Image).size(), 1u);
  EXPECT_DOUBLE_EQ(f.canvas.find_text("Un")->y, 36);
  // Baselines are 3.70 apart although the bottom reserves 4.1 per line, so the last baseline is at
  // about 50.82 and the bottom at 60.5.
  EXPECT_DOUBLE_EQ(f.canvas.find_text("Cinq")->y, 36 + 4 * kPitch84);
  EXPECT_EQ(f.canvas.of_kind(Kind::Text).size(), 5u);
  EXPECT_DOUBLE_EQ(f.bottom, 60.5);  // 36 + 5 × 4.1, then 4 below
}

// With empty settings, only the layout name can cause the lower start. The resulting 45.1 just
// exceeds the minimum of 45, so the block itself sets the bottom.
TEST(Letterhead, CentredCustomLayoutStartsBelowTheCentreSlot) {
  documents::DocumentTemplate tmpl = make_template("X", "X", "corps");
  tmpl.header_mode = "CUSTOM";
  tmpl.header_center = "Bloc";
  // Centred even without any image.
  const Frame f = letterhead({}, "CENTRE", &tmpl);
  EXPECT_DOUBLE_EQ(f.canvas.find_text("Bloc")->y, 37);
  EXPECT_DOUBLE_EQ(f.bottom, 45.1);  // 35 + 2 + 4.1, then 4 below
}

class PlaceImage : public korindala::testing::TempDataDir {};

TEST_F(PlaceImage, SkipsUnreadableImagesWithAWarningAndOtherTextsSilently) {
  RecordingCanvas canvas;
  canvas.new_page();
  testing::WarningWatcher warnings;
  place_image(canvas, "C:/images/logo.png", 0, 0, 10, 10);
  place_image(canvas, "", 0, 0, 10, 10);
  // Checked before the unreadable data URL is tried, so that the path and the empty text are shown
  // to give no warning themselves.
  EXPECT_TRUE(warnings.lines().isEmpty());
  place_image(canvas,
              "data:image/webp;base64,UklGRiQAAABXRUJQVlA4IBgAAAAwAQCdASoBAAEAAwA0JaQAA3AA/vuUAAA=", 0, 0, 10,
              10);
  EXPECT_TRUE(canvas.of_kind(Kind::Image).empty());
  EXPECT_TRUE(warnings.saw("Logo non inséré"));
  place_image(canvas, testing::transparent_png_url(Qt::red), 1, 2, 3, 4);
  ASSERT_EQ(canvas.of_kind(Kind::Image).size(), 1u);
  // Still the single warning from the unreadable image: the successful placement adds none.
  EXPECT_EQ(warnings.lines().size(), 1);
}

// Empty settings make the footer fall back to its default text.
TEST(Footer, GreyRuleTextAndReferenceWithoutPageNumber) {
  RecordingCanvas canvas;
  canvas.new_page();
  foundation::SettingsMap settings;
  draw_footer(canvas, settings, "FKT/2026/00001");
  const auto rule = canvas.of_kind(Kind::Line).at(0);
  EXPECT_DOUBLE_EQ(rule.y, 281);
  EXPECT_EQ(rule.color, Color::grey(210));
  EXPECT_DOUBLE_EQ(rule.line_width, 0.25);
  const RecordedOp* text = canvas.find_text("Document généré hors ligne");
  ASSERT_TRUE(text);
  EXPECT_DOUBLE_EQ(text->x, 14);
  EXPECT_DOUBLE_EQ(text->y, 286);
  EXPECT_EQ(text->color, Color::grey(90));
  EXPECT_EQ(text->font, (Font{Typeface::Helvetica, FontStyle::Regular, 7.5}));
  const RecordedOp* reference = canvas.find_text("FKT/2026/00001");
  EXPECT_EQ(reference->align, Align::Right);
  EXPECT_DOUBLE_EQ(reference->x, 196);
  // Counting the texts is what proves there is no page number: only the footer text and the
  // reference are drawn.
  EXPECT_EQ(canvas.of_kind(Kind::Text).size(), 2u);
  // The footer writes in grey and must put the text colour back to black, or whatever is drawn
  // next on the canvas would inherit the grey.
  EXPECT_EQ(canvas.text_color(), kBlack);
}

}  // namespace
}  // namespace korindala::pdf
