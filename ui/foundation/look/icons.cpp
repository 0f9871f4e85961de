/*
 * Draws named icons in a given colour and size, and the emblem, for a given screen ratio. Two
 * builds share the public functions: one tints the alpha shape of a PNG, the other writes the
 * colour into SVG text before rendering it. icon gathers two ratios from icon_pixmap, which caches
 * its drawings without a lock, so calls belong on the GUI thread.
 */
#include "foundation/look/icons.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QtGlobal>
#ifndef KORINDALA_RASTER_ICONS
#include <QSvgRenderer>
#endif

namespace korindala::ui {
namespace {

#ifdef KORINDALA_RASTER_ICONS
// Built without Qt's SVG module: each icon is a large black PNG whose alpha is the shape,
// scaled down smoothly and filled with the wanted colour.
QString icon_path(const QString& name) { return QStringLiteral(":/icons/%1.png").arg(name); }

QPixmap scaled_image(const QString& path, int size, qreal ratio) {
  QImage image(path);
  if (image.isNull()) return {};
  // Size 16 at ratio 2 gives 32 pixels; at least one pixel is kept.
  const int px = qMax(1, qRound(size * ratio));
  image = image.scaled(px, px, Qt::KeepAspectRatio, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  return QPixmap::fromImage(image);
}

QPixmap render_icon(const QString& name, const QColor& color, int size, qreal ratio) {
  QPixmap pm = scaled_image(icon_path(name), size, ratio);
  if (pm.isNull()) return {};
  QPainter p(&pm);
  // SourceIn keeps the alpha already in the pixmap and takes the fill's colour, so the shape is
  // tinted and its surroundings stay transparent.
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  QColor opaque = color;  // as the SVG path, which writes the colour without its alpha
  opaque.setAlpha(255);
  p.fillRect(QRectF(QPointF(0, 0), pm.deviceIndependentSize()), opaque);
  return pm;
}

QPixmap render_emblem(int size, qreal ratio) {
  return scaled_image(QStringLiteral(":/korindala/emblem.png"), size, ratio);
}
#else
QString icon_path(const QString& name) { return QStringLiteral(":/icons/%1.svg").arg(name); }

QByteArray read_resource(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

QPixmap render_svg(const QByteArray& svg, int size, qreal ratio) {
  const int px = qMax(1, qRound(size * ratio));
  QPixmap pm(px, px);
  pm.fill(Qt::transparent);
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return {};
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  renderer.render(&p, QRectF(0, 0, px, px));
  p.end();
  // Set after painting: earlier, the painter would scale by the ratio and the px-wide rectangle
  // would overrun the pixmap.
  pm.setDevicePixelRatio(ratio);
  return pm;
}

QPixmap render_icon(const QString& name, const QColor& color, int size, qreal ratio) {
  QByteArray svg = read_resource(icon_path(name));
  if (svg.isEmpty()) return {};
  // Only parts drawn with the word currentColor take the colour; its alpha is dropped.
  svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
  return render_svg(svg, size, ratio);
}

QPixmap render_emblem(int size, qreal ratio) {
  // The source is read once, but the emblem is drawn again on each call.
  static const QByteArray svg = read_resource(QStringLiteral(":/korindala/emblem.svg"));
  return render_svg(svg, size, ratio);
}
#endif

}  // namespace

bool has_icon(const QString& name) { return QFile::exists(icon_path(name)); }

QPixmap icon_pixmap(const QString& name, const QColor& color, int size, qreal device_ratio) {
  static QHash<QString, QPixmap> cache;
  const QString key = QStringLiteral("%1|%2|%3|%4").arg(name, color.name(QColor::HexArgb)).arg(size).arg(device_ratio);
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  // An unknown name is not cached, so it warns on each request.
  if (!has_icon(name)) {
    qWarning("Icône inconnue : %s", qPrintable(name));
    return {};
  }
  QPixmap pm = render_icon(name, color, size, device_ratio);
  cache.insert(key, pm);
  return pm;
}

QIcon icon(const QString& name, const QColor& color, int size) {
  QIcon result;
  // Two densities let QIcon choose a sharp pixmap on ordinary and high-density screens; an unknown
  // name leaves the icon empty.
  for (qreal ratio : {1.0, 2.0}) {
    const QPixmap pm = icon_pixmap(name, color, size, ratio);
    if (!pm.isNull()) result.addPixmap(pm);
  }
  return result;
}

QPixmap emblem_pixmap(int size, qreal device_ratio) { return render_emblem(size, device_ratio); }

}  // namespace korindala::ui
