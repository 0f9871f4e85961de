/*
 * Paints logos, a signature and a stamp in code and returns each as a base64 data URL, so no image
 * files are needed. Every public function hands draw() a painting function, and draw() supplies
 * the canvas, encodes the result and builds the URL. Coordinates are pixels on a square canvas
 * with y growing downwards.
 */
#include "sample_art.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace korindala::samples {

namespace {

// Most shapes below use fixed coordinates chosen for 300, so changing this value alone would crop
// them or leave them off centre.
constexpr int kSize = 300;

QString draw(const char* format, bool transparent, const std::function<void(QPainter&)>& paint) {
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it must be filled. JPEG has no alpha channel, hence
  // the white ground for opaque images.
  image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, 90);
  const QString media =
      QByteArray(format) == "PNG" ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
  return QStringLiteral("data:") + media + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
}

// Vertices alternate between the outer and inner radius, starting straight up at -90 degrees. With
// 5 points there are 10 vertices, 36 degrees apart; around (150, 150) with outer radius 100 the
// first is (150, 50).
QPolygonF star(QPointF centre, double outer, double inner, int points) {
  QPolygonF polygon;
  for (int i = 0; i < points * 2; ++i) {
    const double angle = M_PI / points * i - M_PI / 2;
    const double r = i % 2 ? inner : outer;
    polygon << centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
  }
  return polygon;
}

}  // namespace

QString left_logo_url() {
  return draw("PNG", true, [](QPainter& p) {
    // The pen is centred on the outline, so the 14-pixel ring covers 13 to 287 and stays inside
    // the canvas.
    p.setPen(QPen(QColor(190, 15, 15), 14));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(20, 20, 260, 260));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 122, 61));
    p.drawPolygon(star({150, 150}, 100, 42, 5));
  });
}

QString center_logo_url() {
  return draw("JPEG", false, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(0, 0, kSize, kSize);
    p.setBrush(QColor(190, 15, 15));
    p.drawRect(100, 0, 200, 150);
    p.setBrush(QColor(0, 122, 61));
    p.drawRect(100, 150, 200, 150);
    p.setPen(QPen(QColor(60, 60, 60), 6));
    p.setBrush(Qt::NoBrush);
    // Inset by half the 6-pixel pen, so the frame reaches the image edge without being cut.
    p.drawRect(3, 3, kSize - 6, kSize - 6);
  });
}

QString right_logo_url() {
  return draw("PNG", true, [](QPainter& p) {
    QPainterPath shield;
    shield.moveTo(40, 30);
    shield.lineTo(260, 30);
    shield.lineTo(260, 150);
    // Each lower side is one curve, pulled towards its control point at y = 250, and the two meet
    // in the tip at (150, 280).
    shield.quadTo(260, 250, 150, 280);
    shield.quadTo(40, 250, 40, 150);
    shield.closeSubpath();
    p.setPen(QPen(QColor(245, 182, 0), 10));
    p.setBrush(QColor(20, 60, 140));
    p.drawPath(shield);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 182, 0));
    p.drawPolygon(star({150, 140}, 70, 28, 6));
  });
}

QString signature_url() {
  return draw("PNG", true, [](QPainter& p) {
    QPainterPath path;
    path.moveTo(20, 200);
    path.cubicTo(60, 40, 90, 260, 130, 120);
    path.cubicTo(150, 60, 170, 230, 200, 140);
    path.cubicTo(220, 90, 250, 210, 285, 110);
    // moveTo starts a separate stroke, the underline, without a line joining it to the name. No
    // brush is set, so the open curves are not filled.
    path.moveTo(40, 230);
    path.cubicTo(120, 215, 200, 240, 270, 222);
    p.setPen(QPen(QColor(10, 30, 120), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
  });
}

QString stamp_url() {
  return draw("PNG", true, [](QPainter& p) {
    // The ink is partly transparent, so whatever lies under the stamp shows through.
    const QColor ink(90, 40, 150, 190);
    p.setPen(QPen(ink, 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(15, 15, 270, 270));
    p.setPen(QPen(ink, 5));
    p.drawEllipse(QRectF(55, 55, 190, 190));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(star({150, 150}, 60, 25, 5));
    // Places 24 dots 15 degrees apart. At radius 117 and 5 pixels each way they cover 112 to 122,
    // clear of the inner ring, which ends at 97.5, and the outer one, which starts at 130;
    // overlapping ink would look darker.
    for (int i = 0; i < 24; ++i) {
      const double a = 2 * M_PI * i / 24;
      p.drawEllipse(QPointF(150 + std::cos(a) * 117, 150 + std::sin(a) * 117), 5, 5);
    }
  });
}

}  // namespace korindala::samples
