#pragma once

#include <vector>

#include "foundation/paper/pdf_canvas.h"
#include "foundation/paper/pdf_image.h"

namespace korindala::pdf {

// One drawing operation as the layouts issued it, with the state in force at that moment.
struct RecordedOp {
  enum class Kind { NewPage, Text, Line, DashedLine, Rect, Image };
  Kind kind = Kind::Text;
  int page = 0;  // 1 for the first page
  double x = 0, y = 0, x2 = 0, y2 = 0, w = 0, h = 0;
  QString text;
  Align align = Align::Left;
  Font font;
  Color color;  // text colour for text, draw colour for lines and rectangles
  Color fill;   // fill colour for rectangles
  double line_width = 0;
  double dash = 0, gap = 0;
  RectStyle rect_style = RectStyle::Stroke;
  PageSize page_size = PageSize::A4;
  Orientation orientation = Orientation::Portrait;
  ImageKind image_kind = ImageKind::Png;
  int image_width = 0;  // pixels
  PdfImage image;       // the image itself, to draw it again (its bytes are shared, not copied)
};

// Keeps every operation instead of drawing, so that geometry and texts can be checked.
class RecordingCanvas final : public PdfCanvas {
 public:
  void new_page(PageSize size = PageSize::A4, Orientation orientation = Orientation::Portrait) override;
  void text(double x, double y, const QString& text, Align align = Align::Left, double width = 0) override;
  void line(double x1, double y1, double x2, double y2) override;
  void dashed_line(double x1, double y1, double x2, double y2, double dash, double gap) override;
  void rect(double x, double y, double w, double h, RectStyle style = RectStyle::Stroke) override;
  bool image(const PdfImage& image, double x, double y, double w, double h) override;

  const std::vector<RecordedOp>& ops() const { return ops_; }
  std::vector<RecordedOp> take_ops() { return std::move(ops_); }
  std::vector<RecordedOp> of_kind(RecordedOp::Kind kind) const;
  // The first text operation drawing exactly `text`, or nullptr.
  const RecordedOp* find_text(const QString& text) const;
  // The first text operation whose text starts with `prefix`, or nullptr.
  const RecordedOp* find_text_starting(const QString& prefix) const;

 private:
  RecordedOp& add(RecordedOp::Kind kind);
  std::vector<RecordedOp> ops_;
};

}  // namespace korindala::pdf
