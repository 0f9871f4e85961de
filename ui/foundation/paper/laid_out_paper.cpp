/*
 * Turns a layout function into a list of recorded drawing operations and replays that list on
 * whatever canvas is given. Layout runs once on a recording canvas, and the constructor then notes
 * where each page starts. draw() uses those starts to replay a range of pages, and paper_pdf()
 * replays the whole list into a PDF canvas.
 */
#include "foundation/paper/laid_out_paper.h"

#include <algorithm>

#include "foundation/paper/haru_canvas.h"
#include "foundation/paper/win_ansi.h"

namespace korindala::pdf {

namespace {

const std::vector<RecordedOp>& no_ops() {
  static const std::vector<RecordedOp> none;
  return none;
}

// Sets the recorded state before each operation, so a replay can begin at any page without running
// the earlier ones. An operation holds a single colour, which goes to the text colour for texts
// and to the draw colour otherwise.
void draw_op(PdfCanvas& canvas, const RecordedOp& op) {
  using Kind = RecordedOp::Kind;
  canvas.set_font(op.font);
  canvas.set_line_width(op.line_width);
  canvas.set_fill_color(op.fill);
  if (op.kind == Kind::Text)
    canvas.set_text_color(op.color);
  else
    canvas.set_draw_color(op.color);
  switch (op.kind) {
    case Kind::NewPage:
      canvas.new_page(op.page_size, op.orientation);
      break;
    case Kind::Text:
      canvas.text(op.x, op.y, op.text, op.align, op.w);
      break;
    case Kind::Line:
      canvas.line(op.x, op.y, op.x2, op.y2);
      break;
    case Kind::DashedLine:
      canvas.dashed_line(op.x, op.y, op.x2, op.y2, op.dash, op.gap);
      break;
    case Kind::Rect:
      canvas.rect(op.x, op.y, op.w, op.h, op.rect_style);
      break;
    case Kind::Image:
      canvas.image(op.image, op.x, op.y, op.w, op.h);
      break;
  }
}

}  // namespace

// The starts are gathered before the move empties `ops`. They stay valid because the shared vector
// is const.
LaidOutPaper::LaidOutPaper(std::vector<RecordedOp> ops) {
  for (std::size_t i = 0; i < ops.size(); ++i)
    if (ops[i].kind == RecordedOp::Kind::NewPage) page_starts_.push_back(i);
  ops_ = std::make_shared<const std::vector<RecordedOp>>(std::move(ops));
}

LaidOutPaper LaidOutPaper::lay_out(const std::function<void(PdfCanvas&)>& layout) {
  RecordingCanvas canvas;
  layout(canvas);
  // A layout that drew nothing still makes one blank page, as the PDF writer does.
  if (canvas.page_count() == 0) canvas.new_page();
  return LaidOutPaper(canvas.take_ops());
}

const std::vector<RecordedOp>& LaidOutPaper::ops() const { return ops_ ? *ops_ : no_ops(); }

// An index out of range, negative ones included, makes at() throw std::out_of_range.
PageFormat LaidOutPaper::page(int index) const {
  const RecordedOp& op = ops()[page_starts_.at(static_cast<std::size_t>(index))];
  return {op.page_size, op.orientation, op.w, op.h};
}

void LaidOutPaper::draw(PdfCanvas& canvas, int first, int last) const {
  if (empty()) return;
  // With three pages, a `last` of -1 or 7 becomes 2; a `first` of 5 then draws nothing.
  if (last < 0 || last >= page_count()) last = page_count() - 1;
  first = std::max(first, 0);
  if (first > last) return;
  const std::vector<RecordedOp>& all = ops();
  const std::size_t begin = page_starts_[static_cast<std::size_t>(first)];
  const std::size_t end =
      last + 1 < page_count() ? page_starts_[static_cast<std::size_t>(last + 1)] : all.size();
  for (std::size_t i = begin; i < end; ++i) draw_op(canvas, all[i]);
}

QByteArray paper_pdf(const LaidOutPaper& paper) {
  HaruCanvas canvas;
  paper.draw(canvas);
  return canvas.finish();
}

QStringList unprintable_characters(const LaidOutPaper& paper) {
  QString texts;
  for (const RecordedOp& op : paper.ops()) {
    if (op.kind != RecordedOp::Kind::Text) continue;
    texts += op.text;
    texts += QChar('\n');  // no character runs on from one text into the next
  }
  return unprintable_characters(texts);
}

}  // namespace korindala::pdf
