/*
 * Draws pages into a libharu document and hands back the PDF bytes. Positions come in as
 * millimetres from the top of the page and are turned into points from the bottom, as PDF counts
 * them. Drawing calls open a page if there is none, take colours, font and line width from the
 * base canvas, and send libharu only the settings the page does not hold yet. Errors of drawing
 * calls are recorded as they happen and reported by finish().
 */
#include "foundation/paper/haru_canvas.h"

#include <hpdf.h>

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "foundation/core_client.h"
#include "foundation/paper/font_metrics.h"
#include "foundation/paper/pdf_image.h"
#include "foundation/paper/win_ansi.h"

namespace korindala::pdf {

namespace {

// Returns instead of throwing, since an exception must not unwind through the C library; the
// stored code waits for finish().
void HPDF_STDCALL record_error(HPDF_STATUS error_no, HPDF_STATUS, void* user_data) {
  *static_cast<HPDF_STATUS*>(user_data) = error_no;
}

HPDF_REAL pt(double mm) { return static_cast<HPDF_REAL>(mm * kPointsPerMm); }
// libharu takes colour levels from 0 to 1: 51 becomes 0.2.
HPDF_REAL unit(std::uint8_t level) { return static_cast<HPDF_REAL>(level / 255.0); }

}  // namespace

struct HaruCanvas::Impl {
  HPDF_Doc doc = nullptr;
  HPDF_Page page = nullptr;
  // libharu keeps the address of this field from HPDF_New() on, so the struct must not move while
  // the document lives.
  HPDF_STATUS last_error = HPDF_OK;
  double page_height = 0;
  std::array<HPDF_Font, 6> fonts{};
  // What the current page's graphics state already holds; a new page starts from the defaults.
  std::optional<Font> page_font;
  std::optional<Color> page_fill;
  std::optional<Color> page_stroke;
  std::optional<double> page_line_width;
  // One image object per image, shared by every page that shows it (the settings images come
  // from a cache, so the same logo always arrives with the same bytes).
  QHash<const char*, std::pair<QByteArray, HPDF_Image>> images;

  // On a page 297 mm high, 20 mm from the top is 277 mm from the bottom.
  HPDF_REAL y(double mm) const { return static_cast<HPDF_REAL>((page_height - mm) * kPointsPerMm); }

  HPDF_Font font_for(const Font& f) {
    // One slot per typeface and style; the size is set on the page, so 8 and 12 point text share a
    // handle.
    const std::size_t index = (f.face == Typeface::Times ? 3 : 0) + static_cast<std::size_t>(f.style);
    if (!fonts[index])
      fonts[index] = HPDF_GetFont(doc, standard_font_name(f.face, f.style), "WinAnsiEncoding");
    return fonts[index];
  }

  void apply_fill(Color c) {
    // An empty optional differs from every colour, so the first call on a page always writes one.
    if (page_fill == c) return;
    if (c.r == c.g && c.g == c.b)
      HPDF_Page_SetGrayFill(page, unit(c.r));
    else
      HPDF_Page_SetRGBFill(page, unit(c.r), unit(c.g), unit(c.b));
    page_fill = c;
  }

  void apply_stroke(Color c, double width) {
    if (page_stroke != c) {
      if (c.r == c.g && c.g == c.b)
        HPDF_Page_SetGrayStroke(page, unit(c.r));
      else
        HPDF_Page_SetRGBStroke(page, unit(c.r), unit(c.g), unit(c.b));
      page_stroke = c;
    }
    if (page_line_width != width) {
      HPDF_Page_SetLineWidth(page, pt(width));
      page_line_width = width;
    }
  }
};

HaruCanvas::HaruCanvas() : impl_(std::make_unique<Impl>()) {
  impl_->doc = HPDF_New(&record_error, &impl_->last_error);
  if (!impl_->doc) throw foundation::CoreError(QStringLiteral("PDF : création du document impossible."));
  HPDF_SetCompressionMode(impl_->doc, HPDF_COMP_ALL);
}

HaruCanvas::~HaruCanvas() {
  // Also releases the pages, fonts and images, whose handles belong to the document.
  if (impl_->doc) HPDF_Free(impl_->doc);
}

void HaruCanvas::new_page(PageSize size, Orientation orientation) {
  // The base canvas is the only one given the size and orientation, so this comes before
  // page_width() and page_height() are read.
  start_page(size, orientation);
  impl_->page = HPDF_AddPage(impl_->doc);
  HPDF_Page_SetWidth(impl_->page, pt(page_width()));
  HPDF_Page_SetHeight(impl_->page, pt(page_height()));
  impl_->page_height = page_height();
  impl_->page_font.reset();
  impl_->page_fill.reset();
  impl_->page_stroke.reset();
  impl_->page_line_width.reset();
}

void HaruCanvas::text(double x, double y, const QString& value, Align align, double width) {
  if (!impl_->page) new_page();
  const std::string bytes = to_win_ansi(value);
  // Empty text draws nothing, but the page opened above remains.
  if (bytes.empty()) return;
  const Font& f = font();
  const TextPlacement place = place_text(x, value, bytes, align, width);
  const double word_space = place.word_space * kPointsPerMm;

  HPDF_Page page = impl_->page;
  // PDF paints letters with the fill colour, so text and filled rectangles share page_fill and
  // each must set it again after the other.
  impl_->apply_fill(text_color());
  HPDF_Page_BeginText(page);
  if (impl_->page_font != f) {
    HPDF_Page_SetFontAndSize(page, impl_->font_for(f), static_cast<HPDF_REAL>(f.size));
    impl_->page_font = f;
  }
  if (word_space > 0) HPDF_Page_SetWordSpace(page, static_cast<HPDF_REAL>(word_space));
  HPDF_Page_TextOut(page, pt(place.left), impl_->y(y), bytes.c_str());
  // Word spacing outlives the text block and is not tracked like the font; left in place, it would
  // stretch the next text too.
  if (word_space > 0) HPDF_Page_SetWordSpace(page, 0);
  HPDF_Page_EndText(page);
}

void HaruCanvas::line(double x1, double y1, double x2, double y2) {
  if (!impl_->page) new_page();
  impl_->apply_stroke(draw_color(), line_width());
  HPDF_Page_MoveTo(impl_->page, pt(x1), impl_->y(y1));
  HPDF_Page_LineTo(impl_->page, pt(x2), impl_->y(y2));
  HPDF_Page_Stroke(impl_->page);
}

// libharu only takes whole-point dash patterns, so the dashes are drawn one by one.
void HaruCanvas::dashed_line(double x1, double y1, double x2, double y2, double dash, double gap) {
  if (!impl_->page) new_page();
  const double length = std::hypot(x2 - x1, y2 - y1);
  // Guards the division by length below, and a loop that would never advance with both dash and
  // gap at 0.
  if (length <= 0 || dash <= 0) return;
  impl_->apply_stroke(draw_color(), line_width());
  const double ux = (x2 - x1) / length;
  const double uy = (y2 - y1) / length;
  // With length 12, dash 3 and gap 2 the dashes run 0–3, 5–8 and 10–12, the last one cut at the
  // end. A negative gap counts as 0.
  for (double s = 0; s < length; s += dash + std::max(gap, 0.0)) {
    const double e = std::min(s + dash, length);
    HPDF_Page_MoveTo(impl_->page, pt(x1 + ux * s), impl_->y(y1 + uy * s));
    HPDF_Page_LineTo(impl_->page, pt(x1 + ux * e), impl_->y(y1 + uy * e));
  }
  HPDF_Page_Stroke(impl_->page);
}

void HaruCanvas::rect(double x, double y, double w, double h, RectStyle style) {
  if (!impl_->page) new_page();
  // Colours and width go in before the rectangle, because PDF allows no such change between
  // building a path and painting it.
  if (style != RectStyle::Fill) impl_->apply_stroke(draw_color(), line_width());
  if (style != RectStyle::Stroke) impl_->apply_fill(fill_color());
  // PDF places a rectangle by its lower left corner, hence y + h: y 20 and h 30 on a 297 mm page
  // give 247 mm from the bottom.
  HPDF_Page_Rectangle(impl_->page, pt(x), impl_->y(y + h), pt(w), pt(h));
  if (style == RectStyle::Stroke)
    HPDF_Page_Stroke(impl_->page);
  else if (style == RectStyle::Fill)
    HPDF_Page_Fill(impl_->page);
  else
    HPDF_Page_FillStroke(impl_->page);
}

bool HaruCanvas::image(const PdfImage& image, double x, double y, double w, double h) {
  if (!impl_->page) new_page();
  // The key is the address of the bytes, not their content: copies sharing one buffer match, while
  // an equal image in another buffer is embedded again. A missing key gives a null handle.
  HPDF_Image handle = impl_->images.value(image.data.constData()).second;
  if (!handle) {
    const auto* data = reinterpret_cast<const HPDF_BYTE*>(image.data.constData());
    const auto width = static_cast<HPDF_UINT>(image.width);
    const auto height = static_cast<HPDF_UINT>(image.height);
    switch (image.samples) {
      case PdfImage::Samples::Jpeg:
        handle = HPDF_LoadJpegImageFromMem(impl_->doc, data, static_cast<HPDF_UINT>(image.data.size()));
        break;
      case PdfImage::Samples::Rgb:
      case PdfImage::Samples::Grey: {
        const bool rgb = image.samples == PdfImage::Samples::Rgb;
        // Raw samples carry no length of their own, so a short buffer would be read past its end.
        // 100 × 50 pixels need 15000 bytes in RGB and 5000 in grey; a mismatch leaves the handle
        // null and the image is refused.
        if (image.data.size() != static_cast<qsizetype>(width) * height * (rgb ? 3 : 1)) break;
        handle = HPDF_LoadRawImageFromMem(impl_->doc, data, width, height,
                                          rgb ? HPDF_CS_DEVICE_RGB : HPDF_CS_DEVICE_GRAY, 8);
        break;
      }
    }
    if (!handle) {
      // The document stays usable after a rejected image.
      HPDF_ResetError(impl_->doc);
      impl_->last_error = HPDF_OK;
      return false;
    }
    if (image.clear_white) HPDF_Image_SetColorMask(handle, 255, 255, 255, 255, 255, 255);
    // Keeping the bytes keeps their address from being reused while the document lives.
    impl_->images.insert(image.data.constData(), {image.data, handle});
  }
  HPDF_Page_DrawImage(impl_->page, handle, pt(x), impl_->y(y + h), pt(w), pt(h));
  return true;
}

QByteArray HaruCanvas::finish() {
  // A document on which nothing was drawn still gets one blank page.
  if (!impl_->page) new_page();
  // libharu keeps the first error of a drawing call; the document is then not to be trusted.
  if (impl_->last_error != HPDF_OK || HPDF_SaveToStream(impl_->doc) != HPDF_OK) {
    // The recorded code comes first; the document's own status serves when saving failed without
    // one.
    const auto code = impl_->last_error != HPDF_OK ? impl_->last_error : HPDF_GetError(impl_->doc);
    throw foundation::CoreError(
        QStringLiteral("PDF : écriture du document impossible (erreur 0x%1).").arg(qulonglong(code), 4, 16, QLatin1Char('0')));
  }
  HPDF_UINT32 size = HPDF_GetStreamSize(impl_->doc);
  QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
  // size goes in as the room available and comes back as the count read, to which the array is
  // then cut.
  HPDF_ReadFromStream(impl_->doc, reinterpret_cast<HPDF_BYTE*>(out.data()), &size);
  out.truncate(static_cast<qsizetype>(size));
  return out;
}

}  // namespace korindala::pdf
