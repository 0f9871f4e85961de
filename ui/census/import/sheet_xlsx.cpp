/*
 * Turns an .xlsx package into plain display text, cell by cell. The constructor follows
 * relationships from the package root to the workbook part, then notes the sheet list, the date
 * system and where styles and shared strings lie. Those two tables are loaded at the first
 * read_sheet and kept, because cells refer to them by index. read_sheet streams one sheet part
 * into a SheetBuilder, collects the merged ranges on the way and fills them once the rows are
 * finished and in line order. Failures come out as CoreError, a stop by the progress callback as
 * an empty result.
 */
#include "census/import/sheet_xlsx.h"

#include <QDate>
#include <QTime>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "census/import/xml_part.h"
#include "census/import/zip_archive.h"
#include "foundation/core_client.h"

namespace korindala::census {
namespace {

using foundation::CoreError;

// "xl/worksheets/sheet1.xml" from a target relative to `base` ("xl/") or absolute.
QString resolve(const QString& base, QStringView target) {
  QString path = target.startsWith(u'/') ? target.mid(1).toString() : base + target.toString();
  QStringList kept;
  // Parts are looked up by their name in the archive, so "." and ".." must be folded first: base
  // "xl/" with "../docProps/a.xml" gives "docProps/a.xml". A ".." already at the root is dropped.
  for (const QString& piece : path.split(u'/')) {
    if (piece == QLatin1String("..")) {
      if (!kept.isEmpty()) kept.removeLast();
    } else if (!piece.isEmpty() && piece != QLatin1String(".")) {
      kept << piece;
    }
  }
  return kept.join(u'/');
}

// The slash stays, so a file name can be appended directly: "xl/workbook.xml" gives "xl/", and a
// name without a folder gives an empty string.
QString folder_of(const QString& part) {
  const qsizetype slash = part.lastIndexOf(u'/');
  return slash < 0 ? QString() : part.left(slash + 1);
}

// The relationships of `part`: id → (type, resolved target).
struct Relation {
  QString id, type, target;
};
std::vector<Relation> relations_of(ZipReader& zip, const QString& part) {
  // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels".
  const QString rels = folder_of(part) + QStringLiteral("_rels/") + part.mid(folder_of(part).size()) + QStringLiteral(".rels");
  std::vector<Relation> out;
  if (!zip.has(rels)) return out;
  XmlPart xml(zip, rels);
  while (xml.next_start())
    if (xml.name() == QLatin1String("Relationship"))
      out.push_back({xml.attribute(QLatin1String("Id")).toString(), xml.attribute(QLatin1String("Type")).toString(),
                     resolve(folder_of(part), xml.attribute(QLatin1String("Target")))});
  return out;
}

// Only the end of the type is compared, since the format's strict and transitional variants use
// different URI prefixes. The first match wins; an empty result makes read_styles and
// read_shared_strings return without loading.
QString target_of_type(const std::vector<Relation>& relations, QLatin1String type_end) {
  for (const Relation& r : relations)
    if (r.type.endsWith(type_end)) return r.target;
  return QString();
}

// Control characters are written "_x000D_" in the parts; "_x005F_" escapes an underscore.
QString unescaped(QString text) {
  if (!text.contains(QLatin1String("_x"))) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The whole escape is seven characters, with its closing underscore at i + 6, so that index
    // must still lie inside the text.
    if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
      bool ok = false;
      const ushort code = QStringView(text).mid(i + 2, 4).toUShort(&ok, 16);
      if (ok) {
        out += QChar(code);
        // The loop's own increment steps past the seventh character. The output is not scanned
        // again, so "_x005F_x000D_" becomes the literal text "_x000D_" and not a carriage return.
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// "AB12" → column 27 (from 0) and row 12; -1 when absent.
void parse_reference(QStringView ref, int& column, int& row) {
  column = -1;
  row = -1;
  qsizetype i = 0;
  int c = 0;
  // Base 26 without a zero digit, A being 1 and Z 26: for "AB", 1 * 26 + 2 = 28, and taking one
  // off gives column 27.
  for (; i < ref.size() && ref[i].isLetter(); ++i) c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
  if (i > 0) column = c - 1;
  bool ok = false;
  const int r = ref.mid(i).toInt(&ok);
  if (ok) row = r;
}

}  // namespace

XlsxWorkbook::XlsxWorkbook(QByteArray bytes) : XlsxWorkbook(std::make_unique<ZipReader>(std::move(bytes))) {}

XlsxWorkbook::XlsxWorkbook(std::unique_ptr<ZipReader> zip) : zip_(std::move(zip)) {
  // The package's own relationships ("_rels/.rels") name the workbook part.
  QString workbook;
  if (zip_->has(QStringLiteral("_rels/.rels"))) {
    XmlPart xml(*zip_, QStringLiteral("_rels/.rels"));
    while (xml.next_start())
      if (xml.name() == QLatin1String("Relationship") &&
          xml.attribute(QLatin1String("Type")).endsWith(QLatin1String("/officeDocument")))
        workbook = resolve(QString(), xml.attribute(QLatin1String("Target")));
  }
  // Without a usable package relationship, the customary path is tried.
  if (workbook.isEmpty()) workbook = QStringLiteral("xl/workbook.xml");
  if (!zip_->has(workbook))
    throw CoreError(QStringLiteral("Le fichier n’est pas un classeur XLSX : il ne contient pas de classeur (« %1 »).").arg(workbook));
  // Targets are resolved against the workbook's own folder: "worksheets/sheet1.xml" becomes
  // "xl/worksheets/sheet1.xml".
  const std::vector<Relation> relations = relations_of(*zip_, workbook);
  shared_strings_part_ = target_of_type(relations, QLatin1String("/sharedStrings"));
  styles_part_ = target_of_type(relations, QLatin1String("/styles"));
  XmlPart xml(*zip_, workbook);
  while (xml.next_start()) {
    if (xml.name() == QLatin1String("workbookPr")) {
      // An XML boolean may be spelled either way. The flag shifts every date of the workbook, so
      // it is settled here, before a sheet can be read.
      const QStringView v = xml.attribute(QLatin1String("date1904"));
      system_1904_ = v == QLatin1String("1") || v == QLatin1String("true");
    } else if (xml.name() == QLatin1String("sheet")) {
      const QStringView id = xml.attribute(QLatin1String("id"));
      QString part;
      for (const Relation& r : relations)
        if (r.id == id) part = r.target;
      // A sheet whose relationship is not found is left out, so indexes count the entries kept
      // here. sheet_names and read_sheet use the same numbering.
      if (!part.isEmpty()) sheets_.push_back({xml.attribute(QLatin1String("name")).toString(), part});
    }
  }
  if (sheets_.empty()) throw CoreError(QStringLiteral("Le classeur ne contient aucune feuille."));
}

// Defined here because the header only declares ZipReader, and unique_ptr needs the complete type
// to delete it.
XlsxWorkbook::~XlsxWorkbook() = default;

QStringList XlsxWorkbook::sheet_names() const {
  QStringList names;
  for (const SheetEntry& s : sheets_) names << s.name;
  return names;
}

std::optional<QString> XlsxWorkbook::serial_date(double serial, bool system_1904) {
  // The finite test comes first, as converting a NaN or an infinity to an integer is undefined. In
  // the 1900 system, 2958465 is 31 December 9999, the last day accepted.
  if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) return std::nullopt;
  // The fraction is the time of day and is dropped: 45000.75 gives the same date as 45000.
  const auto days = qint64(std::floor(serial));
  // Here day 0 is 1 January 1904 itself, and there is no fictitious day to correct for.
  if (system_1904) return QDate(1904, 1, 1).addDays(days).toString(Qt::ISODate);
  // Serial 1 is 1 January 1900; the format counts a 29 February 1900 that never was (60).
  if (days == 0) return QStringLiteral("00/01/1900");
  if (days == 60) return QStringLiteral("29/02/1900");
  // The base moves back one day after the fictitious date: 59 counts from 31 December 1899 and
  // gives 28 February 1900, while 61 counts from 30 December and gives 1 March 1900.
  return QDate(1899, 12, days < 60 ? 31 : 30).addDays(days).toString(Qt::ISODate);
}

namespace {

// The letters of a custom number format's first section (positive numbers) that stand for
// date or time parts: quoted text, escapes and [colour] or [$-locale] brackets left out.
struct FormatParts {
  // The letter m is kept apart because it stands for months or minutes; is_date_format and
  // is_time_format decide from the letters around it.
  bool date = false, time = false, month = false;
};
FormatParts format_parts(const QString& code) {
  FormatParts p;
  bool& date = p.date;
  bool& time = p.time;
  bool& month = p.month;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i].toLower();
    if (c == u';') break;
    if (c == u'"') {
      while (++i < code.size() && code[i] != u'"') {
      }
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      // These three take the next character as a literal, a width or a filler, so the d in "_d"
      // must not count as a day.
      ++i;
    } else if (c == u'[') {
      // Letters in brackets do not count as date letters; otherwise the d of "[Red]" would turn an
      // amount into a date.
      while (++i < code.size() && code[i] != u']') {
        const QChar b = code[i].toLower();
        if (b == u'h' || b == u's') time = true;  // [h]:mm elapsed time
      }
    } else if (c == u'd' || c == u'y') {
      date = true;
    } else if (c == u'm') {
      month = true;
    } else if (c == u'h' || c == u's') {
      time = true;
    }
  }
  return p;
}

}  // namespace

bool XlsxWorkbook::is_date_format(int id, const QString& code) {
  if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return true;
  // Custom formats are numbered from 164; below that the id alone decides and the code is ignored.
  if (id < 164 || code.isEmpty()) return false;
  const FormatParts p = format_parts(code);
  // "mm/yyyy" and "mmm" are dates, "h:mm" is not, as its m means minutes. "dd/mm hh:mm" is a date
  // because of its d, and its time is then not shown.
  return p.date || (p.month && !p.time);
}

bool XlsxWorkbook::is_time_format(int id, const QString& code) {
  if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return true;
  if (id < 164 || code.isEmpty()) return false;
  const FormatParts p = format_parts(code);
  return p.time && !p.date;
}

void XlsxWorkbook::read_styles(const QString& part) {
  if (part.isEmpty() || !zip_->has(part)) return;
  XmlPart xml(*zip_, part);
  std::vector<std::pair<int, QString>> formats;
  // Cells index the xf entries of cellXfs only. Counting those of cellStyleXfs as well would shift
  // each style number.
  bool in_cell_formats = false;
  while (xml.next_start()) {
    const QStringView name = xml.name();
    if (name == QLatin1String("numFmt")) {
      formats.emplace_back(xml.attribute(QLatin1String("numFmtId")).toInt(), xml.attribute(QLatin1String("formatCode")).toString());
    } else if (name == QLatin1String("cellXfs")) {
      in_cell_formats = true;
    } else if (name == QLatin1String("cellStyleXfs") || name == QLatin1String("cellStyles") || name == QLatin1String("dxfs")) {
      in_cell_formats = false;
    } else if (name == QLatin1String("xf") && in_cell_formats) {
      const int id = xml.attribute(QLatin1String("numFmtId")).toInt();
      QString code;
      // The numFmt entries come before cellXfs in a styles part, so the list is complete by now. A
      // built-in id usually has no entry, which leaves the code empty.
      for (const auto& [fid, fcode] : formats)
        if (fid == id) code = fcode;
      // One entry is pushed for each xf, plain ones included, so that the position equals the
      // style number.
      date_style_.push_back(is_date_format(id, code) ? 1 : is_time_format(id, code) ? 2 : 0);
      if (date_style_.size() > 65536) break;
    }
  }
}

void XlsxWorkbook::read_shared_strings(const QString& part) {
  if (part.isEmpty() || !zip_->has(part)) return;
  XmlPart xml(*zip_, part);
  while (xml.next_start()) {
    // Each item gets an entry, even an empty one, since cells refer to strings by position.
    if (xml.name() != QLatin1String("si")) continue;
    QString text;
    // The text runs of the item; phonetic runs (rPh) are not part of what the cell shows.
    for (;;) {
      const QXmlStreamReader::TokenType t = xml.next();
      if (t == QXmlStreamReader::EndDocument || xml.is_end(QLatin1String("si"))) break;
      if (t != QXmlStreamReader::StartElement) continue;
      // Phonetic runs hold t elements of their own, which would be added to the text if the whole
      // run were not skipped. Rich text has several ordinary runs, joined here in order.
      if (xml.name() == QLatin1String("rPh")) xml.skip();
      else if (xml.name() == QLatin1String("t")) text += xml.text();
    }
    if (qint64(shared_.size()) >= kMaxSheetCells)
      throw CoreError(QStringLiteral("Le classeur compte trop de textes : il est trop grand pour un import."));
    // The cut is made before unescaping, which can only shorten the text further, so the cap still
    // holds afterwards.
    if (text.size() > kMaxCellChars) text.truncate(kMaxCellChars);
    shared_.push_back(unescaped(std::move(text)));
  }
}

std::optional<Sheet> XlsxWorkbook::read_sheet(int index, const ImportProgress& progress) {
  if (index < 0 || index >= int(sheets_.size())) throw CoreError(QStringLiteral("Cette feuille n’existe pas dans le classeur."));
  // Both loaders append to their tables, so the flag is set after they succeed and later sheets
  // reuse the result.
  if (!loaded_) {
    read_styles(styles_part_);
    read_shared_strings(shared_strings_part_);
    loaded_ = true;
  }
  const SheetEntry& entry = sheets_[std::size_t(index)];
  XmlPart xml(*zip_, entry.part);
  SheetBuilder sheet(entry.name);
  struct Merge {
    int first_column, first_row, last_column, last_row;
  };
  std::vector<Merge> merges;
  int row = 0, column = -1, rows_read = 0;
  while (xml.next_start()) {
    const QStringView name = xml.name();
    if (name == QLatin1String("row")) {
      const int r = xml.attribute(QLatin1String("r")).toInt();
      // The row number is optional; a row without one follows the previous row.
      row = r > 0 ? r : row + 1;
      // Back to -1, so that a first cell without a reference lands in column 0.
      column = -1;
      sheet.start_row(row);
      // Progress is given in kilobytes every 1000 rows. The total is never less than what was
      // read, and a stop drops the partial sheet.
      if (++rows_read % 1000 == 0 && !go_on(progress, int(xml.read() / 1024), int(std::max(xml.size(), xml.read()) / 1024)))
        return std::nullopt;
    } else if (name == QLatin1String("c")) {
      int c = -1, r = -1;
      parse_reference(xml.attribute(QLatin1String("r")), c, r);
      // Only the column of the reference is used; the line comes from the enclosing row. After C5,
      // a cell without a reference goes to column D.
      column = c >= 0 ? c : column + 1;
      const QString type = xml.attribute(QLatin1String("t")).toString();
      const int style = xml.attribute(QLatin1String("s")).toInt();
      QString value, inline_text;
      // These tell a missing element from an empty one, which the texts alone could not.
      bool has_value = false, has_inline = false;
      for (;;) {
        const QXmlStreamReader::TokenType t = xml.next();
        if (t == QXmlStreamReader::EndDocument || xml.is_end(QLatin1String("c"))) break;
        if (t != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("v")) {
          value = xml.text();
          has_value = true;
        } else if (xml.name() == QLatin1String("is")) {
          // Inline text: its runs, phonetic ones aside.
          for (;;) {
            const QXmlStreamReader::TokenType u = xml.next();
            if (u == QXmlStreamReader::EndDocument || xml.is_end(QLatin1String("is"))) break;
            if (u != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("rPh")) xml.skip();
            else if (xml.name() == QLatin1String("t")) inline_text += xml.text();
          }
          has_inline = true;
        } else {
          xml.skip();  // the formula (f) is never read: only its last value counts
        }
      }
      QString shown;
      if (type == QLatin1String("inlineStr")) {
        shown = unescaped(inline_text);
      } else if (!has_value) {
        // Inline text is shown even when the cell's type does not announce it.
        if (has_inline) shown = unescaped(inline_text);
      } else if (type == QLatin1String("s")) {
        bool ok = false;
        const int i = value.toInt(&ok);
        // An index that is malformed or outside the table leaves the cell empty rather than
        // failing the import.
        if (ok && i >= 0 && i < int(shared_.size())) shown = shared_[std::size_t(i)];
      } else if (type == QLatin1String("b")) {
        shown = value.trimmed() == QLatin1String("1") ? QStringLiteral("VRAI") : QStringLiteral("FAUX");
      } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
        // A formula's text result, or an error code such as "#N/A", is shown as written.
        shown = unescaped(value);
      } else if (type == QLatin1String("d")) {
        // An ISO date, perhaps with a time: "2024-03-05T00:00:00" keeps "2024-03-05".
        shown = value.left(10);
      } else {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A cell without a style attribute reads as style 0. A style beyond the table counts as a
        // plain number.
        const char kind = style >= 0 && style < int(date_style_.size()) ? date_style_[std::size_t(style)] : 0;
        const std::optional<QString> day = ok && kind == 1 ? serial_date(number, system_1904_) : std::nullopt;
        // A date-styled number that serial_date refuses falls through to number_text. For a time
        // only the fraction counts: 1.75 gives 64800 seconds, "18:00". The modulo brings a
        // fraction that rounds up to 86400 back to "00:00".
        if (day)
          shown = *day;
        else if (ok && kind == 2 && number >= 0)
          shown = QTime(0, 0).addSecs(int(std::lround((number - std::floor(number)) * 86400) % 86400)).toString(QStringLiteral("HH:mm"));
        else
          shown = number_text(value);
      }
      sheet.set(column, std::move(shown));
    } else if (name == QLatin1String("mergeCell")) {
      const QStringList range = xml.attribute(QLatin1String("ref")).toString().split(u':');
      // A reference without a colon names no range, so there is nothing to fill.
      if (range.size() == 2) {
        Merge m{};
        parse_reference(range[0], m.first_column, m.first_row);
        parse_reference(range[1], m.last_column, m.last_row);
        if (m.first_column >= 0 && m.first_row > 0 && m.last_column >= m.first_column && m.last_row >= m.first_row)
          merges.push_back(m);
      }
    }
  }
  Sheet out = sheet.finish();
  // Rows may be numbered out of order in the part, while the binary searches below need them
  // sorted by line.
  if (!std::is_sorted(out.rows.begin(), out.rows.end(), [](const SheetRow& a, const SheetRow& b) { return a.line < b.line; }))
    std::stable_sort(out.rows.begin(), out.rows.end(), [](const SheetRow& a, const SheetRow& b) { return a.line < b.line; });
  // A merged range shows its first cell's value all over: each cell of it gets that value.
  if (!merges.empty()) {
    qint64 added = 0;
    for (const Merge& m : merges) {
      // The pointer leads into out.rows and dies with the next insertion, so each line is looked
      // up anew and the value is copied before the filling starts.
      auto row_at = [&out](int line) -> SheetRow* {
        auto it = std::lower_bound(out.rows.begin(), out.rows.end(), line,
                                   [](const SheetRow& r, int l) { return r.line < l; });
        if (it != out.rows.end() && it->line == line) return &*it;
        return nullptr;
      };
      const SheetRow* first = row_at(m.first_row);
      const QString value = first ? first->cells.value(m.first_column) : QString();
      if (value.isEmpty()) continue;
      // A merge may span whole rows of the sheet; the column cap bounds the width filled.
      const int last_column = std::min(m.last_column, kMaxSheetColumns - 1);
      for (int line = m.first_row; line <= m.last_row; ++line) {
        SheetRow* target = row_at(line);
        if (!target) {
          if (int(out.rows.size()) >= kMaxSheetRows) break;
          // Inserting at the lower bound keeps the rows sorted for the next searches.
          auto it = std::lower_bound(out.rows.begin(), out.rows.end(), line,
                                     [](const SheetRow& r, int l) { return r.line < l; });
          target = &*out.rows.insert(it, SheetRow{line, {}});
        }
        for (int c = m.first_column; c <= last_column; ++c) {
          while (target->cells.size() <= c) target->cells.append(QString());
          // Cells with their own text keep it, and the first cell is not counted. For B2:C3 with
          // only B2 filled, three cells are added. The count runs over all merges of the sheet.
          if (target->cells[c].isEmpty()) {
            target->cells[c] = value;
            if (++added > kMaxSheetCells)
              throw CoreError(QStringLiteral("Le classeur fusionne trop de cellules : il est trop grand pour un import."));
          }
        }
        out.columns = std::max(out.columns, int(target->cells.size()));
      }
    }
  }
  // Reports completion; the answer is ignored because the sheet is already whole.
  go_on(progress, 1, 1);
  return out;
}

}  // namespace korindala::census
