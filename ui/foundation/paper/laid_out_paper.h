#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/paper/recording_canvas.h"

namespace korindala::pdf {

// One page of a laid-out paper.
struct PageFormat {
  PageSize size = PageSize::A4;
  Orientation orientation = Orientation::Portrait;
  double width = 0;  // mm
  double height = 0;
};

// A paper laid out once and drawn as often as needed: as PDF, on the screen, on a printer. It is
// the layout's drawing operations with the state each was drawn with, so every surface gets the
// same texts at the same places. Copies share the operations.
class LaidOutPaper {
 public:
  LaidOutPaper() = default;
  explicit LaidOutPaper(std::vector<RecordedOp> ops);
  // Runs `layout` once on a recording canvas.
  static LaidOutPaper lay_out(const std::function<void(PdfCanvas&)>& layout);

  int page_count() const { return static_cast<int>(page_starts_.size()); }
  bool empty() const { return page_starts_.empty(); }
  PageFormat page(int index) const;  // 0-based
  const std::vector<RecordedOp>& ops() const;

  // Draws pages first..last (0-based, -1: to the end) on `canvas`, each on a new page of its own
  // format.
  void draw(PdfCanvas& canvas, int first = 0, int last = -1) const;

 private:
  std::shared_ptr<const std::vector<RecordedOp>> ops_;
  std::vector<std::size_t> page_starts_;  // index of each page's NewPage operation
};

// The paper as PDF bytes, written by HaruCanvas. Throws CoreError as HaruCanvas::finish does.
QByteArray paper_pdf(const LaidOutPaper& paper);

// What of the paper's texts (letterhead, body, signatures, footers…) will print as "?": see
// unprintable_characters(QStringView).
QStringList unprintable_characters(const LaidOutPaper& paper);

}  // namespace korindala::pdf
