// One laid-out paper, three surfaces: the PDF writer, the screen and the printer.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include "documents/pdf/document_layout.h"
#include "documents/pdf/receipt_layout.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/paper/paint_canvas.h"
#include "pdf_fixtures.h"
#include "sample_papers.h"
#include "support/pdf_tools.h"
#include "support/temp_data_dir.h"
#include "support/widget_test.h"

namespace korindala::pdf {
namespace {

QString run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  EXPECT_TRUE(process.waitForFinished(20000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A black-and-white image, as a QR code is.
PdfImage checker() {
  QImage image(24, 24, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if ((x / 4 + y / 4) % 2) image.setPixel(x, y, qRgb(0, 0, 0));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return *prepare_image(ImageKind::Png, png);
}

// Pages of three sheets, each with a text, a framed box and an image; the first with a code too.
LaidOutPaper three_sheets() {
  const std::optional<PdfImage> disc = image_from_data_url(testing::transparent_png_url(Qt::darkGreen));
  const PdfImage code = checker();
  return LaidOutPaper::lay_out([&](PdfCanvas& canvas) {
    const struct {
      PageSize size;
      Orientation orientation;
      const char* text;
    } pages[] = {{PageSize::A4, Orientation::Portrait, "Certificat de résidence"},
                 {PageSize::A5, Orientation::Landscape, "Reçu n° REC/2026/00001"},
                 {PageSize::A4, Orientation::Landscape, "LISTE DE LA POPULATION"}};
    for (const auto& page : pages) {
      canvas.new_page(page.size, page.orientation);
      canvas.set_font(Typeface::Helvetica, FontStyle::Bold, 14);
      canvas.text(20, 30, QString::fromUtf8(page.text));
      canvas.set_fill_color(Color::grey(230));
      canvas.rect(20, 40, 80, 20, RectStyle::FillStroke);
      canvas.image(*disc, 120, 40, 20, 20);
      if (canvas.page_count() == 1) canvas.image(code, 150, 40, 20, 20);
    }
  });
}

// Replaying a laid-out paper onto the PDF writer gives the very file the layout writes directly:
// every operation keeps the state it was drawn with.
TEST(LaidOutPaper, ReplaysToTheSamePdfAsTheLayout) {
  const foundation::SettingsMap settings = samples::sample_settings();
  const DocumentPaper certificate = samples::sample_paper(samples::builtin_template("RESIDENCE"), "TROIS", 1, settings);
  EXPECT_EQ(paper_pdf(laid_out_document(certificate)), render_document_pdf(certificate));
  EXPECT_EQ(paper_pdf(laid_out_receipt(samples::cash_receipt(), settings)),
            render_receipt_pdf(samples::cash_receipt(), settings));

  DocumentPaper longer = certificate;
  longer.tmpl.body = testing::numbered_lines(80);
  const LaidOutPaper paper = laid_out_document(longer);
  ASSERT_EQ(paper.page_count(), 3);
  EXPECT_EQ(paper_pdf(paper), render_document_pdf(longer));
  // A range of pages: the second page alone, as the first of its own drawing.
  RecordingCanvas second;
  paper.draw(second, 1, 1);
  EXPECT_EQ(second.page_count(), 1);
  EXPECT_NE(second.find_text("Ligne 40"), nullptr);
  EXPECT_EQ(second.find_text("Ligne 1"), nullptr);
}

class PaintCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { korindala::testing::widget_app(); }
};

TEST_F(PaintCanvasTest, EachPageIsDrawnOnWhiteAtItsOwnProportions) {
  const LaidOutPaper paper = three_sheets();
  const struct {
    int height;
    double width_mm;
  } expected[] = {{594, 210}, {296, 210}, {297, 297}};
  for (int i = 0; i < 3; ++i) {
    const QImage page = paint_page(paper, i, 420);
    EXPECT_EQ(page.size(), QSize(420, expected[i].height)) << i;
    const double px = 420 / expected[i].width_mm;
    const auto at = [&](double x, double y) { return page.pixelColor(qRound(x * px), qRound(y * px)); };
    EXPECT_EQ(at(1, 1), QColor(Qt::white));
    EXPECT_EQ(at(60, 50), QColor(230, 230, 230)) << i;     // inside the filled box
    EXPECT_EQ(at(130, 50), QColor(Qt::darkGreen)) << i;   // the disc
    EXPECT_EQ(at(122, 42), QColor(Qt::white)) << i;       // its transparent corner
  }
  EXPECT_TRUE(paint_page(paper, 3, 420).isNull());
  EXPECT_TRUE(paint_page(LaidOutPaper(), 0, 420).isNull());
}

// What the PDF prints as "?" shows as "?" on the screen too.
TEST_F(PaintCanvasTest, TextGoesThroughTheSameCodePageAsThePdf) {
  const auto page_with = [](const QString& text) {
    return paint_page(LaidOutPaper::lay_out([&](PdfCanvas& canvas) { canvas.text(20, 20, text); }), 0, 400);
  };
  const QImage outside = page_with(QString::fromUtf16(u"Ω漢 1\u202F500 l’État"));
  EXPECT_EQ(outside, page_with(QString::fromUtf16(u"?? 1 500 l’État")));
  EXPECT_NE(outside, page_with(QString::fromUtf16(u"?? 1 500 l'État")));
}

class PrintingTest : public korindala::testing::TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    korindala::testing::widget_app();
    std::filesystem::create_directories(scratch());
  }
  QString path(const char* name) const { return QString::fromStdString((scratch() / name).string()); }
};

// The printer gets text, lines and the images themselves, each page on a sheet of its own size.
TEST_F(PrintingTest, VectorPagesEachOnItsOwnSheet) {
  const QString file = path("printed.pdf");
  {
    QPdfWriter writer(file);
    EXPECT_EQ(paint_pages(three_sheets(), writer, 0, -1), "");
  }
  // A range, on the sheet the device is set to, scaled to fit.
  const QString fitted = path("fitted.pdf");
  {
    QPdfWriter writer(fitted);
    writer.setPageLayout(sheet_layout({PageSize::A4, Orientation::Portrait, 210, 297}));
    EXPECT_EQ(paint_pages(three_sheets(), writer, 1, 2, Sheets::DeviceSheet), "");
  }

  KORINDALA_NEEDS_PDF_TOOLS();
  const QString info = run("pdfinfo", {"-f", "1", "-l", "3", file});
  static const QRegularExpression size(R"(Page\s+(\d) size:\s+([\d.]+) x ([\d.]+) pts)");
  QStringList sheets;
  for (auto it = size.globalMatch(info); it.hasNext();) {
    const auto m = it.next();
    sheets << QStringLiteral("%1x%2").arg(qRound(m.captured(2).toDouble())).arg(qRound(m.captured(3).toDouble()));
  }
  EXPECT_EQ(sheets, (QStringList{"595x842", "595x420", "842x595"}));
  // Text in the bundled fonts, embedded.
  const QString fonts = run("pdffonts", {file});
  EXPECT_TRUE(fonts.contains("LiberationSans-Bold")) << fonts.toStdString();
  const QString text = run("pdftotext", {"-layout", file, "-"});
  for (const char* expected : {"Certificat de résidence", "Reçu n° REC/2026/00001", "LISTE DE LA POPULATION"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << text.toStdString();
  // The images themselves at their own resolution, never a picture of the page, and losslessly
  // (a QR code recompressed as JPEG blurs).
  const QStringList images = run("pdfimages", {"-list", file}).split('\n', Qt::SkipEmptyParts).mid(2);
  QStringList found;
  for (const QString& line : images) {
    const QStringList f = line.simplified().split(' ');
    if (f.value(2) == "image") found << QStringLiteral("%1 %2 %3").arg(f.value(0), f.value(3), f.value(8));
  }
  EXPECT_EQ(found, (QStringList{"1 48 image", "1 24 image", "2 48 image", "3 48 image"})) << images.join('\n').toStdString();
  EXPECT_TRUE(run("pdfinfo", {fitted}).contains(QRegularExpression(R"(Pages:\s+2\b)")));
  EXPECT_FALSE(run("pdftotext", {fitted, "-"}).contains("Certificat"));
}

}  // namespace
}  // namespace korindala::pdf
