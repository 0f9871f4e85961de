// Reading spreadsheets for the register import: the committed fixtures (made once with a
// spreadsheet library) and small texts and archives made here.
#include <gtest/gtest.h>

#include <QFile>

#include "census/import/sheet_csv.h"
#include "census/import/sheet_xlsx.h"
#include "census/import/sheet_xlsx_writer.h"
#include "census/import/spreadsheet.h"
#include "census/import/zip_archive.h"
#include "foundation/core_client.h"

namespace korindala::census {
namespace {

using foundation::CoreError;

// The files are Qt resources built into the test program. If one cannot be opened the test is
// marked failed and goes on with empty bytes.
QByteArray fixture(const char* name) {
  QFile f(QStringLiteral(":/import/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

// Reads one sheet from bytes in memory. The name matters for text files, whose sheet is named
// after it without the extension.
Sheet read(const QByteArray& bytes, const QString& name, int sheet = 0) {
  const std::optional<Sheet> s = Spreadsheet::from_bytes(bytes, name).read_sheet(sheet);
  EXPECT_TRUE(s.has_value());
  return s ? *s : Sheet();
}

// The row whose line is `line`, as the spreadsheet numbers it.
QStringList line(const Sheet& sheet, int number) {
  for (const SheetRow& r : sheet.rows)
    if (r.line == number) return r.cells;
  ADD_FAILURE() << "no line " << number;
  return {};
}

// The refusal's text, '' when nothing was refused.
template <class Read>
QString refusal(Read read) {
  // Only CoreError counts as a refusal. Another kind of exception passes through and fails the
  // test, so a crash inside a parser is not mistaken for a proper message.
  try {
    read();
  } catch (const CoreError& e) {
    return e.text();
  }
  return QString();
}

TEST(ImportReadXlsx, RegisterWorkbookCellsInPlace) {
  const Spreadsheet file = Spreadsheet::from_bytes(fixture("registre.xlsx"), "registre.xlsx");
  EXPECT_EQ(file.format(), Spreadsheet::Format::Xlsx);
  EXPECT_EQ(file.sheet_names(), (QStringList{"Recensement 2025", "Notes"}));
  const Sheet sheet = *file.read_sheet(0);
  EXPECT_EQ(sheet.name, "Recensement 2025");

  std::vector<int> lines;
  for (const SheetRow& r : sheet.rows) lines.push_back(r.line);
  // The numbers keep the gap left by the blank line, which lets an import problem point to the
  // line the user sees in the spreadsheet.
  EXPECT_EQ(lines, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << "the blank line 2 is left out";
  // Eleven columns, so the zero-based column numbers in the cases below run from 0 to 10.
  EXPECT_EQ(sheet.columns, 11);
  // A rich shared string (two runs and a phonetic run), merged over A1:F1.
  EXPECT_EQ(line(sheet, 1), QStringList(6, "Registre du fokontany Ambohitsoa"));
  EXPECT_EQ(line(sheet, 3).mid(0, 5), (QStringList{"N° ménage", "Nom", "Prénom(s)", "Sexe", "Né(e) le"}));

  // The line is the spreadsheet's own number, from 1, while the column counts from 0: column 4 is
  // "Né(e) le", the fifth header.
  struct Case {
    int line;
    int column;
    const char* shown;
  };
  const Case cases[] = {
      {4, 4, "1978-03-14"},          // a date stored as a serial number, dd/mm/yyyy
      {4, 6, "101 211 045 678"},     // a text with spaces
      {4, 10, "VRAI"},               // a boolean
      {5, 4, "05/11/1982"},          // a date typed as text stays as typed
      {5, 6, ""},                    // an empty cell kept in place…
      {5, 7, "Épouse"},              // …before the next one
      {5, 10, "FAUX"},
      {7, 1, "  RANDRIA  "},         // spaces as typed: the import trims them
      {8, 6, "117301554210"},        // a number in plain figures
      {9, 3, "Féminin"},
      {9, 8, "Lot V 1"},
      {9, 10, "oui"},                // after a gap of columns
      {10, 9, "Cultivateur"},        // a formula: its last computed value
      {11, 1, "=RABEMANANJARA"},     // a text starting with "=": never a formula
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("line %1, column %2").arg(c.line).arg(c.column).toStdString());
    EXPECT_EQ(line(sheet, c.line).value(c.column), QString::fromUtf8(c.shown));
  }
  EXPECT_EQ(file.read_sheet(1)->cell(0, 0), "Saisie faite par le secrétariat");
}

TEST(ImportReadXlsx, DatesStoredAsSerialNumbers) {
  const Sheet sheet = read(fixture("dates_serie.xlsx"), "dates_serie.xlsx");
  // One header row and the eight people listed below.
  ASSERT_EQ(sheet.rows.size(), 9u);
  // The 1900 system counts a 29 February that never existed. Serial 59 is 28 February and 61 is 1
  // March, so days after 60 are shifted back by one. Serial 60 itself has no real date and is
  // given as dd/mm/yyyy text instead of the ISO form.
  const char* const expected[][2] = {
      {"RAFARA", "1985-03-12"},   // custom format dd/mm/yyyy
      {"RAJAONA", "2001-01-31"},  // built-in format 14
      {"RAVELO", "1900-02-28"},   // serial 59
      {"RAKOTO", "29/02/1900"},   // serial 60: the day the 1900 system counts but never was
      {"RANDRIA", "1900-03-01"},  // serial 61
      {"RASOA", "31123"},         // a number without a date format stays a number
      {"RAZAKA", "08:30"},        // a time alone is no date
      {"RAMANA", "1990-07-04"},   // date and time: the day
  };
  // The bound is the length of the table above and must follow it; i + 1 steps over the header
  // row.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(expected[i][0]);
    EXPECT_EQ(sheet.cell(i + 1, 0), expected[i][0]);
    EXPECT_EQ(sheet.cell(i + 1, 1), expected[i][1]);
    EXPECT_EQ(sheet.cell(i + 1, 2), "2020-06-01") << "[$-40C]d mmmm yyyy is a date format";
  }
}

TEST(ImportReadXlsx, SerialNumbersAndNumberFormats) {
  EXPECT_EQ(XlsxWorkbook::serial_date(1), "1900-01-01");
  // The fraction is the time of day, .75 being 18:00, and it is dropped.
  EXPECT_EQ(XlsxWorkbook::serial_date(45658.75), "2025-01-01");
  EXPECT_EQ(XlsxWorkbook::serial_date(0, true), "1904-01-01");
  // The 1904 system starts 1462 days later and counts from 0: 44196 + 1462 = 45658, the same day
  // as the serial above.
  EXPECT_EQ(XlsxWorkbook::serial_date(44196, true), "2025-01-01");
  EXPECT_EQ(XlsxWorkbook::serial_date(-1), std::nullopt);
  // One day past 2958465, which is 31 December 9999, the last date a workbook can hold.
  EXPECT_EQ(XlsxWorkbook::serial_date(2958466), std::nullopt);
  struct Case {
    int id;
    const char* code;
    bool date;
    bool time;
  };
  // The first three cases have no format text, so the id alone decides; from 164 on the text does.
  // The "d" in [Red] must not make a date, nor the "m" in mm:ss a month. A format with both day
  // and time, such as 22 or 173, counts as a date and not as a time, which is why such cells give
  // only the day.
  const Case cases[] = {
      {14, "", true, false},         {22, "", true, false},           {20, "", false, true},
      {0, "General", false, false},  {49, "@", false, false},         {164, "dd/mm/yyyy", true, false},
      {165, "mmm-yy", true, false},  {166, "h:mm", false, true},      {167, "[h]:mm:ss", false, true},
      {168, "mm:ss", false, true},   {169, "0.00", false, false},     {170, "\"jour \"0", false, false},
      {171, "[Red]0", false, false}, {172, "[$-40C]d mmmm yyyy", true, false},
      {173, "yyyy-mm-dd h:mm", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.code);
    EXPECT_EQ(XlsxWorkbook::is_date_format(c.id, QString::fromUtf8(c.code)), c.date);
    EXPECT_EQ(XlsxWorkbook::is_time_format(c.id, QString::fromUtf8(c.code)), c.time);
  }
}

TEST(ImportReadXlsx, InlineStringsGapsAndEscapes) {
  // A round trip through the project's own writer: the column titles become the first row and the
  // data rows follow, hence four rows for three pushed.
  XlsxSheetData data{"Feuille", {{"Nom"}, {"Né le", 12, XlsxColumn::Kind::Date}, {"CIN", 12, XlsxColumn::Kind::Text}}, {}};
  data.rows.push_back({"RAKOTO\nJean", "1985-03-12", "012 345"});
  data.rows.push_back({"", "", "7"});
  // The space after \x01 ends the escape. B is a hexadecimal digit, so without the space the
  // compiler would read \x01B as the single character 0x1B.
  data.rows.push_back({"A\x01 B", "", ""});
  const Sheet sheet = read(write_xlsx({data}), "f.xlsx");
  ASSERT_EQ(sheet.rows.size(), 4u);
  // A text column keeps the leading zero and the space of 012 345, which a numeric cell would
  // lose.
  EXPECT_EQ(sheet.rows[1].cells, (QStringList{"RAKOTO\nJean", "1985-03-12", "012 345"}));
  // Empty cells before a value keep their place, here two of them, whereas the empty cells at the
  // end of the next row are dropped.
  EXPECT_EQ(sheet.rows[2].cells, (QStringList{"", "", "7"}));
  EXPECT_EQ(sheet.rows[3].cells, (QStringList{"A\x01 B"})) << "a control character comes back from its escape";
}

TEST(ImportReadOds, OpenDocumentCellsRepeatsAndMerges) {
  // Laid out as spreadsheet programs save it, with runs of empty cells and rows written once with
  // a repeat count. The 1,048,000 empty rows and the 1,020 empty cells after the header must add
  // neither rows nor columns, or this small table would look enormous.
  const QByteArray content =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
      "<table:table table:name=\"Registre\"><table:table-column table:number-columns-repeated=\"1024\"/>"
      "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Nom</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"string\"><text:p>Né le</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"string\"><text:p>Surface</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"string\"><text:p>Inscrit</text:p></table:table-cell>"
      "<table:table-cell table:number-columns-repeated=\"1020\"/></table:table-row>"
      "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>"
      "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>RAKOTO<text:s text:c=\"2\"/>Jean</text:p>"
      "<text:p>dit<text:line-break/>Bebe</text:p><office:annotation><text:p>note</text:p></office:annotation></table:table-cell>"
      "<table:table-cell office:value-type=\"date\" office:date-value=\"1985-03-12T00:00:00\"><text:p>12/03/85</text:p></table:table-cell>"
      "<table:table-cell table:formula=\"of:=1+0.5\" office:value-type=\"float\" office:value=\"1.5\"><text:p>1,5</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"><text:p>VRAI</text:p></table:table-cell>"
      "</table:table-row>"
      "<table:table-row><table:table-cell table:number-columns-spanned=\"2\" table:number-rows-spanned=\"2\" "
      "office:value-type=\"string\"><text:p>Lot 7</text:p></table:table-cell><table:covered-table-cell/>"
      "<table:table-cell office:value-type=\"time\" office:time-value=\"PT08H30M00S\"><text:p>08:30</text:p></table:table-cell>"
      "<table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"string\"><text:p>x</text:p></table:table-cell>"
      "</table:table-row>"
      "<table:table-row><table:covered-table-cell table:number-columns-repeated=\"2\"/><table:table-cell/></table:table-row>"
      "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>"
      "</table:table><table:table table:name=\"Notes\"/></office:spreadsheet></office:body></office:document-content>";
  // The mimetype entry is what tells a spreadsheet from other OpenDocument files; the last check
  // of this test changes it to a text document's.
  const QByteArray ods = zip_archive({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
  const Spreadsheet file = Spreadsheet::from_bytes(ods, "registre.ods");
  EXPECT_EQ(file.format(), Spreadsheet::Format::Ods);
  EXPECT_EQ(file.sheet_names(), (QStringList{"Registre", "Notes"}));
  const Sheet sheet = *file.read_sheet(0);
  ASSERT_EQ(sheet.rows.size(), 4u);
  EXPECT_EQ(sheet.rows[0].cells, (QStringList{"Nom", "Né le", "Surface", "Inscrit"}));
  EXPECT_EQ(sheet.rows[1].line, 4) << "repeated empty rows count as rows";
  // The repeated space gives two spaces, the line break and the second paragraph each give a
  // newline, and the annotation is left out. The date comes from its stored value and not from the
  // displayed 12/03/85, but the number is taken as displayed, 1,5 and not 1.5.
  EXPECT_EQ(sheet.rows[1].cells, (QStringList{"RAKOTO  Jean\ndit\nBebe", "1985-03-12", "1,5", "VRAI"}));
  // The merged cell spans two columns and two rows, so its text fills the covered cell beside it;
  // the repeated cell gives x twice.
  EXPECT_EQ(sheet.rows[2].cells, (QStringList{"Lot 7", "Lot 7", "08:30", "x", "x"}));
  EXPECT_EQ(sheet.rows[3].cells, (QStringList{"Lot 7", "Lot 7"})) << "a merged range fills the cells it covers";
  EXPECT_EQ(sheet.columns, 5);
  // A table without any rows is an empty sheet, not a refusal.
  EXPECT_TRUE(file.read_sheet(1)->rows.empty());
  // No sheet is read here: opening the file is already enough for the refusal.
  const QString refused = refusal([] {
    Spreadsheet::from_bytes(zip_archive({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<a/>"}}), "t.odt");
  });
  EXPECT_TRUE(refused.contains("pas un tableur")) << refused.toStdString();
}

TEST(ImportReadCsv, Windows1252WithAccents) {
  const QByteArray bytes = fixture("accents_windows1252.csv");
  // The separator is looked for in decoded text, so the bytes have to go through decode_csv_text
  // first.
  EXPECT_EQ(detect_csv_separator(decode_csv_text(bytes)), u';');
  const Sheet sheet = read(bytes, "accents_windows1252.csv");
  EXPECT_EQ(sheet.name, "accents_windows1252");
  ASSERT_EQ(sheet.rows.size(), 5u);
  EXPECT_EQ(sheet.rows[0].cells.mid(0, 3), (QStringList{"N° ménage", "Nom", "Prénoms"}));
  // In Windows-1252 é is the single byte E9. Followed by a plain letter it is not valid UTF-8, so
  // the accents come out right only if the text is read as Windows-1252.
  EXPECT_EQ(sheet.cell(1, 2), "Hérilalaina");
  EXPECT_EQ(sheet.cell(1, 5), "Antsirabé");
  EXPECT_EQ(sheet.cell(2, 2), "Mialy Noëlle");
  EXPECT_EQ(sheet.cell(4, 7), "Lot III Ç 2");
  EXPECT_EQ(sheet.cell(3, 7), "") << "an empty field kept in place";
  // The value after the empty field is still in its own column, which shows that the field above
  // was kept and not skipped.
  EXPECT_EQ(sheet.cell(3, 8), "Célibataire");
}

TEST(ImportReadCsv, FormulaLikeCellAndQuotedLineBreak) {
  const Sheet sheet = read(fixture("formule_retour_ligne.csv"), "formule_retour_ligne.csv");
  ASSERT_EQ(sheet.rows.size(), 3u);
  EXPECT_EQ(sheet.rows[1].line, 2);
  // Lines of a text file are counted by rows, so the extra physical line inside the quoted address
  // does not push the next row to 4.
  EXPECT_EQ(sheet.rows[2].line, 3) << "a line break inside quotes does not start a row";
  EXPECT_EQ(sheet.rows[0].cells.front(), "Nom") << "the byte-order mark is not part of the text";
  // Doubled quotes inside a quoted field come back as one, and the text starting with "=" is kept
  // as typed and never computed.
  EXPECT_EQ(sheet.rows[1].cells, (QStringList{"RAKOTO", "Jean, dit \"Bebe\"", "Lot 12\nAmbohitsoa", "=SOMME(A1:A9)",
                                              "101 211 045 678"}));
  EXPECT_EQ(sheet.cell(2, 3), "+261 34 00 000 00");
}

TEST(ImportReadCsv, SeparatorsEncodingsAndLineEnds) {
  struct Case {
    const char* name;
    QByteArray bytes;
    std::vector<QStringList> rows;
  };
  // The little-endian byte-order mark; the low byte of each character is therefore appended before
  // the high byte in the loop below.
  QByteArray utf16("\xFF\xFE", 2);
  for (const QChar c : QStringLiteral("Nom\tSexe\r\nRAVAO\tF\r\n")) {
    utf16.append(char(c.unicode() & 0xFF));
    utf16.append(char(c.unicode() >> 8));
  }
  // The sep= line settles the separator and is not returned as a row, so the semicolon inside "12;
  // 14" splits nothing. A lone CR ends a row, and the last row needs no line end. A row with
  // nothing but spaces and separators counts as blank.
  const Case cases[] = {
      {"tabs, LF", "Nom\tPrénoms\nRABE\tNaina\n", {{"Nom", "Prénoms"}, {"RABE", "Naina"}}},
      {"commas, CR alone", "Nom,Prénoms\rRABE,Naina", {{"Nom", "Prénoms"}, {"RABE", "Naina"}}},
      {"semicolons beat decimal commas", "Nom;Surface\nRABE;1,5\nRAVO;2,25\n", {{"Nom", "Surface"}, {"RABE", "1,5"}, {"RAVO", "2,25"}}},
      {"sep= line", "sep=,\nNom,Lot\nRABE,\"12; 14\"\n", {{"Nom", "Lot"}, {"RABE", "12; 14"}}},
      {"UTF-16 with its mark", utf16, {{"Nom", "Sexe"}, {"RAVAO", "F"}}},
      {"valid UTF-8 without mark", "Nom;Lieu\nRABE;Fénérive\n", {{"Nom", "Lieu"}, {"RABE", "Fénérive"}}},
      {"blank lines left out", "Nom\n\n ; \nRABE\n", {{"Nom"}, {"RABE"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sheet sheet = read(c.bytes, "t.csv");
    // Fatal, because the loop below indexes the sheet's rows with the positions of the expected
    // ones.
    ASSERT_EQ(sheet.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(sheet.rows[i].cells, c.rows[i]);
  }
}

TEST(ImportRead, BrokenAndOversizedFilesAreRefusedInFrench) {
  const QByteArray workbook = fixture("registre.xlsx");
  QByteArray many_rows;
  // The <= makes one row more than the limit, the smallest file that must be refused.
  for (int i = 0; i <= kMaxSheetRows; ++i) many_rows += "a\n";
  // As many separators as columns allowed put the x one column past the limit.
  const QByteArray too_wide = QByteArray(kMaxSheetColumns, ';') + "x\n";
  // The signature of a zip entry followed by filler: the file passes for an archive at first sight
  // and fails only once it is opened as one.
  QByteArray zip_garbage("PK\x03\x04", 4);
  zip_garbage += QByteArray(200, 'z');
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* says;
  };
  const Case cases[] = {
      {"cut workbook", workbook.left(workbook.size() / 2), "classeur"},
      {"zip header, no archive", zip_garbage, "classeur"},
      {"Excel 97-2003", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(100, '\0'), ".xls"},
      {"a binary file", QByteArray("\x7F" "ELF\0\0\0", 7), "ni un classeur"},
      {"a quote left open", "Nom;Adresse\nRABE;\"Lot 12\n", "ligne 2"},
      {"too many rows", many_rows, "200"},
      {"too wide", too_wide, "colonne 300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening and reading are both inside the call, since some files are refused at the first step
    // and others only when their rows are read. The name "f" has no extension to help tell the
    // formats apart.
    const QString text = refusal([&] { Spreadsheet::from_bytes(c.bytes, "f").read_sheet(0); });
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
  }
  // A workbook whose sheet lacks its part names it.
  const QString missing = refusal([] {
    XlsxSheetData data{"Feuille", {{"Nom"}}, {}};
    QByteArray bytes = write_xlsx({data});
    ZipReader zip(bytes);
    // The part is asked for directly from the archive, which is itself intact, so the message can
    // only be about the absent entry.
    zip.read("xl/absent.xml");
  });
  EXPECT_TRUE(missing.contains("xl/absent.xml")) << missing.toStdString();
}

TEST(ImportRead, InflationIsCappedWhateverTheArchiveAnnounces) {
  const QByteArray bomb = zip_archive({{"xl/worksheets/sheet1.xml", QByteArray(3 * 1024 * 1024, ' ')}});
  // Three megabytes of spaces shrink to under 20 KB, so the size of the archive says nothing about
  // what it unpacks to; the limits have to apply to the inflated bytes.
  EXPECT_LT(bomb.size(), 20 * 1024);
  ZipReader one_part(bomb, {.part = 1024 * 1024});
  const QString text = refusal([&] { one_part.read("xl/worksheets/sheet1.xml"); });
  EXPECT_TRUE(text.contains("plus de 1 Mo")) << text.toStdString();
  // The total limit adds up over the reads of one ZipReader, even of the same part: the first 3 MB
  // fit both limits, while the second read would bring the sum to 6 MB against 5.
  ZipReader together(bomb, {.part = 4 * 1024 * 1024, .total = 5 * 1024 * 1024});
  EXPECT_EQ(together.read("xl/worksheets/sheet1.xml").size(), 3 * 1024 * 1024);
  EXPECT_FALSE(refusal([&] { together.read("xl/worksheets/sheet1.xml"); }).isEmpty()) << "6 MB read in all";
}

}  // namespace
}  // namespace korindala::census
