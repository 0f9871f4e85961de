/*
 * Supplies six font faces as QRawFont by two routes that start from the same bundled bytes.
 * screen_font builds directly from the data, while printer_font registers the data with
 * QFontDatabase and asks for the face by family name. The bytes and the family names sit in
 * function-local statics, filled once on first use.
 */
#include "foundation/paper/paper_fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QString>

#include <array>

namespace korindala::pdf {

namespace {

constexpr int kFaces = 6;

// This order is shared by the file table and by the loops that turn i back into a face and a
// style; change them together.
int face_index(Typeface face, FontStyle style) { return (face == Typeface::Times ? 3 : 0) + static_cast<int>(style); }

std::array<QByteArray, kFaces> read_all() {
  std::array<QByteArray, kFaces> data;
  for (int i = 0; i < kFaces; ++i) {
    const Typeface face = i < 3 ? Typeface::Helvetica : Typeface::Times;
    const auto style = static_cast<FontStyle>(i % 3);
    QFile file(QStringLiteral(":/paper-fonts/") + QLatin1String(paper_font_file(face, style)));
    // A file that cannot be opened leaves its entry empty.
    if (file.open(QIODevice::ReadOnly)) data[static_cast<std::size_t>(i)] = file.readAll();
  }
  return data;
}

std::array<QString, kFaces> register_families() {
  std::array<QString, kFaces> families;
  for (int i = 0; i < kFaces; ++i) {
    const Typeface face = i < 3 ? Typeface::Helvetica : Typeface::Times;
    const int id = QFontDatabase::addApplicationFontFromData(paper_font_data(face, static_cast<FontStyle>(i % 3)));
    // A negative id means the registration failed; the empty name makes printer_font return an
    // invalid font.
    if (id >= 0) families[static_cast<std::size_t>(i)] = QFontDatabase::applicationFontFamilies(id).value(0);
  }
  return families;
}

}  // namespace

const char* paper_font_file(Typeface face, FontStyle style) {
  static constexpr const char* files[kFaces] = {
      "LiberationSans-Regular.ttf",  "LiberationSans-Bold.ttf",  "LiberationSans-Italic.ttf",
      "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf"};
  return files[face_index(face, style)];
}

QByteArray paper_font_data(Typeface face, FontStyle style) {
  static const std::array<QByteArray, kFaces> data = read_all();
  return data[static_cast<std::size_t>(face_index(face, style))];
}

QRawFont screen_font(Typeface face, FontStyle style, double pixel_size) {
  return QRawFont(paper_font_data(face, style), pixel_size, QFont::PreferNoHinting);
}

QRawFont printer_font(Typeface face, FontStyle style, double pixel_size) {
  static const std::array<QString, kFaces> families = register_families();
  const QString& family = families[static_cast<std::size_t>(face_index(face, style))];
  if (family.isEmpty()) return QRawFont();
  QFont font(family);
  // A placeholder, since QFont takes whole pixels only; the exact size is set on the raw font
  // below.
  font.setPixelSize(100);
  // Faces of one family can share a name, so bold and italic must select the right one.
  font.setBold(style == FontStyle::Bold);
  font.setItalic(style == FontStyle::Italic);
  font.setStyleStrategy(QFont::NoFontMerging);
  font.setHintingPreference(QFont::PreferNoHinting);
  QRawFont raw = QRawFont::fromFont(font);
  if (raw.isValid()) raw.setPixelSize(pixel_size);
  return raw;
}

}  // namespace korindala::pdf
