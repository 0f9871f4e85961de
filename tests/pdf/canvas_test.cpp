/*
 * Checks what decides how a PDF page comes out: text conversion to code page 1252, line wrapping,
 * font measurement and image preparation. A recording canvas stands in for a real page, so lines
 * and widths can be compared directly. Wrapping relies on the same measure function that the tests
 * use to verify it, and the separate measuring test ties that function to known glyph widths. The
 * image tests follow a data URL or raw bytes through to samples ready for embedding, or to nullopt
 * when they are refused.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <vector>

#include "foundation/paper/pdf_image.h"
#include "foundation/paper/recording_canvas.h"
#include "foundation/paper/win_ansi.h"
#include "pdf_fixtures.h"

namespace korindala::pdf {
namespace {

TEST(WinAnsi, ConvertsToCodePage1252) {
  struct Case {
    const char16_t* text;
    const char* expected;
  };
  const Case cases[] = {
      {u"Région", "R\xE9gion"},
      {u"l’État — 5 €", "l\x92\xC9tat \x97 5 \x80"},
      {u"œuvre «x» Ÿ", "\x9Cuvre \xABx\xBB \x9F"},
      {u"1\u202F500\u00A0Ar", "1 500 Ar"},  // narrow and ordinary no-break spaces
      {u"Ω 漢 \U0001F600!", "? ? ?!"},      // outside the code page, one "?" per character
      {u"a\tb", "a b"},
      {u"Re\u0301gion", "R\xE9gion"},  // an accent typed after its letter is composed first
      {u"n\u0303 \u014B\u0301", "\xF1 ??"},  // composed where the code page has the letter
  };
  // Composition comes before the lookup: "e" with a combining acute becomes one byte, E9. Where no
  // composed letter exists, base and accent each give a "?", which is why the last row ends in
  // two.
  for (const Case& c : cases) EXPECT_EQ(to_win_ansi(QString::fromUtf16(c.text)), c.expected);
}

// The screen draws each byte as the character the PDF's font shows for it.
TEST(WinAnsi, EveryByteGivenDecodesToItsCharacter) {
  for (int b = 0x20; b <= 0xFF; ++b) {
    const char16_t c = win_ansi_char(static_cast<unsigned char>(b));
    const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    if (unassigned || b == 0x7F || b == 0xA0) continue;  // never given: "?" and the space stand in
    // The cast matters where char is signed: byte 0xE9 would otherwise compare as -23 instead of
    // 233.
    EXPECT_EQ(static_cast<unsigned char>(win_ansi_byte(c)), b) << b;
  }
  EXPECT_EQ(win_ansi_char(0x80), u'€');
  EXPECT_EQ(win_ansi_char(0x92), u'’');
  EXPECT_EQ(win_ansi_char(0xE9), u'é');
}

// What the clerk is warned of before issuing: each character that will print as "?", as the
// reader sees it (a whole emoji, a letter with its combining accent), once, in order.
TEST(WinAnsi, UnprintableCharactersAreListedOnceEach) {
  struct Case {
    const char* name;
    const char16_t* text;
    std::vector<const char16_t*> listed;
  };
  // The expected lists are in order of first appearance. "ß" is absent from its row because the
  // code page has it, while the capital "ẞ" is listed.
  const Case cases[] = {
      {"French and Malagasy print", u"Ambohimanarina été — « Fitiavana » l’œuvre, 12 500 Ar, 5 € ?", {}},
      {"letters outside the code page", u"Ŋ Straße ẞ Ŋ", {u"Ŋ", u"ẞ"}},
      {"Arabic script", u"Ali علي", {u"ع", u"ل", u"ي"}},
      {"emoji, with skin tone and joined", u"ok 👍🏽 👨‍👩‍👧 👍🏽", {u"👍🏽", u"👨‍👩‍👧"}},
      {"accent typed after its letter", u"Re\u0301gion e\u0301", {}},
      {"combining accent on a letter outside", u"Re\u0301gion \u014B\u0301", {u"\u014B\u0301"}},
      {"a half surrogate pair", u"x\xD83D y", {u"\xD83D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList expected;
    for (const char16_t* s : c.listed) expected << QString::fromUtf16(s);
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(unprintable_characters(text), expected);
    // Each listed character is exactly what comes out as "?" (one per code point).
    QString rest = text;
    // Removal takes out each occurrence, so an item listed once, like the repeated thumb,
    // disappears everywhere.
    for (const QString& listed : expected) rest.remove(listed);
    // Compares two yes-or-no answers: once the listed characters are gone, a "?" may come out only
    // if one was typed. The first row ends with a real "?", so a plain check for no "?" would fail
    // there.
    EXPECT_EQ(to_win_ansi(rest).find('?') == std::string::npos, !text.contains('?'));
  }
}

class Wrapping : public ::testing::Test {
 protected:
  // Wrapping depends on the current font, so it is chosen before any call to wrap or measure.
  void SetUp() override { canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 11.2); }
  RecordingCanvas canvas_;
};

TEST_F(Wrapping, KeepsLineBreaksAndEmptyLines) {
  // A carriage return with its line feed counts as one break, and the second line feed yields an
  // empty line. Empty text still gives one line, not none.
  EXPECT_EQ(canvas_.wrap("Premier\r\n\nTroisième", 100), QStringList({"Premier", "", "Troisième"}));
  EXPECT_EQ(canvas_.wrap("", 100), QStringList({""}));
}

TEST_F(Wrapping, FillsGreedilyWithinTheWidth) {
  const QString text =
      "Je soussigné, Chef du Fokontany Ambohijatovo, certifie que la personne nommée ci-dessous réside "
      "effectivement dans le Fokontany depuis plusieurs années et y exerce une activité déclarée.";
  const double width = 80;
  const QStringList lines = canvas_.wrap(text, width);
  ASSERT_GT(lines.size(), 2);
  // Joining with single spaces restores the text, which shows that each break replaced exactly one
  // space and no word was lost or repeated.
  EXPECT_EQ(lines.join(' '), text);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    EXPECT_LE(canvas_.measure(lines[i]), width) << lines[i].toStdString();
    // Greedy: the next line's first word would not have fitted.
    if (i + 1 < lines.size()) {
      EXPECT_GT(canvas_.measure(lines[i] + ' ' + lines[i + 1].section(' ', 0, 0)), width);
    }
  }
}

TEST_F(Wrapping, BreaksWordsLongerThanTheWidth) {
  const QString word = QString("ABCDEFGHIJ").repeated(12);
  const QStringList lines = canvas_.wrap("court " + word + " fin", 40);
  ASSERT_GE(lines.size(), 4);
  // The long word does not start in the space left after "court"; it begins on its own line and is
  // cut there to fit.
  EXPECT_EQ(lines.first(), "court");
  // The last piece of the cut word is treated as a normal word, so "fin" follows it on the same
  // line if it fits.
  EXPECT_EQ(lines.last().right(4), " fin");
  // Spaces are removed on both sides so that only the letters count; a hyphen added at a cut would
  // show up here.
  EXPECT_EQ(lines.join("").remove(' '), ("court" + word + "fin"));
  for (const QString& line : lines) EXPECT_LE(canvas_.measure(line), 40);
}

// Widths come out in millimetres: thousandths times the size give points, and 25.4/72 converts
// them. At size 10, "H H" is 17.22 points, about 6.07 mm.
TEST(Measuring, UsesTheStandardFontWidths) {
  RecordingCanvas canvas;
  canvas.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
  // Helvetica: "H" is 722 thousandths of the size, a space 278.
  EXPECT_NEAR(canvas.measure("H H"), (722 + 278 + 722) * 10 / 1000.0 * 25.4 / 72, 1e-9);
  canvas.set_font(Typeface::Times, FontStyle::Bold, 10);
  EXPECT_NEAR(canvas.measure("H"), 778 * 10 / 1000.0 * 25.4 / 72, 1e-9);
}

QByteArray png_bytes(const QString& data_url) {
  // Takes what follows the first comma, where a data URL's header ends.
  return QByteArray::fromBase64(data_url.section(',', 1).toLatin1());
}

QColor sample_at(const PdfImage& image, int x, int y) {
  // Rows are packed without padding, three bytes a pixel. In an 8 by 6 image, pixel (7, 5) starts
  // at (5 * 8 + 7) * 3 = 141, the last of 144 bytes. It must not be used on JPEG data, which stays
  // compressed, and it checks no bounds.
  const auto* p = reinterpret_cast<const uchar*>(image.data.constData()) + (y * image.width + x) * 3;
  return QColor(p[0], p[1], p[2]);
}

TEST(Images, TransparencyIsFlattenedOntoWhite) {
  const std::optional<PdfImage> image = image_from_data_url(testing::transparent_png_url(Qt::red, 40));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->kind, ImageKind::Png);
  ASSERT_EQ(image->samples, PdfImage::Samples::Rgb);
  // An assertion rather than an expectation, because sample_at would read past the end of a
  // shorter buffer.
  ASSERT_EQ(image->data.size(), 40 * 40 * 3);
  // The flag records that the source had transparency; the opaque image below leaves it false. The
  // samples alone cannot tell, since flattened areas are simply white.
  EXPECT_TRUE(image->clear_white);
  EXPECT_EQ(sample_at(*image, 1, 1), QColor(Qt::white));  // was transparent
  EXPECT_EQ(sample_at(*image, 20, 20), QColor(Qt::red));
}

TEST(Images, OpaqueImagesKeepTheirPixelsAndJpegItsBytes) {
  QImage opaque(8, 6, QImage::Format_RGB888);
  opaque.fill(QColor(10, 200, 30));
  QByteArray png, jpeg;
  // The buffers write into these arrays by pointer, so the arrays are declared first and outlive
  // them.
  QBuffer png_buffer(&png), jpeg_buffer(&jpeg);
  png_buffer.open(QIODevice::WriteOnly);
  jpeg_buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(opaque.save(&png_buffer, "PNG"));
  ASSERT_TRUE(opaque.save(&jpeg_buffer, "JPEG"));

  const std::optional<PdfImage> from_png = prepare_image(ImageKind::Png, png);
  ASSERT_TRUE(from_png);
  EXPECT_FALSE(from_png->clear_white);
  ASSERT_EQ(from_png->data.size(), 8 * 6 * 3);
  EXPECT_EQ(sample_at(*from_png, 7, 5), QColor(10, 200, 30));

  const std::optional<PdfImage> from_jpeg = prepare_image(ImageKind::Jpeg, jpeg);
  ASSERT_TRUE(from_jpeg);
  EXPECT_EQ(from_jpeg->samples, PdfImage::Samples::Jpeg);
  // A JPEG within the size limit is passed through byte for byte, which avoids the loss of a
  // second compression.
  EXPECT_EQ(from_jpeg->data, jpeg);
  EXPECT_EQ(from_jpeg->width, 8);
  EXPECT_EQ(from_jpeg->height, 6);
}

TEST(Images, LargeImagesAreScaledDownToEightHundredPixels) {
  QImage photo(2400, 1200, QImage::Format_RGB888);
  photo.fill(Qt::darkCyan);
  for (const char* format : {"PNG", "JPEG"}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, format));
    const auto image = prepare_image(QByteArray(format) == "PNG" ? ImageKind::Png : ImageKind::Jpeg, bytes);
    ASSERT_TRUE(image) << format;
    // The longer side is brought to 800 and the other follows: 2400 by 1200 is divided by 3,
    // giving 800 by 400. An image over the limit has to be resampled, so a JPEG this large cannot
    // keep its bytes.
    EXPECT_EQ(image->width, 800) << format;
    EXPECT_EQ(image->height, 400) << format;
  }
}

TEST(Images, KindFollowsTheMediaTypeAndUnreadableDataIsRefused) {
  const QString png_url = testing::transparent_png_url(Qt::blue);
  // PNG bytes announced as JPEG are read as JPEG, and fail.
  QString as_jpeg = png_url;
  // Only the label changes, so the refusal shows that the announced type picks the decoder.
  as_jpeg.replace("image/png", "image/jpeg");
  EXPECT_FALSE(image_from_data_url(as_jpeg));
  EXPECT_FALSE(image_from_data_url("data:image/webp;base64," +
                                   QString::fromLatin1(QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16).toBase64())));
  EXPECT_FALSE(image_from_data_url("data:image/png;base64,AAAA"));
  EXPECT_FALSE(image_from_data_url("C:/logo.png"));
  // Thirty bytes keep the start of the PNG but not its pixels, so a recognisable beginning is not
  // enough to be accepted.
  EXPECT_FALSE(prepare_image(ImageKind::Png, png_bytes(png_url).left(30)));
}

}  // namespace
}  // namespace korindala::pdf
