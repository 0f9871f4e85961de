/*
 * Measures, breaks, shrinks and places text for every canvas, so that line breaks do not depend on
 * the drawing surface. Widths are taken from the code page bytes of the text in the current font,
 * and wrap, elide and fit all build on them. Wrapping only returns lines, while text_within hands
 * them to the virtual text(). The font must be set before any of these calls, and fit may leave it
 * smaller.
 */
#include "foundation/paper/pdf_canvas.h"

#include <algorithm>
#include <utility>

#include "foundation/paper/font_metrics.h"
#include "foundation/paper/win_ansi.h"

namespace korindala::pdf {

namespace {

// In mm. Widths are summed word by word, so rounding could otherwise push out a word that exactly
// fills the line.
constexpr double kTolerance = 1e-9;

// Glyph widths are thousandths of the font size: 500 units at 10 pt make 5 pt, about 1.76 mm.
double char_width(const Font& font, QChar c) {
  const auto byte = static_cast<unsigned char>(win_ansi_byte(c.isSurrogate() ? U'?' : c.unicode()));
  return glyph_width(font.face, font.style, byte) * font.size / 1000.0 / kPointsPerMm;
}

// Greedy filling of one paragraph (no line breaks inside).
QStringList wrap_paragraph(const PdfCanvas& canvas, const QString& paragraph, double width) {
  const Font& font = canvas.font();
  QStringList lines;
  QString current;
  double current_width = 0;
  // An empty `current` can still be an open line: " a" splits into "" and "a", and the open empty
  // line is what keeps the leading space.
  bool line_open = false;
  const double space = char_width(font, QChar(' '));

  auto close_line = [&] {
    while (current.endsWith(' ')) current.chop(1);
    lines.append(current);
    current.clear();
    current_width = 0;
    line_open = false;
  };
  // Starts a line with `word`, cutting it where it is wider than the whole measure.
  auto open_line_with = [&](const QString& word, double word_width) {
    if (word_width <= width + kTolerance) {
      current = word;
      current_width = word_width;
      line_open = true;
      return;
    }
    QString piece;
    double piece_width = 0;
    for (QChar c : word) {
      const double w = char_width(font, c);
      // A piece takes at least one character, even one wider than the measure. The last piece
      // stays open, so the next word may follow it.
      if (!piece.isEmpty() && piece_width + w > width + kTolerance) {
        lines.append(piece);
        piece.clear();
        piece_width = 0;
      }
      piece.append(c);
      piece_width += w;
    }
    current = piece;
    current_width = piece_width;
    line_open = true;
  };

  const QStringList words = paragraph.split(QChar(' '));
  for (const QString& word : words) {
    const double word_width = canvas.measure(word);
    if (!line_open) {
      open_line_with(word, word_width);
    } else if (current_width + space + word_width <= width + kTolerance) {
      current += QChar(' ');
      current += word;
      current_width += space + word_width;
    } else {
      close_line();
      open_line_with(word, word_width);
    }
  }
  if (line_open) close_line();
  if (lines.isEmpty()) lines.append(QString());
  return lines;
}

}  // namespace

double PdfCanvas::measure(const QString& text) const { return text_width_mm(font_, to_win_ansi(text)); }

bool PdfCanvas::justifiable(const QString& line, double width) const {
  const std::string bytes = to_win_ansi(line);
  const auto spaces = std::count(bytes.begin(), bytes.end(), ' ');
  if (spaces == 0) return false;
  // Two spaces sharing 9 mm gain 4.5 mm each and pass; sharing 11 mm they would gain 5.5 mm and
  // fail.
  const double stretch = (width - text_width_mm(font_, bytes)) / static_cast<double>(spaces);
  return stretch <= kMaxJustifyStretch;
}

TextPlacement PdfCanvas::place_text(double x, const QString& text, std::string_view win_ansi, Align align,
                                    double width) const {
  const double natural = text_width_mm(font_, win_ansi);
  TextPlacement place{x, 0};
  if (align == Align::Center)
    place.left = x - natural / 2;
  else if (align == Align::Right)
    place.left = x - natural;
  // An overfull line has a negative stretch, which justifiable() accepts, so the width is compared
  // first.
  if (align == Align::Justify && width > natural && justifiable(text, width)) {
    const auto spaces = std::count(win_ansi.begin(), win_ansi.end(), ' ');
    if (spaces > 0) place.word_space = (width - natural) / static_cast<double>(spaces);
  }
  return place;
}

QStringList PdfCanvas::wrap(const QString& text, double width) const {
  QString normalized = text;
  // The pair goes first, or "\r\n" would count as two line breaks.
  normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  QStringList lines;
  for (const QString& paragraph : normalized.split(QChar('\n')))
    lines += wrap_paragraph(*this, paragraph, width);
  return lines;
}

QString PdfCanvas::elide(const QString& text, double width) const {
  if (measure(text) <= width + kTolerance) return text;
  const QString ellipsis = QStringLiteral("…");
  QString kept = text;
  while (!kept.isEmpty() && measure(kept + ellipsis) > width + kTolerance) {
    // A surrogate pair leaves whole, never half of it.
    kept.chop(kept.size() >= 2 && kept.back().isLowSurrogate() ? 2 : 1);
  }
  while (kept.endsWith(QChar(' '))) kept.chop(1);
  return kept + ellipsis;
}

QStringList PdfCanvas::fit(const QString& text, double width, double floor, int max_lines) {
  floor = std::min(floor, font_.size);
  // From 10 pt with a floor of 8 this tries 10, 9.5, 9 and 8.5; the floor itself is set below. A
  // text holding a line break never fits on one line, so it ends at the floor.
  for (double size = font_.size; size > floor + kTolerance; size -= 0.5) {
    font_.size = size;
    const QStringList lines = wrap(text, width);
    if (lines.size() <= 1) return lines;
  }
  font_.size = floor;
  QStringList lines = wrap(text, width);
  const qsizetype keep = std::max(max_lines, 1);
  if (lines.size() <= keep) return lines;
  // With five lines and `max_lines` 3, the first two stay and the other three are joined, then cut
  // to one.
  const QString rest = lines.mid(keep - 1).join(QChar(' '));
  lines = lines.mid(0, keep - 1);
  lines.append(elide(rest, width));
  return lines;
}

void PdfCanvas::text_within(double x, double y, const QString& value, double max_width, Align align) {
  const double pitch = font_.size * 1.15 / kPointsPerMm;
  const QStringList lines = wrap(value, max_width);
  for (qsizetype i = 0; i < lines.size(); ++i) text(x, y + static_cast<double>(i) * pitch, lines[i], align);
}

void PdfCanvas::start_page(PageSize size, Orientation orientation) {
  double w = size == PageSize::A4 ? 210 : 148;
  double h = size == PageSize::A4 ? 297 : 210;
  if (orientation == Orientation::Landscape) std::swap(w, h);
  page_width_ = w;
  page_height_ = h;
  ++page_count_;
}

}  // namespace korindala::pdf
