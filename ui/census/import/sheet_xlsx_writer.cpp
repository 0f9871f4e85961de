/*
 * Builds a workbook as XML strings and packs them into a zip archive. write_xlsx numbers the
 * sheets from 1 and uses that number in the content types, the workbook's list, the relationships
 * and the part name, which must agree for the file to open. sheet_xml writes the header and the
 * rows, and cell chooses between a date serial, a number and inline text. Cells point by position
 * to the formats in kStyles, so the Style values and that table change together.
 */
#include "census/import/sheet_xlsx_writer.h"

#include <QDate>
#include <QRegularExpression>

#include "census/import/zip_archive.h"

namespace korindala::census {
namespace {

QString column_letters(int column) {
  QString out;
  // There is no zero digit, hence the minus one at each step: column 27 starts as 28, gives B,
  // then 1, gives A, and the result is "AB".
  for (int c = column + 1; c > 0; c = (c - 1) / 26) out.prepend(QChar(u'A' + (c - 1) % 26));
  return out;
}

// XML text; the control characters XML cannot hold are written as the format escapes them.
QString xml_text(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'&': out += QLatin1String("&amp;"); break;
      case u'<': out += QLatin1String("&lt;"); break;
      case u'>': out += QLatin1String("&gt;"); break;
      case u'"': out += QLatin1String("&quot;"); break;
      // Line breaks and tabs are valid XML and stay as they are. A carriage return becomes
      // "_x000D_", the form the reader's unescaped function turns back.
      default:
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\t')
          out += QStringLiteral("_x%1_").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
        else
          out += c;
    }
  }
  return out;
}

// The 1900 system's serial of a date, its fictitious 29 February 1900 counted.
qint64 serial_of(const QDate& d) {
  // The base changes at the fictitious day, mirroring serial_date: 28 February 1900 gives 59 and 1
  // March 1900 gives 61, so 60 is never written.
  return d < QDate(1900, 3, 1) ? QDate(1899, 12, 31).daysTo(d) : QDate(1899, 12, 30).daysTo(d);
}

bool plain_number(const QString& value) {
  // Leading zeros are refused, so "007" stays text and keeps its digits. The integer part stops at
  // 15 digits, about what a double holds exactly. Exponents, plus signs and decimal commas stay
  // text too.
  static const QRegularExpression number(QStringLiteral("^-?(0|[1-9]\\d{0,14})(\\.\\d+)?$"));
  return number.match(value).hasMatch();
}

// Each value is the position of an xf in the cellXfs of kStyles; the order there must match.
enum Style { kDefault = 0, kHeader = 1, kText = 2, kDate = 3 };

QString cell(const QString& ref, const QString& value, XlsxColumn::Kind kind) {
  if (kind == XlsxColumn::Kind::Date) {
    const QDate d = QDate::fromString(value, Qt::ISODate);
    // Anything but a real date of exactly ten characters, such as "2024-02-30", goes on as inline
    // text below, so that the user's value is not lost.
    if (d.isValid() && value.size() == 10)
      return QStringLiteral("<c r=\"%1\" s=\"%2\"><v>%3</v></c>").arg(ref).arg(kDate).arg(serial_of(d));
  }
  // The value needs no XML escaping here, since the pattern admits only digits, a dot and a minus
  // sign.
  if (kind == XlsxColumn::Kind::General && plain_number(value))
    return QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, value);
  const int style = kind == XlsxColumn::Kind::Text ? kText : kind == XlsxColumn::Kind::Date ? kDate : kDefault;
  // The value is substituted last, so a "%1" typed in it is not taken for a placeholder. The
  // preserve attribute keeps leading and trailing spaces.
  return QStringLiteral("<c r=\"%1\" s=\"%2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%3</t></is></c>")
      .arg(ref)
      .arg(style)
      .arg(xml_text(value));
}

QByteArray sheet_xml(const XlsxSheetData& sheet) {
  QString x;
  // A rough size estimate that spares repeated growth of the string; a wrong guess costs only time
  // or memory.
  x.reserve(qsizetype(sheet.rows.size() + 1) * qsizetype(sheet.columns.size()) * 40 + 1024);
  x += QLatin1String(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
      "state=\"frozen\"/></sheetView></sheetViews><cols>");
  // The style is set on the column as well, so that cells still empty take the format when someone
  // types in them. Column numbers count from 1 here.
  for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
    const XlsxColumn& col = sheet.columns[c];
    const int style = col.kind == XlsxColumn::Kind::Text ? kText : col.kind == XlsxColumn::Kind::Date ? kDate : kDefault;
    x += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" style=\"%3\" customWidth=\"1\"/>")
             .arg(c + 1)
             .arg(col.width)
             .arg(style);
  }
  x += QLatin1String("</cols><sheetData><row r=\"1\">");
  for (std::size_t c = 0; c < sheet.columns.size(); ++c)
    x += QStringLiteral("<c r=\"%1\" s=\"%2\" t=\"inlineStr\"><is><t>%3</t></is></c>")
             .arg(column_letters(int(c)) + QLatin1Char('1'))
             .arg(kHeader)
             .arg(xml_text(sheet.columns[c].header));
  x += QLatin1String("</row>");
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    const QString line = QString::number(r + 2);
    x += QStringLiteral("<row r=\"%1\">").arg(line);
    const QStringList& values = sheet.rows[r];
    for (qsizetype c = 0; c < values.size(); ++c) {
      // Empty cells are left out; the others keep their place because each carries its own
      // reference.
      if (values[c].isEmpty()) continue;
      // A row may hold more values than there are declared columns; the extra ones are treated as
      // General.
      const XlsxColumn::Kind kind = std::size_t(c) < sheet.columns.size() ? sheet.columns[std::size_t(c)].kind : XlsxColumn::Kind::General;
      x += cell(column_letters(int(c)) + line, values[c], kind);
    }
    x += QLatin1String("</row>");
  }
  x += QLatin1String("</sheetData></worksheet>");
  return x.toUtf8();
}

// The cellXfs are, in order, the default, the bold header, text and date. Format 49 is the
// built-in text format, and 164 is the first custom id, defined above them as dd/mm/yyyy. The
// count attributes must follow any entry added.
const char* const kStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

}  // namespace

QByteArray write_xlsx(const std::vector<XlsxSheetData>& sheets) {
  QString types = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>");
  QString workbook = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>");
  QString rels = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
  std::vector<std::pair<QString, QByteArray>> parts;
  // Held apart so that the sheets follow the fixed parts, whose text is complete only after the
  // loop.
  std::vector<std::pair<QString, QByteArray>> sheet_parts;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const QString n = QString::number(i + 1);
    types += QStringLiteral("<Override PartName=\"/xl/worksheets/sheet%1.xml\" "
                            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>")
                 .arg(n);
    // Both arguments are substituted in one pass, so a "%2" in a sheet name stays as typed.
    workbook += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(xml_text(sheets[i].name), n);
    rels += QStringLiteral("<Relationship Id=\"rId%1\" "
                           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                           "Target=\"worksheets/sheet%1.xml\"/>")
                .arg(n);
    sheet_parts.emplace_back(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n), sheet_xml(sheets[i]));
  }
  // The styles take the id after the last sheet, rId3 for two sheets, so it cannot clash with one
  // of theirs.
  rels += QStringLiteral("<Relationship Id=\"rId%1\" "
                         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                         "Target=\"styles.xml\"/></Relationships>")
              .arg(sheets.size() + 1);
  types += QLatin1String("</Types>");
  workbook += QLatin1String("</sheets></workbook>");
  parts.emplace_back(QStringLiteral("[Content_Types].xml"), types.toUtf8());
  parts.emplace_back(QStringLiteral("_rels/.rels"),
                     QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                "<Relationship Id=\"rId1\" "
                                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                                "Target=\"xl/workbook.xml\"/></Relationships>"));
  parts.emplace_back(QStringLiteral("xl/workbook.xml"), workbook.toUtf8());
  parts.emplace_back(QStringLiteral("xl/_rels/workbook.xml.rels"), rels.toUtf8());
  parts.emplace_back(QStringLiteral("xl/styles.xml"), QByteArray(kStyles));
  for (auto& p : sheet_parts) parts.push_back(std::move(p));
  return zip_archive(parts);
}

}  // namespace korindala::census
