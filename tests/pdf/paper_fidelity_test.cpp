// The screen shows the paper as the PDF prints it: the paint canvas's page at 100 dpi against
// poppler's rendering of the PDF at 100 dpi (with URW's metric-compatible standard fonts), text
// line by text line and image by image.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>

#include <algorithm>
#include <climits>

#include "documents/pdf/document_layout.h"
#include "documents/pdf/receipt_layout.h"
#include "foundation/paper/font_metrics.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/paper/paint_canvas.h"
#include "foundation/paper/win_ansi.h"
#include "sample_papers.h"
#include "support/pdf_tools.h"
#include "support/temp_data_dir.h"
#include "support/widget_test.h"

namespace korindala::pdf {
namespace {

// At 100 dpi a pixel is 0.254 mm wide, so an ink box can't place an edge more finely than that. A
// change here also changes how many whole pixels kToleranceMm rounds to.
constexpr int kDpi = 100;
constexpr double kToleranceMm = 0.5;

// Pixel bounds with both ends included. It starts inverted, so the first accepted pixel sets all
// four sides through min and max, and a single pixel gives left == right, which is not empty.
struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  bool empty() const { return right < left; }
  std::string text() const {
    return empty() ? "none"
                   : QStringLiteral("(%1, %2)–(%3, %4)").arg(left).arg(top).arg(right).arg(bottom).toStdString();
  }
};

// The box of the pixels within `region` that `ink` accepts.
template <typename Ink>
Box ink_box(const QImage& image, const QRectF& region, Ink ink) {
  Box box;
  // Growing outwards to whole pixels keeps partly covered edge pixels. The intersection keeps
  // pixel() within the image, and a region wholly outside it gives loops that never run and an
  // empty box.
  const QRect r = region.toAlignedRect().intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (ink(image.pixel(x, y))) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

bool dark(QRgb p) { return qGray(p) < 150; }
// One channel below 230 is enough, so a pale colour counts too: pure yellow has a grey value of
// 215 and fails dark(), but its blue of 0 passes here.
bool not_white(QRgb p) { return qRed(p) < 230 || qGreen(p) < 230 || qBlue(p) < 230; }

class PaperFidelity : public korindala::testing::TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    korindala::testing::widget_app();
    // QFile::open doesn't create missing folders, so the directory must exist before poppler_page
    // writes into it.
    std::filesystem::create_directories(scratch());
  }

  // Page 1 of the paper's PDF as poppler draws it.
  QImage poppler_page(const LaidOutPaper& paper) {
    const QString pdf = QString::fromStdString((scratch() / "paper.pdf").string());
    const QString png = QString::fromStdString((scratch() / "poppler").string());
    QFile file(pdf);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(paper_pdf(paper));
    // Closing flushes the buffered bytes, so pdftoppm reads a complete file.
    file.close();
    QProcess process;
    process.start("pdftoppm", {"-r", QString::number(kDpi), "-png", "-singlefile", "-f", "1", "-l", "1", pdf, png});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // With -singlefile the tool appends just ".png" to the given root, without a page number. A
    // missing file gives a null image, which the caller checks.
    return QImage(png + ".png").convertToFormat(QImage::Format_RGB32);
  }

  // Every text line's ink and every image's ink on page 1 lie within the tolerance of their
  // places in poppler's rendering.
  void expect_same_places(const LaidOutPaper& paper) {
    const QImage reference = poppler_page(paper);
    ASSERT_FALSE(reference.isNull());
    // Painting at the reference's width gives both images the same pixels per mm, so one region
    // serves both.
    const QImage ours = paint_page(paper, 0, reference.width());
    ASSERT_LE(std::abs(ours.height() - reference.height()), 1);
    const double px = reference.width() / paper.page(0).width;  // pixels per mm
    // Ink boxes are whole pixels: 0.5 mm is two of them at 100 dpi.
    const long tolerance = std::lround(kToleranceMm * px);
    int texts = 0, images = 0;
    for (const RecordedOp& op : paper.ops()) {
      // Recorded pages count from 1, while page() and paint_page() are given 0 for the same page.
      if (op.page != 1) break;
      QRectF region;
      bool (*ink)(QRgb) = dark;
      if (op.kind == RecordedOp::Kind::Text) {
        const std::string bytes = to_win_ansi(op.text);
        // Blank or empty text leaves no ink, and the check for an empty expected box below would
        // fail on it.
        if (bytes.find_first_not_of(' ') == std::string::npos) continue;
        // This canvas draws nothing; it supplies place_text, which resolves the alignment into a
        // left edge and extra word space. A justified line with 4 spaces and 0.5 mm of word space
        // reaches 2 mm past its natural width.
        RecordingCanvas canvas;
        canvas.set_font(op.font);
        const TextPlacement place = canvas.place_text(op.x, op.text, bytes, op.align, op.w);
        const double right = place.left + text_width_mm(op.font, bytes) +
                             double(std::count(bytes.begin(), bytes.end(), ' ')) * place.word_space;
        // The font size in mm: 10 pt is about 3.53 mm, so the region runs from 3.35 mm above the
        // baseline to 1.06 mm below it.
        const double em = op.font.size / kPointsPerMm;
        region = QRectF(QPointF(place.left - 1, op.y - 0.95 * em), QPointF(right + 1, op.y + 0.3 * em));
        ++texts;
      } else if (op.kind == RecordedOp::Kind::Image) {
        region = QRectF(op.x - 1, op.y - 1, op.w + 2, op.h + 2);
        ink = not_white;
        ++images;
      } else {
        continue;
      }
      const QRectF pixels(region.topLeft() * px, region.bottomRight() * px);
      const Box expected = ink_box(reference, pixels, ink);
      const Box drawn = ink_box(ours, pixels, ink);
      const std::string what = op.kind == RecordedOp::Kind::Text ? op.text.toStdString() : "image";
      ASSERT_FALSE(expected.empty()) << what;
      // The left edge is compared first for a reason: if nothing was drawn, INT_MAX minus the
      // expected left fails and stops the chain before INT_MIN enters a subtraction that would
      // overflow.
      EXPECT_TRUE(std::abs(drawn.left - expected.left) <= tolerance && std::abs(drawn.right - expected.right) <= tolerance &&
                  std::abs(drawn.top - expected.top) <= tolerance && std::abs(drawn.bottom - expected.bottom) <= tolerance)
          << what << ": PDF " << expected.text() << ", screen " << drawn.text();
    }
    // Without these counts a paper with no recorded operations would pass, as the loop would
    // compare nothing.
    EXPECT_GT(texts, 10);
    EXPECT_GT(images, 0);
  }
};

TEST_F(PaperFidelity, CertificateWithThreeLogosSignatureStampAndQrCode) {
  KORINDALA_NEEDS_PDF_TOOLS();
  const LaidOutPaper paper = laid_out_document(samples::sample_paper(
      samples::builtin_template("RESIDENCE"), "TROIS", 1, samples::sample_settings()));
  int images = 0;
  for (const RecordedOp& op : paper.ops()) images += op.kind == RecordedOp::Kind::Image;
  ASSERT_EQ(images, 6);
  expect_same_places(paper);
}

TEST_F(PaperFidelity, ReceiptInTwoCopies) {
  KORINDALA_NEEDS_PDF_TOOLS();
  expect_same_places(laid_out_receipt(samples::cash_receipt(), samples::sample_settings()));
}

}  // namespace
}  // namespace korindala::pdf
