/*
 * Carries out canvas calls given in mm on a QPainter, and paints laid-out pages into an image or
 * onto a paged device. Each new page calls the StartPage callback, and the PagePlace it returns
 * converts the coordinates and sizes of later calls until the next page. The drawing calls open a
 * page themselves when there is none yet. paint_page and paint_pages supply the callback and let
 * LaidOutPaper::draw make the calls. The painter is only referenced, so it must outlive the canvas
 * and be active before the canvas is built.
 */
#include "foundation/paper/paint_canvas.h"

#include <QGlyphRun>
#include <QLineF>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/paper/font_metrics.h"
#include "foundation/paper/paint_images.h"
#include "foundation/paper/paper_fonts.h"
#include "foundation/paper/win_ansi.h"

namespace korindala::pdf {

namespace {

QColor qcolor(Color c) { return QColor(c.r, c.g, c.b); }

// Relies on the style values running from 0 to 2: Helvetica takes 0 to 2 and Times 3 to 5.
int face_index(const Font& f) { return (f.face == Typeface::Times ? 3 : 0) + static_cast<int>(f.style); }

}  // namespace

struct PaintCanvas::Impl {
  QPainter& painter;
  StartPage start_page;
  PagePlace place;
  bool raster = false;  // drawing pixels (the screen) rather than for a printer
  // QRawFont belongs to the thread that made it, so each canvas loads its own.
  struct Sized {
    int face;
    double pixels;
    QRawFont font;
  };
  // Gains one entry per distinct face and pixel size, and keeps them until the canvas goes.
  std::vector<Sized> sized;

  Impl(QPainter& p, StartPage start) : painter(p), start_page(std::move(start)) {}

  // With origin (10, 0) and 4 pixels per mm, the point (14, 8) lands on (66, 32).
  QPointF at(double x, double y) const { return place.origin + QPointF(x * place.scale, y * place.scale); }

  QRawFont raw_font(const Font& f) {
    const int index = face_index(f);
    // Points to mm to device pixels: 12 pt at 10 pixels per mm is about 42.3. The same size and
    // scale repeat the same arithmetic, so the exact comparison below finds the entry again.
    const double pixels = f.size / kPointsPerMm * place.scale;
    for (const Sized& s : sized)
      if (s.face == index && s.pixels == pixels) return s.font;
    // A printer font that cannot be had falls back to the one loaded from data. The result is
    // stored even if invalid, so a failed load is not tried again for that size.
    QRawFont font = raster ? QRawFont() : printer_font(f.face, f.style, pixels);
    if (!font.isValid()) font = screen_font(f.face, f.style, pixels);
    sized.push_back({index, pixels, font});
    return sized.back().font;
  }

  void stroke_with(Color c, double width_mm) {
    // Flat caps end a line exactly at its end points; other caps would lengthen the dashes and eat
    // into the gaps. Qt draws a width of 0 as a one-pixel line at any scale.
    QPen pen(qcolor(c), width_mm * place.scale, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
  }
};

PaintCanvas::PaintCanvas(QPainter& painter, StartPage start_page)
    : impl_(std::make_unique<Impl>(painter, std::move(start_page))) {
  // Read once, here: a painter with no device yet would count as a printer.
  impl_->raster = painter.device() && painter.device()->devType() == QInternal::Image;
}

PaintCanvas::~PaintCanvas() = default;

void PaintCanvas::new_page(PageSize size, Orientation orientation) {
  // The inherited start_page comes first, because the page width and height handed to the callback
  // are read after it.
  start_page(size, orientation);
  impl_->place = impl_->start_page({size, orientation, page_width(), page_height()});
}

void PaintCanvas::text(double x, double y, const QString& value, Align align, double width) {
  if (page_count() == 0) new_page();
  const std::string bytes = to_win_ansi(value);
  if (bytes.empty()) return;
  const Font& f = font();
  const QRawFont raw = impl_->raw_font(f);
  if (!raw.isValid()) return;
  const TextPlacement place = place_text(x, value, bytes, align, width);

  QString chars;
  chars.reserve(static_cast<qsizetype>(bytes.size()));
  // One character per byte keeps glyph i matched with byte i, on which the width lookup below
  // depends.
  for (char b : bytes) chars.append(QChar(win_ansi_char(static_cast<unsigned char>(b))));
  QList<quint32> glyphs = raw.glyphIndexesForString(chars);
  // Each glyph goes where the standard font's advance widths put it in the PDF.
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  double pen = place.left;
  // Widths are in thousandths of the font size: 500 at 12 pt advances the pen by about 2.12 mm.
  const double per_unit = f.size / 1000.0 / kPointsPerMm;
  for (qsizetype i = 0; i < glyphs.size() && i < static_cast<qsizetype>(bytes.size()); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    positions.append(impl_->at(pen, y));
    // The extra word space goes to spaces only, which is how a justified line is stretched.
    pen += glyph_width(f.face, f.style, byte) * per_unit + (byte == ' ' ? place.word_space : 0);
  }
  // The run needs as many glyphs as positions, so glyphs left without a position are dropped.
  glyphs.resize(positions.size());
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  impl_->painter.setPen(qcolor(text_color()));
  // The positions are already device coordinates, hence the zero offset.
  impl_->painter.drawGlyphRun(QPointF(0, 0), run);
}

void PaintCanvas::line(double x1, double y1, double x2, double y2) {
  if (page_count() == 0) new_page();
  impl_->stroke_with(draw_color(), line_width());
  impl_->painter.drawLine(impl_->at(x1, y1), impl_->at(x2, y2));
}

// Dash by dash, as the PDF draws them.
void PaintCanvas::dashed_line(double x1, double y1, double x2, double y2, double dash, double gap) {
  if (page_count() == 0) new_page();
  const double length = std::hypot(x2 - x1, y2 - y1);
  // A zero length would divide by zero below, and a dash of 0 with no gap would never advance the
  // loop.
  if (length <= 0 || dash <= 0) return;
  const double ux = (x2 - x1) / length;
  const double uy = (y2 - y1) / length;
  QList<QLineF> dashes;
  // A negative gap counts as 0, so each step is at least one dash. Length 10 with dash 3 and gap 1
  // gives 0 to 3, 4 to 7 and a last dash cut at 8 to 10.
  for (double s = 0; s < length; s += dash + std::max(gap, 0.0)) {
    const double e = std::min(s + dash, length);
    dashes.append(QLineF(impl_->at(x1 + ux * s, y1 + uy * s), impl_->at(x1 + ux * e, y1 + uy * e)));
  }
  impl_->stroke_with(draw_color(), line_width());
  impl_->painter.drawLines(dashes);
}

void PaintCanvas::rect(double x, double y, double w, double h, RectStyle style) {
  if (page_count() == 0) new_page();
  QPainter& p = impl_->painter;
  if (style == RectStyle::Fill)
    p.setPen(Qt::NoPen);
  else
    impl_->stroke_with(draw_color(), line_width());
  if (style == RectStyle::Stroke)
    p.setBrush(Qt::NoBrush);
  else
    p.setBrush(qcolor(fill_color()));
  p.drawRect(QRectF(impl_->at(x, y), QSizeF(w * impl_->place.scale, h * impl_->place.scale)));
  p.setBrush(Qt::NoBrush);
}

bool PaintCanvas::image(const PdfImage& image, double x, double y, double w, double h) {
  if (page_count() == 0) new_page();
  const QRectF target(impl_->at(x, y), QSizeF(w * impl_->place.scale, h * impl_->place.scale));
  // A printer gets the image whole and scales it at its own resolution; a screen gets it scaled
  // once, smoothly, to the whole pixels nearest its box.
  if (!impl_->raster) {
    const QImage picture = decoded_image(image);
    if (!picture.isNull()) impl_->painter.drawImage(target, picture);
    return !picture.isNull();
  }
  // Both corners are rounded, not the size, so boxes that share an edge still meet. Edges at 10.4
  // and 20.6 become 10 and 21, giving 11 pixels.
  const QPoint corner(static_cast<int>(std::lround(target.left())), static_cast<int>(std::lround(target.top())));
  const QPoint end(static_cast<int>(std::lround(target.right())), static_cast<int>(std::lround(target.bottom())));
  const QImage picture = scaled_image(image, QSize(end.x() - corner.x(), end.y() - corner.y()));
  if (!picture.isNull()) impl_->painter.drawImage(corner, picture);
  return !picture.isNull();
}

QImage paint_page(const LaidOutPaper& paper, int index, int width) {
  if (index < 0 || index >= paper.page_count() || width <= 0) return QImage();
  const PageFormat format = paper.page(index);
  // A 210 mm wide page painted 840 pixels wide has 4 pixels per mm, so 297 mm of height become
  // 1188 pixels.
  const double scale = width / format.width;
  QImage image(width, std::max(1, static_cast<int>(std::lround(format.height * scale))), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  PaintCanvas canvas(painter, [scale](const PageFormat&) { return PagePlace{QPointF(0, 0), scale}; });
  paper.draw(canvas, index, index);
  // The painter must let go of the image before it is returned.
  painter.end();
  return image;
}

QPageLayout sheet_layout(const PageFormat& page) {
  const QPageSize size(page.size == PageSize::A5 ? QPageSize::A5 : QPageSize::A4);
  return QPageLayout(size, page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

QString paint_pages(const LaidOutPaper& paper, QPagedPaintDevice& device, int first, int last, Sheets sheets) {
  if (paper.empty()) return QStringLiteral("le document n’a aucune page.");
  // The clamps need at least one page, which the check above ensures. With 3 pages, first 7
  // becomes 2, and last 0 with first 1 becomes 1.
  first = std::clamp(first, 0, paper.page_count() - 1);
  last = last < 0 ? paper.page_count() - 1 : std::clamp(last, first, paper.page_count() - 1);
  const bool own_sheets = sheets == Sheets::PaperSizes;
  // Set before begin(), which opens the first sheet; the callback therefore skips its layout and
  // newPage() for the first page.
  if (own_sheets) device.setPageLayout(sheet_layout(paper.page(first)));
  QPainter painter;
  if (!painter.begin(&device)) return QStringLiteral("l’imprimante n’a pas pu démarrer.");
  // Lossless: a printer writing PDF would otherwise recompress the images as JPEG, blurring the
  // QR code's modules.
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::LosslessImageRendering);
  QString error;
  bool started = false;
  PaintCanvas canvas(painter, [&](const PageFormat& page) {
    if (started) {
      // The layout must be set before newPage() to apply to the sheet being opened.
      if (own_sheets) device.setPageLayout(sheet_layout(page));
      if (!device.newPage() && error.isEmpty()) error = QStringLiteral("l’imprimante a refusé une page.");
    }
    started = true;
    // The painter draws in device pixels over the sheet (or its printable part).
    const double w = device.width();
    const double h = device.height();
    // The tighter direction decides. A 210 by 297 page on 2100 by 3200 pixels gets scale 10 and is
    // moved down 115 to sit in the middle.
    const double scale = std::min(w / page.width, h / page.height);
    return PagePlace{QPointF((w - page.width * scale) / 2, (h - page.height * scale) / 2), scale};
  });
  paper.draw(canvas, first, last);
  // end() can fail as well; its message is used only if no earlier one was kept.
  if (!painter.end() && error.isEmpty()) error = QStringLiteral("l’imprimante n’a pas terminé le travail.");
  return error;
}

}  // namespace korindala::pdf
