/*
 * Turns drawing calls into a list of RecordedOp in call order. Every operation is created by add,
 * which stamps it with the page, font, colours and line width in force; the calling method then
 * fills in its own operands. Page size and count come from the base class through start_page. The
 * lookups read the list back, either as copies or as pointers into it.
 */
#include "foundation/paper/recording_canvas.h"

namespace korindala::pdf {

// The returned reference holds only until the next add, since a growing vector moves its elements.
RecordedOp& RecordingCanvas::add(RecordedOp::Kind kind) {
  // Drawing before any new_page opens an A4 portrait page, so pages count from 1. This must
  // precede emplace_back, because new_page appends an operation of its own.
  if (page_count() == 0 && kind != RecordedOp::Kind::NewPage) new_page();
  RecordedOp& op = ops_.emplace_back();
  op.kind = kind;
  op.page = page_count();
  op.font = font();
  op.line_width = line_width();
  op.color = kind == RecordedOp::Kind::Text ? text_color() : draw_color();
  op.fill = fill_color();
  return op;
}

void RecordingCanvas::new_page(PageSize size, Orientation orientation) {
  // Runs before add, so that the operation carries the new page's number and its size after any
  // landscape swap.
  start_page(size, orientation);
  RecordedOp& op = add(RecordedOp::Kind::NewPage);
  op.page_size = size;
  op.orientation = orientation;
  op.w = page_width();
  op.h = page_height();
}

void RecordingCanvas::text(double x, double y, const QString& value, Align align, double width) {
  RecordedOp& op = add(RecordedOp::Kind::Text);
  op.x = x;
  op.y = y;
  op.text = value;
  op.align = align;
  // The width asked for justification, not the measured width of the text.
  op.w = width;
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2) {
  RecordedOp& op = add(RecordedOp::Kind::Line);
  op.x = x1;
  op.y = y1;
  op.x2 = x2;
  op.y2 = y2;
}

void RecordingCanvas::dashed_line(double x1, double y1, double x2, double y2, double dash, double gap) {
  RecordedOp& op = add(RecordedOp::Kind::DashedLine);
  op.x = x1;
  op.y = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.dash = dash;
  op.gap = gap;
}

void RecordingCanvas::rect(double x, double y, double w, double h, RectStyle style) {
  RecordedOp& op = add(RecordedOp::Kind::Rect);
  op.x = x;
  op.y = y;
  op.w = w;
  op.h = h;
  op.rect_style = style;
}

bool RecordingCanvas::image(const PdfImage& image, double x, double y, double w, double h) {
  RecordedOp& op = add(RecordedOp::Kind::Image);
  op.x = x;
  op.y = y;
  op.w = w;
  op.h = h;
  op.image_kind = image.kind;
  op.image_width = image.width;
  op.image = image;
  return true;
}

// Copies, so the result stays valid while drawing goes on.
std::vector<RecordedOp> RecordingCanvas::of_kind(RecordedOp::Kind kind) const {
  std::vector<RecordedOp> out;
  for (const RecordedOp& op : ops_)
    if (op.kind == kind) out.push_back(op);
  return out;
}

// Points into ops_: further drawing or take_ops invalidates it.
const RecordedOp* RecordingCanvas::find_text(const QString& text) const {
  for (const RecordedOp& op : ops_)
    if (op.kind == RecordedOp::Kind::Text && op.text == text) return &op;
  return nullptr;
}

const RecordedOp* RecordingCanvas::find_text_starting(const QString& prefix) const {
  for (const RecordedOp& op : ops_)
    if (op.kind == RecordedOp::Kind::Text && op.text.startsWith(prefix)) return &op;
  return nullptr;
}

}  // namespace korindala::pdf
