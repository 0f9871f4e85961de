#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

#include "foundation/paper/laid_out_paper.h"
#include "foundation/paper/pdf_canvas.h"

#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;

namespace korindala::pdf {

// Where a page lies on the painter's device: its top-left corner and the device pixels per mm.
struct PagePlace {
  QPointF origin;
  double scale = 1;
};

// Draws with QPainter what HaruCanvas writes as PDF, for the screen and the printer. Text is set in
// Liberation Sans and Serif (bundled; the same advance widths as Helvetica and Times), each glyph
// where the standard fonts' own metrics put it in the PDF, so lines break and justify the same and
// every text ends where the PDF's does. Text goes through the same code page: a character the PDF
// prints as "?" is a "?" here too.
class PaintCanvas final : public PdfCanvas {
 public:
  // Readies the device for each new page (the first included) and says where the page lies.
  using StartPage = std::function<PagePlace(const PageFormat& page)>;

  PaintCanvas(QPainter& painter, StartPage start_page);
  ~PaintCanvas() override;
  PaintCanvas(const PaintCanvas&) = delete;
  PaintCanvas& operator=(const PaintCanvas&) = delete;

  void new_page(PageSize size = PageSize::A4, Orientation orientation = Orientation::Portrait) override;
  void text(double x, double y, const QString& text, Align align = Align::Left, double width = 0) override;
  void line(double x1, double y1, double x2, double y2) override;
  void dashed_line(double x1, double y1, double x2, double y2, double dash, double gap) override;
  void rect(double x, double y, double w, double h, RectStyle style = RectStyle::Stroke) override;
  bool image(const PdfImage& image, double x, double y, double w, double h) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Page `index` (0-based) of `paper` on white, `width` pixels wide, the height following the page.
// A null image when there is no such page. Safe on any thread.
QImage paint_page(const LaidOutPaper& paper, int index, int width);

// The sheet of a page: its size and orientation, no margins.
QPageLayout sheet_layout(const PageFormat& page);

// How pages go onto a printer's sheets.
enum class Sheets {
  PaperSizes,  // each page on a sheet of its own size and orientation, at its true size
  DeviceSheet  // every page on the sheet the device is set to, scaled to fit and centred
};

// Draws pages first..last (0-based) of `paper` on a printer or any paged device: lines, rectangles
// and text as vector drawing, the images at their own resolution. With Sheets::PaperSizes the
// device should draw from the sheet's corner (QPrinter::setFullPage). Returns '' when done, else
// the French reason it stopped.
QString paint_pages(const LaidOutPaper& paper, QPagedPaintDevice& device, int first, int last,
                    Sheets sheets = Sheets::PaperSizes);

}  // namespace korindala::pdf
