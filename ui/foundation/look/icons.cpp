#include "foundation/look/icons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QtGlobal>

namespace korindala::ui {
namespace {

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
  pm.setDevicePixelRatio(ratio);
  return pm;
}

}  // namespace

bool has_icon(const QString& name) { return QFile::exists(icon_path(name)); }

QPixmap icon_pixmap(const QString& name, const QColor& color, int size, qreal device_ratio) {
  static QHash<QString, QPixmap> cache;
  const QString key = QStringLiteral("%1|%2|%3|%4").arg(name, color.name(QColor::HexArgb)).arg(size).arg(device_ratio);
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  QByteArray svg = read_resource(icon_path(name));
  if (svg.isEmpty()) {
    qWarning("Icône inconnue : %s", qPrintable(name));
    return {};
  }
  svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
  QPixmap pm = render_svg(svg, size, device_ratio);
  cache.insert(key, pm);
  return pm;
}

QIcon icon(const QString& name, const QColor& color, int size) {
  QIcon result;
  for (qreal ratio : {1.0, 2.0}) {
    const QPixmap pm = icon_pixmap(name, color, size, ratio);
    if (!pm.isNull()) result.addPixmap(pm);
  }
  return result;
}

QPixmap emblem_pixmap(int size, qreal device_ratio) {
  static const QByteArray svg = read_resource(QStringLiteral(":/korindala/emblem.svg"));
  return render_svg(svg, size, device_ratio);
}

}  // namespace korindala::ui
