#pragma once

#include <QByteArray>

#include <memory>

#include "foundation/paper/pdf_canvas.h"

namespace korindala::pdf {

// Writes a real PDF with libharu: compressed streams, the standard Helvetica and Times fonts
// (not embedded) in WinAnsiEncoding, PNG and JPEG images.
class HaruCanvas final : public PdfCanvas {
 public:
  HaruCanvas();  // throws CoreError when libharu cannot start a document
  ~HaruCanvas() override;
  HaruCanvas(const HaruCanvas&) = delete;
  HaruCanvas& operator=(const HaruCanvas&) = delete;

  void new_page(PageSize size = PageSize::A4, Orientation orientation = Orientation::Portrait) override;
  void text(double x, double y, const QString& text, Align align = Align::Left, double width = 0) override;
  void line(double x1, double y1, double x2, double y2) override;
  void dashed_line(double x1, double y1, double x2, double y2, double dash, double gap) override;
  void rect(double x, double y, double w, double h, RectStyle style = RectStyle::Stroke) override;
  bool image(const PdfImage& image, double x, double y, double w, double h) override;

  // The finished document. Throws CoreError ("PDF : …") when libharu failed on any call.
  QByteArray finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace korindala::pdf
