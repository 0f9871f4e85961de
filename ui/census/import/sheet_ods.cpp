/*
 * Reads an OpenDocument workbook from the content.xml inside its zip. The constructor goes through
 * that part once for the table names; read_sheet opens it again on each call, finds the table and
 * turns its rows into a Sheet through SheetBuilder. Repeated rows and columns are expanded, and
 * the cells hidden under a merged range receive the value of its first cell. The helpers share one
 * forward-only reader, so each must leave it just past the element it handled.
 */
#include "census/import/sheet_ods.h"

#include <QTime>
#include <algorithm>
#include <vector>

#include "census/import/xml_part.h"
#include "census/import/zip_archive.h"
#include "foundation/core_client.h"

namespace korindala::census {
namespace {

using foundation::CoreError;

const QString kContent = QStringLiteral("content.xml");

// The text of a cell: its paragraphs, joined by line breaks, with their spaces and tabs.
QString cell_text(XmlPart& xml) {
  QStringList paragraphs;
  QString current;
  bool in_paragraph = false;
  // Starts on the cell's own start tag, hence depth 1, and stops once the matching end tag is
  // consumed.
  for (int depth = 1; depth > 0;) {
    const QXmlStreamReader::TokenType t = xml.next();
    if (t == QXmlStreamReader::EndDocument) break;
    if (t == QXmlStreamReader::StartElement) {
      ++depth;
      const QStringView name = xml.name();
      if (name == QLatin1String("p") || name == QLatin1String("h")) {
        in_paragraph = true;
        current.clear();
      } else if (name == QLatin1String("s")) {
        // Without a count the attribute converts to 0 and stands for one space; a huge count is
        // held to 1,000.
        const int n = std::max(1, xml.attribute(QLatin1String("c")).toInt());
        current += QString(std::min(n, 1000), u' ');
      } else if (name == QLatin1String("tab")) {
        current += u'\t';
      } else if (name == QLatin1String("line-break")) {
        current += u'\n';
      } else if (name == QLatin1String("annotation")) {
        xml.skip();  // a comment on the cell is not what it shows
        --depth;
      }
    } else if (t == QXmlStreamReader::EndElement) {
      --depth;
      if (in_paragraph && (xml.name() == QLatin1String("p") || xml.name() == QLatin1String("h"))) {
        paragraphs << current;
        in_paragraph = false;
      }
    } else if (t == QXmlStreamReader::Characters && in_paragraph) {
      // Text outside a paragraph is ignored, such as the line breaks and indentation between tags.
      current += xml.characters();
    }
  }
  return paragraphs.join(u'\n');
}

// "PT08H30M00S" → "08:30".
QString time_text(QStringView value) {
  int hours = 0, minutes = 0;
  qsizetype i = value.indexOf(u'T');
  int number = 0;
  // Digits build up a number until a letter gives it its meaning: in "PT08H30M00S", 8 goes to the
  // hours at "H", 30 to the minutes at "M", and the seconds are dropped. Without a "T", i becomes
  // 0, the loop does not run and the result is "00:00".
  for (++i; i > 0 && i < value.size(); ++i) {
    const QChar c = value[i];
    if (c.isDigit()) number = number * 10 + c.digitValue();
    else if (c == u'H') hours = number, number = 0;
    else if (c == u'M') minutes = number, number = 0;
    else number = 0;
  }
  return QTime(hours % 24, minutes % 60).toString(QStringLiteral("HH:mm"));
}

// What a cell shows, by its stored value when it has one, else by its text.
QString cell_value(XmlPart& xml) {
  // The attributes are copied to strings before cell_text, which moves the reader off the cell's
  // start tag. It runs for every type, even when its text is not used, because it also consumes
  // the cell.
  const QString type = xml.attribute(QLatin1String("value-type")).toString();
  const QString value = xml.attribute(QLatin1String("value")).toString();
  const QString date = xml.attribute(QLatin1String("date-value")).toString();
  const QString time = xml.attribute(QLatin1String("time-value")).toString();
  const QString boolean = xml.attribute(QLatin1String("boolean-value")).toString();
  const QString text = cell_text(xml);
  if (type == QLatin1String("float") || type == QLatin1String("percentage") || type == QLatin1String("currency"))
    return number_text(value);
  // Keeps the day and drops a time: "1985-03-12T00:00:00" gives "1985-03-12".
  if (type == QLatin1String("date")) return date.left(10);
  if (type == QLatin1String("time")) return time_text(time);
  if (type == QLatin1String("boolean")) return boolean == QLatin1String("true") ? QStringLiteral("VRAI") : QStringLiteral("FAUX");
  return text;
}

}  // namespace

OdsWorkbook::OdsWorkbook(QByteArray bytes) : OdsWorkbook(std::make_unique<ZipReader>(std::move(bytes))) {}

OdsWorkbook::OdsWorkbook(std::unique_ptr<ZipReader> zip) : zip_(std::move(zip)) {
  if (!zip_->has(kContent))
    throw CoreError(QStringLiteral("Le classeur OpenDocument est incomplet : la partie « content.xml » manque."));
  XmlPart xml(*zip_, kContent);
  while (xml.next_start()) {
    if (xml.name() == QLatin1String("table")) {
      names_ << xml.attribute(QLatin1String("name")).toString();
      // Steps over the table's content, since only its name is needed here.
      xml.skip();
    }
  }
  if (names_.isEmpty()) throw CoreError(QStringLiteral("Le classeur ne contient aucune feuille."));
}

// Defined where zip_archive.h is included, because deleting the ZipReader needs its complete type.
OdsWorkbook::~OdsWorkbook() = default;

std::optional<Sheet> OdsWorkbook::read_sheet(int index, const ImportProgress& progress) {
  if (index < 0 || index >= names_.size()) throw CoreError(QStringLiteral("Cette feuille n’existe pas dans le classeur."));
  XmlPart xml(*zip_, kContent);
  int table = -1;
  while (xml.next_start())
    if (xml.name() == QLatin1String("table") && ++table == index) break;
  SheetBuilder sheet(names_[index]);
  // A merged range: its first cell's value fills the cells it covers, down to `last_line`.
  struct Covering {
    QString value;
    int last_line = 0;
    int last_column = -1;
  };
  std::vector<Covering> covering;  // by column
  int line = 0, rows_read = 0;
  // Depth 1 is the table itself. Elements that group rows are counted and entered; a table-row is
  // not counted, because the inner loop below consumes its end tag.
  for (int depth = 1; depth > 0;) {
    const QXmlStreamReader::TokenType t = xml.next();
    if (t == QXmlStreamReader::EndDocument) break;
    if (t == QXmlStreamReader::EndElement) {
      --depth;
      continue;
    }
    if (t != QXmlStreamReader::StartElement) continue;
    if (xml.name() != QLatin1String("table-row")) {
      ++depth;
      continue;
    }
    const int repeat = std::max(1, xml.attribute(QLatin1String("number-rows-repeated")).toInt());
    // Sizes are passed in units of 1,024 so that they fit an int; the max keeps the total from
    // falling below what has been read.
    if (++rows_read % 1000 == 0 && !go_on(progress, int(xml.read() / 1024), int(std::max(xml.size(), xml.read()) / 1024)))
      return std::nullopt;
    // The row's cells; a row repeated many times is most often the empty rest of the sheet.
    std::vector<std::pair<int, QString>> cells;
    int column = 0;
    for (;;) {
      const QXmlStreamReader::TokenType u = xml.next();
      if (u == QXmlStreamReader::EndDocument || xml.is_end(QLatin1String("table-row"))) break;
      if (u != QXmlStreamReader::StartElement) continue;
      const bool covered = xml.name() == QLatin1String("covered-table-cell");
      if (!covered && xml.name() != QLatin1String("table-cell")) {
        xml.skip();
        continue;
      }
      const int columns = std::max(1, xml.attribute(QLatin1String("number-columns-repeated")).toInt());
      const int spanned_columns = std::max(1, xml.attribute(QLatin1String("number-columns-spanned")).toInt());
      const int spanned_rows = std::max(1, xml.attribute(QLatin1String("number-rows-spanned")).toInt());
      QString value = covered ? QString() : cell_value(xml);
      // cell_value has already consumed an ordinary cell, so only a covered one remains to be
      // stepped over.
      if (covered) xml.skip();
      for (int k = 0; k < columns && column < kMaxSheetColumns; ++k, ++column) {
        QString shown = value;
        // `line` is still the number of the previous row, so this row is line + 1. A covered cell
        // whose range ended higher up, or was never recorded, stays empty.
        if (covered && column < int(covering.size()) && line + 1 <= covering[std::size_t(column)].last_line)
          shown = covering[std::size_t(column)].value;
        if (!covered && (spanned_columns > 1 || spanned_rows > 1) && !value.isEmpty()) {
          const int last = std::min(column + spanned_columns - 1, kMaxSheetColumns - 1);
          if (int(covering.size()) <= last) covering.resize(std::size_t(last) + 1);
          for (int c = column; c <= last; ++c) covering[std::size_t(c)] = {value, line + spanned_rows, last};
        }
        if (!shown.isEmpty()) cells.emplace_back(column, std::move(shown));
        // Sheets often end a row with one empty cell repeated many times; jumping over the run
        // keeps the column count right without looping.
        if (value.isEmpty() && !covered && columns > 1) {  // an empty run: skip it at once
          column += columns - k;
          break;
        }
      }
      if (column >= kMaxSheetColumns && !value.isEmpty())
        throw CoreError(QStringLiteral("La ligne %1 a des valeurs au-delà de la colonne %2 : le tableau est trop large pour un import.")
                            .arg(line + 1)
                            .arg(kMaxSheetColumns));
    }
    // Blank rows only advance the number: after row 10, a blank row repeated 3 times makes the
    // next one row 14. Nothing is built for them, however large the repeat.
    if (cells.empty()) {
      line += repeat;
      continue;
    }
    // Each copy of a filled row is a row of its own with its own number, and counts toward the
    // builder's row and cell caps, which end an excessive repeat with a CoreError.
    for (int k = 0; k < repeat; ++k) {
      sheet.start_row(++line);
      for (const auto& [c, v] : cells) sheet.set(c, v);
    }
    if (line > 1'048'576) break;
  }
  // The answer is ignored, as the sheet is already read.
  go_on(progress, 1, 1);
  return sheet.finish();
}

}  // namespace korindala::census
