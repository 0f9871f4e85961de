/*
 * Checks the CSV exports from the guard on a single cell up to the file on disk. Records inserted
 * in the database are read by the report store, turned into bytes by build_csv and split again by
 * parse_csv, so cells can be compared by value. The store works from what load() has read, so each
 * test inserts its rows before that call. Saving is tested apart, with ready-made bytes and a
 * scripted dialog.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "admin/report_csv.h"
#include "admin/report_store.h"
#include "reports_fixture.h"
#include "support/scripted_dialogs.h"

namespace korindala::admin {
namespace {

using testing::ReportsTest;

// The file as a spreadsheet program splits it: lines on CR LF, cells on ";" outside quotes,
// quotes removed and doubled quotes undone.
std::vector<QStringList> parse_csv(const QByteArray& bytes) {
  // The byte order mark takes three bytes, which the next line skips. This check does not stop the
  // helper, so a missing mark is reported and the parsing still goes on.
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  const QString text = QString::fromUtf8(bytes.mid(3));
  std::vector<QStringList> lines;
  QStringList cells;
  QString cell;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      // A quote followed by another stands for one quote and must be tested before the closing
      // quote, or the cell would end too early. In "RABE ""Bota""" each inner pair yields one
      // quote and the last one closes the cell, giving RABE "Bota".
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') cell += '"', ++i;
      else if (c == '"') quoted = false;
      else cell += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ';') {
      // Reached only outside quotes, so the semicolon of "Jean; Paul" stays inside its cell.
      cells << cell, cell.clear();
    } else if (c == '\r') {
      // A carriage return must come with its line feed. Both are consumed here, and they end the
      // cell as well as the line.
      EXPECT_EQ(text.mid(i, 2), "\r\n");
      ++i;
      cells << cell, cell.clear();
      lines.push_back(cells), cells.clear();
    } else {
      // Every cell has to be quoted, numbers included, so a bare character between separators is
      // an error and not a value.
      ADD_FAILURE() << "character outside quotes: " << QString(c).toStdString();
    }
  }
  // The export ends without a line break, so the last cell and line are closed here. A trailing CR
  // LF would show up as one more line with a single empty cell, and the line counts would fail.
  cells << cell;
  lines.push_back(cells);
  return lines;
}

TEST(CsvFormulaGuard, ClerkTextGetsAnApostrophe) {
  struct Case {
    const char* value;
    CsvKind kind;
    const char* written;
  };
  // For text only the first character decides: "Lot = 12" stays as it is and a lone "-" is
  // guarded. A number or date keeps its sign only when the whole value has that form, so "-1500"
  // passes while "-12kg" and "-2026-03-05" get the apostrophe.
  const Case cases[] = {
      {"=1+2", CsvKind::Text, "'=1+2"},
      {"+261 34 00 000 00", CsvKind::Text, "'+261 34 00 000 00"},
      {"-", CsvKind::Text, "'-"},
      {"@SOMME(A1)", CsvKind::Text, "'@SOMME(A1)"},
      {"Lot = 12", CsvKind::Text, "Lot = 12"},
      {"", CsvKind::Text, ""},
      {"-1500", CsvKind::Number, "-1500"},
      {"1500.5", CsvKind::Number, "1500.5"},
      {"-12kg", CsvKind::Number, "'-12kg"},
      {"=2*3", CsvKind::Number, "'=2*3"},
      {"2026-03-05", CsvKind::Date, "2026-03-05"},
      {"-2026-03-05", CsvKind::Date, "'-2026-03-05"},
      // A tab or a line end first, and the full-width signs, start formulas too.
      {"\t=1+2", CsvKind::Text, "'\t=1+2"},
      {"\r=1+2", CsvKind::Text, "'\r=1+2"},
      {"\n@A1", CsvKind::Text, "'\n@A1"},
      {"＝SOMME(A1)", CsvKind::Text, "'＝SOMME(A1)"},
      {"＋261", CsvKind::Text, "'＋261"},
      {"－5", CsvKind::Number, "'－5"},
      {"＠A1", CsvKind::Text, "'＠A1"},
      {"\tLot 12", CsvKind::Date, "'\tLot 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("«") + c.value + "» kind " + std::to_string(int(c.kind)));
    EXPECT_EQ(guard_formula(QString::fromUtf8(c.value), c.kind), QString::fromUtf8(c.written));
  }
}

// Three files: BOM, quoted cells, ";" between them, CR LF between lines and none at the end,
// UTF-8 accents, numbers and ISO dates as stored, clerk texts guarded.
TEST_F(ReportsTest, ExportsReadBackAsASpreadsheetDoes) {
  const testing::SmallCensus s = testing::add_small_census(*data_);
  testing::add_report_extras(*data_, s);
  // One resident with everything that can upset a cell: quotes in the name, a semicolon in the
  // first names, a leading "@" in the profession, and no household.
  data_->resident({{"last_name", "RABE \"Bota\""}, {"first_names", "Jean; Paul"}, {"sex", "Masculin"},
                   {"birth_date", "1999-12-31"}, {"profession", "@ménage"}});
  ReportStore store;
  store.load();

  const QByteArray people = build_csv(population_csv(), store.residents());
  EXPECT_FALSE(people.endsWith("\r\n"));
  EXPECT_TRUE(people.contains(QString("\"Prénoms\"").toUtf8()));
  // Checked on the raw bytes, because the exact quoting is no longer visible once parse_csv has
  // undone it.
  EXPECT_TRUE(people.contains("\"RABE \"\"Bota\"\"\";\"Jean; Paul\""));
  const auto lines = parse_csv(people);
  ASSERT_EQ(lines.size(), 13u);  // header and 12 residents
  EXPECT_EQ(lines[0], (QStringList{"Code", "Nom", "Prénoms", "Sexe", "Naissance", "CIN", "Profession", "Ménage",
                                   "Adresse"}));
  // Finds a line by name, so the test does not depend on the order of the export. Without a match
  // it returns an empty list, which equals no expected line.
  const auto line_of = [&](const QString& last, const QString& first) {
    for (const QStringList& l : lines)
      if (l[1] == last && l[2] == first) return l;
    return QStringList();
  };
  EXPECT_EQ(line_of("RAKOTOMALALA", "Jean Claude"),
            (QStringList{"POP-000001", "RAKOTOMALALA", "Jean Claude", "Masculin", "1978-03-14", "101 211 045 678",
                         "Enseignant", "MEN-2026-0001", "Lot II A 12 Ambohitsoa"}));
  EXPECT_EQ(line_of("ANDRIAMASY", "Mialy")[6], "'=1+2 (saisie à vérifier)");
  EXPECT_EQ(line_of("RABE \"Bota\"", "Jean; Paul")[6], "'@ménage");
  // A resident without a household gets an empty cell, and the columns after it keep their places.
  EXPECT_EQ(line_of("RABE \"Bota\"", "Jean; Paul")[7], "");

  const auto houses = parse_csv(build_csv(households_csv(), store.households()));
  ASSERT_EQ(houses.size(), 6u);
  EXPECT_EQ(houses[0][3], "Membres");
  EXPECT_EQ(houses[0][7], "Électricité");
  EXPECT_EQ(houses[1], (QStringList{"MEN-2026-0001", "Ambohitsoa Nord", "Lot II A 12 Ambohitsoa", "4",
                                    "Maison individuelle", "Propriétaire", "Borne-fontaine", "Oui", "Non"}));

  const auto aid = parse_csv(build_csv(aid_csv(), store.aid()));
  ASSERT_EQ(aid.size(), 4u);
  // The reference holds a formula, quotes and a semicolon at once. It must come back as one cell
  // with the apostrophe in front, which needs both the guard and the quoting.
  EXPECT_EQ(aid[1], (QStringList{"2026-03-02", "Transfert monétaire \"Fiavota\"", "RAHARISOA Voahangy",
                                 "MEN-2026-0006", "1", "30000", "'=HYPERLINK(\"http://exemple.invalid\";\"Reçu\")"}));
  EXPECT_EQ(aid[3][4], "2");
  // The amount keeps its decimal point and gets no apostrophe, being a number.
  EXPECT_EQ(aid[3][5], "15000.5");
  EXPECT_EQ(aid[3][6], "Lot \"B\"; ordre 3");
}

// No aid has been added, so the export is the byte order mark and the header, with no line break
// after it.
TEST_F(ReportsTest, EmptyExportsKeepTheirHeader) {
  ReportStore store;
  store.load();
  const QByteArray bytes = build_csv(aid_csv(), store.aid());
  EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF") +
                       QString("\"Date\";\"Programme\";\"Bénéficiaire\";\"Ménage\";\"Quantité\";\"Montant\";"
                               "\"Référence\"")
                           .toUtf8());
}

// The save dialog proposes the file name; cancelling writes nothing; a failed write throws the
// core's text for the screen to show.
TEST_F(ReportsTest, SaveCsvThroughTheDialog) {
  testing::ScriptedFileDialogs dialogs;
  const QByteArray bytes = QByteArray("\xEF\xBB\xBF\"Code\"");
  // The request is recorded even when it is cancelled, so the title, the proposed name and the
  // filter can be checked without writing a file.
  dialogs.cancel();
  EXPECT_FALSE(save_csv(bytes, "population_fokontany.csv"));
  ASSERT_EQ(dialogs.saved().size(), 1u);
  EXPECT_EQ(dialogs.saved()[0].title, "Enregistrer le fichier CSV");
  EXPECT_EQ(dialogs.saved()[0].default_name, "population_fokontany.csv");
  EXPECT_EQ(dialogs.saved()[0].filter.name, "CSV");

  // The folder must exist first, as the save is expected to succeed here.
  std::filesystem::create_directories(scratch());
  const QString path = scratch_path("sortie.csv");
  dialogs.set_next_file_name(path);
  EXPECT_EQ(save_csv(bytes, "population_fokontany.csv"), path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);

  // A folder cannot be opened for writing as a file, which makes the write fail after the dialog
  // has been accepted.
  dialogs.set_next_file_name(QString::fromStdString(scratch().string()));  // a folder, not a file
  try {
    save_csv(bytes, "population_fokontany.csv");
    ADD_FAILURE() << "no error";
  } catch (const foundation::CoreError& e) {
    // Only the fixed start is compared, and the rest of the message is printed if the check fails.
    EXPECT_TRUE(e.text().startsWith("Enregistrement du fichier impossible : ")) << e.text().toStdString();
  }
}

}  // namespace
}  // namespace korindala::admin
