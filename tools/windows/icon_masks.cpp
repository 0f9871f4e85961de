// Renders the interface's SVG pictures to PNG for the Windows build, whose Qt has no SVG
// module, and the program's icon file. Runs on the build machine with its own Qt Svg:
//
//   icon_masks OUT_DIR ICONS_SVG_DIR ICONS_TXT EMBLEM_SVG CHEVRON_SVG
//
// writes OUT_DIR/icons/{name}.png for every name of ICONS_TXT (black, the alpha carries the
// shape, recoloured at load), OUT_DIR/emblem.png, OUT_DIR/chevron-down.png (the combo arrow,
// at twice its drawn size) and OUT_DIR/korindala.ico (the emblem from 16 to 256 px).
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>

namespace {

constexpr int kIconSize = 128;
constexpr int kEmblemSize = 256;
constexpr int kChevronSize = 28;

QImage render(QByteArray svg, int size) {
  svg.replace("currentColor", "#000000");
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return {};
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  renderer.render(&p, QRectF(0, 0, size, size));
  return image;
}

QByteArray read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool save(const QImage& image, const QString& path) {
  if (image.isNull() || !image.save(path, "PNG")) {
    std::fprintf(stderr, "icon_masks: cannot render %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// An .ico whose images are PNG streams (read by Windows Vista and later).
bool write_ico(const QByteArray& svg, const QString& path) {
  const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
  QList<QByteArray> pngs;
  for (int size : sizes) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!render(svg, size).save(&buffer, "PNG")) return false;
    pngs.append(png);
  }
  QByteArray ico;
  auto put16 = [&ico](quint16 v) { v = qToLittleEndian(v); ico.append(reinterpret_cast<const char*>(&v), 2); };
  auto put32 = [&ico](quint32 v) { v = qToLittleEndian(v); ico.append(reinterpret_cast<const char*>(&v), 4); };
  put16(0);
  put16(1);
  put16(quint16(sizes.size()));
  quint32 offset = 6 + 16 * quint32(sizes.size());
  for (qsizetype i = 0; i < sizes.size(); ++i) {
    const char side = char(sizes[i] >= 256 ? 0 : sizes[i]);
    ico.append(side).append(side).append('\0').append('\0');
    put16(1);
    put16(32);
    put32(quint32(pngs[i].size()));
    put32(offset);
    offset += quint32(pngs[i].size());
  }
  for (const QByteArray& png : pngs) ico.append(png);
  QFile out(path);
  return out.open(QIODevice::WriteOnly) && out.write(ico) == ico.size();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 6) {
    std::fprintf(stderr, "usage: icon_masks OUT_DIR ICONS_SVG_DIR ICONS_TXT EMBLEM_SVG CHEVRON_SVG\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QDir icons(QString::fromLocal8Bit(argv[2]));
  out.mkpath(QStringLiteral("icons"));
  bool ok = true;
  for (QByteArray line : read(QString::fromLocal8Bit(argv[3])).split('\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QString name = QString::fromUtf8(line);
    ok = save(render(read(icons.filePath(name + ".svg")), kIconSize),
              out.filePath(QStringLiteral("icons/%1.png").arg(name))) && ok;
  }
  const QByteArray emblem = read(QString::fromLocal8Bit(argv[4]));
  ok = save(render(emblem, kEmblemSize), out.filePath(QStringLiteral("emblem.png"))) && ok;
  ok = save(render(read(QString::fromLocal8Bit(argv[5])), kChevronSize),
            out.filePath(QStringLiteral("chevron-down.png"))) && ok;
  if (!write_ico(emblem, out.filePath(QStringLiteral("korindala.ico")))) {
    std::fprintf(stderr, "icon_masks: cannot write korindala.ico\n");
    ok = false;
  }
  return ok ? 0 : 1;
}
