#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string_view>

namespace korindala::pdf {

struct PdfImage;

enum class Typeface { Helvetica, Times };
enum class FontStyle { Regular, Bold, Italic };

struct Font {
  Typeface face = Typeface::Helvetica;
  FontStyle style = FontStyle::Regular;
  double size = 10;  // points
  bool operator==(const Font&) const = default;
};

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  static constexpr Color grey(int level) {
    const auto v = static_cast<std::uint8_t>(level);
    return {v, v, v};
  }
  static constexpr Color rgb(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
  }
  bool operator==(const Color&) const = default;
};

inline constexpr Color kBlack = Color::grey(0);

enum class Align { Left, Center, Right, Justify };
enum class PageSize { A4, A5 };
enum class Orientation { Portrait, Landscape };
enum class RectStyle { Stroke, Fill, FillStroke };

// Where a line of text is set: its left end and what each space of a justified line gains (mm).
struct TextPlacement {
  double left = 0;
  double word_space = 0;
};

// The drawing surface of every paper: millimetres from the top-left corner of the page, text
// positions are baselines, font sizes are points. Drawing state (font, colours, line width) stays
// in force until changed, across pages too.
class PdfCanvas {
 public:
  virtual ~PdfCanvas() = default;

  virtual void new_page(PageSize size = PageSize::A4, Orientation orientation = Orientation::Portrait) = 0;
  double page_width() const { return page_width_; }
  double page_height() const { return page_height_; }
  int page_count() const { return page_count_; }

  void set_font(Typeface face, FontStyle style, double size) { font_ = {face, style, size}; }
  void set_font(const Font& font) { font_ = font; }
  void set_font_size(double size) { font_.size = size; }
  const Font& font() const { return font_; }
  void set_text_color(Color c) { text_color_ = c; }
  void set_draw_color(Color c) { draw_color_ = c; }
  void set_fill_color(Color c) { fill_color_ = c; }
  void set_line_width(double mm) { line_width_ = mm; }
  Color text_color() const { return text_color_; }
  Color draw_color() const { return draw_color_; }
  Color fill_color() const { return fill_color_; }
  double line_width() const { return line_width_; }

  // Width in mm of `text` set in the current font (after conversion to the fonts' code page).
  double measure(const QString& text) const;
  // Lines of at most `width` mm in the current font. Every line break of the text starts a new
  // line and an empty line stays empty; words are kept whole unless longer than the width.
  QStringList wrap(const QString& text, double width) const;

  // `text` cut at its end, with "…", to fit `width` mm in the current font; whole when it fits.
  QString elide(const QString& text, double width) const;
  // Lines of a text that must stay inside a box: the largest font size from the current one
  // down to `floor` (half points) at which `text` fits `width` mm on one line becomes the font's
  // size. Failing that the size is `floor` and the text takes up to `max_lines` lines, the last
  // one cut with "…" when they are not enough.
  QStringList fit(const QString& text, double width, double floor, int max_lines = 1);

  // True when justifying `line` (current font) to `width` mm stretches no space by more than
  // kMaxJustifyStretch. A looser line is better set flush left, as text layout programs do.
  bool justifiable(const QString& line, double width) const;

  // One line of text. `x` is the left end, the centre or the right end according to `align`;
  // Justify stretches the spaces so that the line spans `width` mm from x (flush left when
  // that would stretch a space too far, see justifiable()).
  virtual void text(double x, double y, const QString& text, Align align = Align::Left, double width = 0) = 0;
  // Where text(x, …, align, width) sets `text`, given as its code page bytes `win_ansi`: every
  // surface places lines by this, so they break and justify alike.
  TextPlacement place_text(double x, const QString& text, std::string_view win_ansi, Align align, double width) const;
  // Text kept within `max_width` mm: wrapped, further lines 1.15 × the font size lower.
  void text_within(double x, double y, const QString& text, double max_width, Align align = Align::Left);

  virtual void line(double x1, double y1, double x2, double y2) = 0;
  virtual void dashed_line(double x1, double y1, double x2, double y2, double dash, double gap) = 0;
  virtual void rect(double x, double y, double w, double h, RectStyle style = RectStyle::Stroke) = 0;
  // Draws the image scaled to fill the box; false when the writer cannot take it.
  virtual bool image(const PdfImage& image, double x, double y, double w, double h) = 0;

 protected:
  void start_page(PageSize size, Orientation orientation);

 private:
  double page_width_ = 0;
  double page_height_ = 0;
  int page_count_ = 0;
  Font font_;
  Color text_color_ = kBlack;
  Color draw_color_ = kBlack;
  Color fill_color_ = kBlack;
  double line_width_ = 0.2;
};

inline constexpr double kPointsPerMm = 72.0 / 25.4;
// The most a justified line may add to each of its spaces (libharu refuses 300 pt).
inline constexpr double kMaxJustifyStretch = 5.0;  // mm

}  // namespace korindala::pdf
