/*
 * Checks the payment receipt from its amounts and wording up to the finished sheet, without
 * writing a PDF. The drawing code runs against a RecordingCanvas, which keeps the operations so
 * that positions in millimetres, fonts and texts can be compared. Tests of a single copy open an
 * A5 landscape page before drawing, while layout_receipt opens its own. Several tests recognise a
 * kind of text by its x position or font size, for example 42.5 for the amount in words, so moving
 * a column in the layout means changing these selections too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "documents/pdf/amount_words.h"
#include "documents/pdf/receipt_layout.h"
#include "foundation/paper/recording_canvas.h"
#include "pdf_fixtures.h"

namespace korindala::pdf {
namespace {

using Kind = RecordedOp::Kind;

// Amounts are rounded to whole ariary before being spelled: 1500.5 gives 1501, which rounding
// halves to the even number would not. Negative amounts read as zero.
TEST(AmountInWords, FrenchWordsForWholeAriary) {
  struct Case {
    double amount;
    const char* words;
  };
  // Thousand stands alone ("mille", not "un mille") while million and milliard take "un". Groups
  // of zeros are skipped, as in 2000080001, which has no millions. Above the milliard there is no
  // larger unit, so 1e12 becomes "mille milliards".
  const Case cases[] = {
      {12500, "douze mille cinq cents"},
      {21000, "vingt et un mille"},
      {71000, "soixante et onze mille"},
      {1001000, "un million mille"},
      {2500750, "deux millions cinq cents mille sept cent cinquante"},
      {0, "zéro"},
      {180, "cent quatre-vingts"},
      {201, "deux cent un"},
      {1500.5, "mille cinq cent un"},
      {80000, "quatre-vingts mille"},
      {200000, "deux cents mille"},
      {17, "dix-sept"},
      {77, "soixante-dix-sept"},
      {91, "quatre-vingt-onze"},
      {99, "quatre-vingt-dix-neuf"},
      {100, "cent"},
      {1000, "mille"},
      {-25, "zéro"},
      {1e9, "un milliard"},
      {2000080001, "deux milliards quatre-vingts mille un"},
      {1e12, "mille milliards"},
  };
  for (const Case& c : cases) EXPECT_EQ(amount_in_words(c.amount), QString::fromUtf8(c.words)) << c.amount;
  // Values that are not finite give an empty text rather than "zéro", so they cannot be taken for
  // a real amount of nothing.
  EXPECT_EQ(amount_in_words(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(amount_in_words(std::numeric_limits<double>::infinity()), "");
}

// Rounds to whole ariary like the words do, so figures and words on one receipt agree; the carry
// may change the leading digits, as in 2499.5 becoming "2.500". Below one thousand no dot appears.
TEST(AmountDotted, GroupsOfThreeWithDots) {
  EXPECT_EQ(format_amount_dotted(1500), "1.500");
  EXPECT_EQ(format_amount_dotted(1234567), "1.234.567");
  EXPECT_EQ(format_amount_dotted(999), "999");
  EXPECT_EQ(format_amount_dotted(2499.5), "2.500");
  EXPECT_EQ(format_amount_dotted(0), "0");
}

// The usual entry of the tests below. The spaces around the name check that it is trimmed before
// printing, and the payment method is left at its default, which the receipt prints as "Espèces".
ReceiptEntry cash_entry() {
  ReceiptEntry e;
  e.amount = 12500;
  e.payer_name = "  RABE Hery ";
  e.payer_address = "Lot II M 45";
  e.items_json = R"([{"name":"Certificat de résidence","quantity":2},{"name":"Photocopie","quantity":1}])";
  e.entry_date = "2026-03-05";
  e.receipt_number = "REC/2026/00012";
  return e;
}

// Items win even when a label is set. A quantity of 1 adds no suffix, and a quantity given as the
// text "3" counts as a number. Unreadable JSON, an empty string and an empty list all fall through
// to the next source.
TEST(ReceiptPurpose, ItemsElseLabelElseCategory) {
  struct Case {
    const char* items;
    const char* label;
    const char* expected;
  };
  const Case cases[] = {
      {R"([{"name":"Acte","quantity":2},{"name":"Copie","quantity":1}])", "L", "Acte x2, Copie"},
      {R"([{"name":"Acte","quantity":"3"}])", "", "Acte x3"},
      {"pas du JSON", "Don de la commune", "Don de la commune"},
      {"", "Don de la commune", "Don de la commune"},
      {"[]", "", "Recettes diverses"},
  };
  for (const Case& c : cases) {
    // The category is set in every case, so its appearing just in the last one shows that it is
    // the last resort.
    ReceiptEntry e;
    e.items_json = c.items;
    e.label = c.label;
    e.category = "Recettes diverses";
    EXPECT_EQ(receipt_purpose(e), QString::fromUtf8(c.expected)) << c.items;
  }
}

TEST(ReceiptCopy, EveryTextAtItsPlace) {
  RecordingCanvas canvas;
  canvas.new_page(PageSize::A5, Orientation::Landscape);
  foundation::SettingsMap settings = testing::sample_settings(true);
  // The copy starts at the page corner and is 103.5 mm wide. Two such copies and a 3 mm gap fill
  // the 210 mm sheet.
  draw_receipt_copy(canvas, 0, 0, 103.5, 148, cash_entry(), settings);
  struct Expect {
    const char* text;
    double x, y;
    FontStyle style;
    double size;
    Align align;
  };
  // Positions follow from the boxes checked further down: the amount is centred at 72.5 + 24 / 2 =
  // 84.5, the words start 2.5 mm inside their box, and right-aligned text ends at 103.5 - 7 =
  // 96.5.
  const Expect expected[] = {
      {"B.P. Ar", 44.5, 13, FontStyle::Bold, 14, Align::Left},
      {"12.500", 84.5, 11.8, FontStyle::Bold, 10, Align::Center},
      {"Reçu de M", 7, 26, FontStyle::Italic, 12, Align::Left},
      {"RABE Hery", 38, 25.5, FontStyle::Regular, 10, Align::Left},
      {"Adresse : Lot II M 45", 7, 34, FontStyle::Regular, 8, Align::Left},
      {"La somme de :", 7, 47, FontStyle::Italic, 12, Align::Left},
      {"douze mille cinq cents ariary", 42.5, 45, FontStyle::Regular, 9, Align::Left},
      {"Motif :", 7, 75, FontStyle::Italic, 12, Align::Left},
      {"Certificat de résidence x2, Photocopie", 25, 73.2, FontStyle::Regular, 8.7, Align::Left},
      {"Antananarivo, le 5 mars 2026", 7, 99, FontStyle::Italic, 11, Align::Left},
      {"N°", 7, 114, FontStyle::Bold, 12, Align::Left},
      {"REC/2026/00012", 21, 113, FontStyle::Bold, 7.5, Align::Left},
      {"Paiement : Espèces", 96.5, 103, FontStyle::Bold, 7, Align::Right},
      {"Le receveur", 75.5, 136, FontStyle::Bold, 7, Align::Center},
  };
  for (const Expect& e : expected) {
    const RecordedOp* op = canvas.find_text(QString::fromUtf8(e.text));
    ASSERT_TRUE(op) << e.text;
    EXPECT_DOUBLE_EQ(op->x, e.x) << e.text;
    EXPECT_DOUBLE_EQ(op->y, e.y) << e.text;
    EXPECT_EQ(op->font, (Font{Typeface::Times, e.style, e.size})) << e.text;
    EXPECT_EQ(op->align, e.align) << e.text;
  }
  EXPECT_EQ(canvas.of_kind(Kind::Text).size(), std::size(expected));  // no Mobile Money lines

  const auto rects = canvas.of_kind(Kind::Rect);
  ASSERT_EQ(rects.size(), 3u);
  // As x, y, width and height: the amount box, the box of the amount in words and the number box,
  // in drawing order since they are compared by index. The first two share the right edge at 96.5
  // mm.
  const double boxes[3][4] = {{72.5, 5, 24, 10}, {40, 38, 56.5, 18}, {19, 105, 38, 13}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(rects[i].x, boxes[i][0]);
    EXPECT_DOUBLE_EQ(rects[i].y, boxes[i][1]);
    EXPECT_DOUBLE_EQ(rects[i].w, boxes[i][2]);
    EXPECT_DOUBLE_EQ(rects[i].h, boxes[i][3]);
    EXPECT_EQ(rects[i].color, Color::grey(80));
    EXPECT_DOUBLE_EQ(rects[i].line_width, 0.25);
  }
  const auto lines = canvas.of_kind(Kind::Line);
  ASSERT_EQ(lines.size(), 3u);  // payer rule and both purpose rules
  EXPECT_DOUBLE_EQ(lines[0].y, 27);
  EXPECT_DOUBLE_EQ(lines[1].y, 75);
  EXPECT_DOUBLE_EQ(lines[2].y, 84);
  EXPECT_DOUBLE_EQ(lines[2].x2, 96.5);
  // The settings also hold three logos and a signature, yet a single image is expected on the
  // copy.
  const auto stamp = canvas.of_kind(Kind::Image);
  ASSERT_EQ(stamp.size(), 1u);
  EXPECT_DOUBLE_EQ(stamp[0].x, 61.5);
  EXPECT_DOUBLE_EQ(stamp[0].y, 121);
  EXPECT_DOUBLE_EQ(stamp[0].w, 25);
}

// The opposite of the cash entry: no receipt number, no payer, empty settings and a purpose far
// too long. The reference then appears twice, in the number box and on its own line, and dots to
// be filled in by hand replace the place name.
TEST(ReceiptCopy, MobileMoneyLargeAmountLongPurposeAndNoNumber) {
  ReceiptEntry e;
  e.amount = 12'345'678;
  e.payment_method = "Mobile Money";
  e.reference = "MP260304.1532.B12345";
  e.payment_date = "2026-03-04";
  e.entry_date = "2026-03-05";
  // Twelve different names with quantity 1, which adds no suffix, make a purpose that cannot fit
  // its two lines.
  QStringList items;
  for (int i = 1; i <= 12; ++i)
    items << QString(R"({"name":"Certificat de bonne conduite %1","quantity":1})").arg(i);
  e.items_json = "[" + items.join(',') + "]";
  RecordingCanvas canvas;
  canvas.new_page(PageSize::A5, Orientation::Landscape);
  draw_receipt_copy(canvas, 0, 0, 103.5, 148, e, {});

  EXPECT_DOUBLE_EQ(canvas.find_text("12.345.678")->font.size, 8);      // ten characters
  EXPECT_DOUBLE_EQ(canvas.find_text("MP260304.1532.B12345")->y, 113);  // reference in the number box
  EXPECT_DOUBLE_EQ(canvas.find_text("Réf. : MP260304.1532.B12345")->y, 109);
  EXPECT_DOUBLE_EQ(canvas.find_text("Date : 4 mars 2026")->y, 115);
  EXPECT_TRUE(canvas.find_text("Paiement : Mobile Money"));
  EXPECT_TRUE(canvas.find_text_starting("........................, le 5 mars 2026"));
  EXPECT_TRUE(canvas.of_kind(Kind::Image).empty());
  // Purpose lines are recognised by their size of 8.7 and lines of the amount in words by their x
  // of 42.5. Each comparison adds 0 or 1.
  int purpose_lines = 0, word_lines = 0;
  for (const RecordedOp& op : canvas.of_kind(Kind::Text)) {
    purpose_lines += op.font.size == 8.7;
    word_lines += op.x == 42.5;
  }
  EXPECT_EQ(purpose_lines, 2);
  EXPECT_EQ(word_lines, 2);
  // The first line stays at 45, where a one-line amount is also printed, so wrapping extends
  // downwards.
  EXPECT_DOUBLE_EQ(canvas.find_text_starting("douze millions")->y, 45);

  // With neither number nor reference, the second argument names the file. Once there is a receipt
  // number it is used instead, its slashes turned into hyphens because a file name cannot contain
  // them.
  e.reference.clear();
  EXPECT_EQ(receipt_file_name(e, 1767225600123), "RECU_1767225600123.pdf");
  e.receipt_number = "REC/2026/00003";
  EXPECT_EQ(receipt_file_name(e, 1), "RECU_REC-2026-00003.pdf");
}

// The amount in words is never cut: every word is printed inside the "La somme de" box and the
// text always ends with "ariary", up to the largest amount a store accepts.
TEST(ReceiptCopy, TheAmountInWordsIsNeverCut) {
  // The first three have long spellings that need several lines; 12 500 is the short one for
  // comparison.
  for (const double amount : {1'797'797.0, 777'777'777.0, 999'999'999.0, 12'500.0}) {
    SCOPED_TRACE(amount);
    ReceiptEntry e = cash_entry();
    e.amount = amount;
    RecordingCanvas canvas;
    canvas.new_page(PageSize::A5, Orientation::Landscape);
    draw_receipt_copy(canvas, 0, 0, 103.5, 148, e, {});
    QStringList lines;
    for (const RecordedOp& op : canvas.of_kind(Kind::Text)) {
      if (op.x != 42.5) continue;
      lines << op.text;
      // Inside the box (38 to 56 mm), descenders included.
      EXPECT_GE(op.y, 38 + op.font.size / kPointsPerMm);
      EXPECT_LE(op.y + 0.25 * op.font.size / kPointsPerMm, 56);
    }
    EXPECT_LE(lines.size(), 3);
    // Joining the lines with single spaces must rebuild the full wording, so a lost, shortened or
    // split word fails here. It also means that lines are broken at spaces.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), amount_in_words(amount) + QStringLiteral(" ariary"));
  }
}

// Left and right ends (mm) of a recorded text, measured in its own font.
std::pair<double, double> extent(const RecordedOp& op) {
  // A separate canvas does the measuring, so the recording under test keeps its operations and
  // current font.
  RecordingCanvas ruler;
  ruler.set_font(op.font);
  const double width = ruler.measure(op.text);
  // The recorded x is the anchor, not the left edge. A right-aligned text at 96.5 that is 30 mm
  // wide runs from 66.5 to 96.5; a centred one extends half its width to either side.
  const double left =
      op.align == Align::Right ? op.x - width : op.align == Align::Center ? op.x - width / 2 : op.x;
  return {left, left + width};
}

// A payer's name is set smaller as it grows, then on two lines that end on the rule, then cut
// with "…": never through the rule or past the copy's edge.
TEST(ReceiptCopy, ALongPayerNameStaysAboveTheRule) {
  struct Case {
    const char* name;
    int length;
    int lines;
    bool smaller;
    bool cut;
  };
  // The four lengths step through the stages: full size, reduced size, two lines, two lines with a
  // cut. The 120 characters must still be too long at the smallest size allowed, 7 points.
  const Case cases[] = {
      {"short", 20, 1, false, false},
      {"long", 40, 1, true, false},
      {"very long", 70, 2, true, false},
      {"120 characters", 120, 2, true, true},
  };
  const QString words = "RAKOTOMALALA Andrianaivo Fanomezantsoa Tsiorinirina Hery Mamy Faniry ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReceiptEntry e = cash_entry();
    // The sample has 69 characters with its closing space, so three repeats cover the longest case
    // and keep the words apart. Trimming matters because the printed name is compared with this
    // one below.
    e.payer_name = words.repeated(3).left(c.length).trimmed();
    RecordingCanvas canvas;
    canvas.new_page(PageSize::A5, Orientation::Landscape);
    draw_receipt_copy(canvas, 0, 0, 103.5, 148, e, {});
    std::vector<RecordedOp> payer;
    for (const RecordedOp& op : canvas.of_kind(Kind::Text))
      if (op.x == 38) payer.push_back(op);
    ASSERT_EQ(payer.size(), static_cast<std::size_t>(c.lines));
    QStringList printed;
    for (const RecordedOp& op : payer) {
      printed << op.text;
      EXPECT_EQ(op.font.size < 10, c.smaller);
      EXPECT_GE(op.font.size, 7);
      // The payer rule stops 10 mm before the edge of the copy and lies at 27 mm. At 10 points the
      // descenders reach about 25.5 + 0.77 = 26.27 mm, which clears it. Upwards, the limit is the
      // bottom of the amount box, 5 + 10 = 15 mm.
      EXPECT_LE(extent(op).second, 103.5 - 10 + 1e-9);                // left of the rule's end
      EXPECT_LE(op.y + 0.217 * op.font.size / kPointsPerMm, 27 - 0.125);  // descenders above the rule
      EXPECT_GT(op.y - 0.7 * op.font.size / kPointsPerMm, 15);            // below the amount box
    }
    // The last line keeps the height of a one-line name, so a second line pushes the first one up
    // rather than crossing the rule.
    EXPECT_DOUBLE_EQ(payer.back().y, 25.5);
    const QString joined = printed.join(' ');
    EXPECT_EQ(joined.endsWith("…"), c.cut);
    // Without its ellipsis, one character, the printed text must be the beginning of the name: a
    // cut may drop the end but change nothing before it.
    EXPECT_TRUE(e.payer_name.startsWith(joined.chopped(c.cut ? 1 : 0))) << joined.toStdString();
  }
}

// Every other text that comes from the register or the settings keeps inside the copy and
// inside its own box when it is far too long.
TEST(ReceiptCopy, LongTextsStayInTheirBoxes) {
  ReceiptEntry e = cash_entry();
  e.payer_address = QString("Lot IVX 1234 Bis Ambohijatovo Atsimo, secteur 7, derrière le marché ").repeated(3);
  e.payment_method = "Mobile Money";
  e.reference = "MP260304.1532.B12345.TRANSACTION.0000987654321.ORANGE";
  e.receipt_number.clear();  // the reference goes into the number box
  // A long month name with a two-digit day takes more room on the line it shares with the commune.
  e.entry_date = "2026-09-28";
  RecordingCanvas canvas;
  canvas.new_page(PageSize::A5, Orientation::Landscape);
  const foundation::SettingsMap settings{{"commune", "Commune urbaine d’Antananarivo Renivohitra, Arrondissement"}};
  draw_receipt_copy(canvas, 0, 0, 103.5, 148, e, settings);
  int address_lines = 0, number_lines = 0;
  for (const RecordedOp& op : canvas.of_kind(Kind::Text)) {
    SCOPED_TRACE(op.text.toStdString());
    const auto [left, right] = extent(op);
    // Both margins are 7 mm; the 1e-9 absorbs rounding in the measured widths.
    EXPECT_GE(left, 7 - 1e-9);
    EXPECT_LE(right, 103.5 - 7 + 1e-9);
    const double descent = 0.217 * op.font.size / kPointsPerMm;
    // Labels also start at x = 7, so the size below 12 points and the height between 30 and 40 mm
    // single out the address. It must end above 38 mm, the top of the box for the amount in words.
    if (op.x == 7 && op.font.size < 12 && op.y > 30 && op.y < 40) {  // address
      ++address_lines;
      EXPECT_LT(op.y + descent, 38);
    }
    // The number box spans 19 to 57 mm across and 105 to 118 mm down. Text starts 2 mm inside it
    // and must stop 2 mm before its right side, at 55 mm.
    if (op.x == 21) {  // number box
      ++number_lines;
      EXPECT_GT(op.y - 0.7 * op.font.size / kPointsPerMm, 105);
      EXPECT_LT(op.y + descent, 118);
      EXPECT_LE(right, 19 + 38 - 2 + 1e-9);
    }
    if (op.align == Align::Right && op.y > 100) {
      EXPECT_GE(left, 57 + 1);  // clear of the number box
    }
  }
  EXPECT_EQ(address_lines, 2);
  EXPECT_EQ(number_lines, 2);
  // When the line is too long the commune is shortened and the date stays whole, as a receipt
  // without its full date would lose essential information.
  const QString place = canvas.find_text_starting("Commune urbaine d’Antananarivo")->text;
  EXPECT_TRUE(place.endsWith("…, le 28 septembre 2026")) << place.toStdString();
  EXPECT_TRUE(canvas.find_text_starting("Réf. : MP260304")->text.endsWith("…"));
  EXPECT_DOUBLE_EQ(canvas.find_text("Le receveur")->font.size, 7);
}

// Compares the halves of the recording instead of listing positions again, which the copy tests
// above already pin down.
TEST(ReceiptSheet, TwoIdenticalCopiesAndADashedCut) {
  RecordingCanvas canvas;
  layout_receipt(canvas, cash_entry(), testing::sample_settings(true));
  ASSERT_EQ(canvas.page_count(), 1);
  EXPECT_DOUBLE_EQ(canvas.page_width(), 210);
  EXPECT_DOUBLE_EQ(canvas.page_height(), 148);

  // The second copy repeats the first operation for operation, 106.5 mm to the right.
  std::vector<RecordedOp> drawn;
  // The new page and the dashed cut belong to the sheet rather than to a copy. Without them the
  // list must split evenly, the first copy drawn entirely before the second.
  for (const RecordedOp& op : canvas.ops())
    if (op.kind != Kind::NewPage && op.kind != Kind::DashedLine) drawn.push_back(op);
  ASSERT_EQ(drawn.size() % 2, 0u);
  const std::size_t half = drawn.size() / 2;
  // Keeps the loop from passing on a sheet with hardly anything drawn.
  ASSERT_GT(half, 20u);
  for (std::size_t i = 0; i < half; ++i) {
    const RecordedOp& a = drawn[i];
    const RecordedOp& b = drawn[half + i];
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.text, b.text);
    EXPECT_LT(a.x, 105) << a.text.toStdString();
    EXPECT_DOUBLE_EQ(b.x - a.x, 106.5) << a.text.toStdString();
    // A line has a second end, which must move by the same distance.
    if (a.kind == Kind::Line) {
      EXPECT_DOUBLE_EQ(b.x2 - a.x2, 106.5);
    }
    EXPECT_DOUBLE_EQ(a.y, b.y);
    EXPECT_DOUBLE_EQ(a.w, b.w);
    EXPECT_EQ(a.font, b.font);
  }
  // The cut runs down the middle, 210 / 2 = 105 mm, inside the gap between the copies from 103.5
  // to 106.5 mm, and stops 3 mm short of the top and bottom edges.
  const auto cut = canvas.of_kind(Kind::DashedLine);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_DOUBLE_EQ(cut[0].x, 105);
  EXPECT_DOUBLE_EQ(cut[0].x2, 105);
  EXPECT_DOUBLE_EQ(cut[0].y, 3);
  EXPECT_DOUBLE_EQ(cut[0].y2, 145);
  EXPECT_DOUBLE_EQ(cut[0].dash, 1);
  EXPECT_DOUBLE_EQ(cut[0].gap, 1);
  EXPECT_EQ(cut[0].color, Color::grey(90));
}

}  // namespace
}  // namespace korindala::pdf
