// Cell texts to stored values, and columns to fields, for the register import.
#include <gtest/gtest.h>

#include <QDateTime>

#include "census/household_store.h"
#include "census/import/import_fields.h"
#include "census/import/import_model.h"
#include "census/import/import_values.h"
#include "census/import/sheet_xlsx.h"
#include "census/resident_columns.h"
#include "foundation/formatting.h"

namespace korindala::census {
namespace {

// Two-digit years are read against the current year, so the clock is pinned to March 2026.
// TearDown clears the fixed time again, otherwise it would carry over into tests that run later in
// the same process.
class ImportValues : public ::testing::Test {
 protected:
  void SetUp() override { foundation::set_fixed_date_time(QDateTime::fromString("2026-03-20T09:00:00Z", Qt::ISODate)); }
  void TearDown() override { foundation::set_fixed_date_time(std::nullopt); }
};

// Each row gives the typed text, the ISO date to store and the exact problem text. Value and
// problem are both compared, so a refused date must store nothing as well as say why, while an
// empty cell gives neither a value nor a problem.
TEST_F(ImportValues, DatesTypedOrStoredAsSerials) {
  struct Case {
    const char* typed;
    const char* stored;
    const char* problem;
  };
  // Day comes before month: 12/03/1985 is 12 March, and 03/25/1985 is refused because there is no
  // month 25, not swapped round. Serials count days, so 31123 is 17 March 1985, and the half day
  // in "31123,5" is dropped. Serial 60 is the 29 February 1900 that spreadsheets count although
  // that year had none. "1985" could also be a serial, but it is taken as a year alone and refused
  // as incomplete.
  const Case cases[] = {
      {"12/03/1985", "1985-03-12", ""},
      {" 1/2/1985 ", "1985-02-01", ""},
      {"12-03-1985", "1985-03-12", ""},
      {"12.03.1985", "1985-03-12", ""},
      {"12/03/1985 00:00", "1985-03-12", ""},
      {"1985-03-12", "1985-03-12", ""},
      {"1985-3-2", "1985-03-02", ""},
      {"1985-03-12T00:00:00", "1985-03-12", ""},
      {"05/03/26", "2026-03-05", ""},  // up to this year's two digits: 20YY
      {"05/03/27", "1927-03-05", ""},  // above: 19YY
      {"5/3/00", "2000-03-05", ""},
      {"12 mars 1985", "1985-03-12", ""},
      {"1er Janvier 2000", "2000-01-01", ""},
      {"4 jolay 1999", "1999-07-04", ""},
      {"31123", "1985-03-17", ""},  // a spreadsheet serial number
      {"31123,5", "1985-03-17", ""},
      {"", "", ""},
      {"31/02/1985", "", "date impossible (31/02/1985)"},
      {"29/02/2023", "", "date impossible (29/02/2023)"},
      {"29/02/2024", "2024-02-29", ""},
      {"03/25/1985", "", "date impossible (03/25/1985)"},
      {"60", "", "date impossible (29/02/1900)"},
      {"1985", "", "date incomplète (l’année 1985 seule)"},
      {"hier", "", "date illisible (« hier »)"},
  };
  for (const Case& c : cases) {
    // Names the typed text in a failure message. The checks below are EXPECT, so one bad row does
    // not hide the others.
    SCOPED_TRACE(c.typed);
    const ImportValue v = import_date(QString::fromUtf8(c.typed));
    EXPECT_EQ(v.value, QString::fromUtf8(c.stored));
    EXPECT_EQ(v.problem, QString::fromUtf8(c.problem));
  }
}

// Different spellings lead to one stored value: case and accents do not matter, and masculine,
// feminine and Malagasy words meet in the same label. Most fields store the label that is shown,
// but status stores an unaccented code, so "décédé" becomes DECEDE.
TEST_F(ImportValues, CodedFieldsToTheirStoredValues) {
  // The loop dereferences what this returns without checking it, so a column named in the table
  // has to exist in the resident spec.
  const auto field = [](const char* column) { return resident_spec().field(QLatin1String(column)); };
  struct Case {
    const char* column;
    const char* typed;
    const char* stored;  // '' with a problem when refused
  };
  // An empty stored text marks a refusal, as for sex "X" or relation "Cousin". The literacy row is
  // typed with a straight apostrophe and stored with the typographic one, so the two must compare
  // as equal.
  const Case cases[] = {
      {"sex", "M", "Masculin"},        {"sex", "h", "Masculin"},        {"sex", "Lahy", "Masculin"},
      {"sex", "MASCULIN", "Masculin"}, {"sex", "F", "Féminin"},         {"sex", "vavy", "Féminin"},
      {"sex", "feminin", "Féminin"},   {"sex", "Féminin", "Féminin"},   {"sex", "autre", "Autre / non précisé"},
      {"sex", "X", ""},
      {"relation_to_head", "chef de menage", "Chef de ménage"},
      {"relation_to_head", "Épouse", "Conjoint(e)"},
      {"relation_to_head", "conjointe", "Conjoint(e)"},
      {"relation_to_head", "Fille", "Fils / fille"},
      {"relation_to_head", "zanaka", "Fils / fille"},
      {"relation_to_head", "Mère", "Père / mère"},
      {"relation_to_head", "soeur", "Frère / sœur"},
      {"relation_to_head", "Cousin", ""},
      {"marital_status", "Mariée", "Marié(e)"},
      {"marital_status", "marie", "Marié(e)"},
      {"marital_status", "veuve", "Veuf / veuve"},
      {"employment_status", "Employé", "Employé(e)"},
      {"education_level", "lycee", "Lycée"},
      {"literacy", "ne lit ni n'écrit", "Ne lit ni n’écrit"},
      {"voter_registered", "VRAI", "Oui"},
      {"voter_registered", "eny", "Oui"},
      {"voter_registered", "0", "Non"},
      {"status", "décédé", "DECEDE"},
      {"status", "ACTIF", "ACTIF"},
      {"military_status", "a recenser", "À recenser"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.typed);
    const ImportValue v = import_value(*field(c.column), QString::fromUtf8(c.typed));
    EXPECT_EQ(v.value, QString::fromUtf8(c.stored));
    // Value and problem exclude each other here. For "X" the stored text is empty, the right side
    // is false, and a problem must be present; for "M" it is true and there must be none. A blank
    // cell has neither, so it cannot be a row of this table and is checked on its own below.
    EXPECT_EQ(v.problem.isEmpty(), *c.stored != '\0') << v.problem.toStdString();
  }
  // The message quotes the cell as typed, so the clerk can find it again in the sheet.
  EXPECT_EQ(import_value(*field("sex"), "X").problem, "valeur inconnue (« X »)");
  EXPECT_EQ(import_value(*field("sex"), "  ").value, "") << "an empty cell stays empty";
  EXPECT_EQ(import_value(*household_spec().field("electricity"), "solaire uniquement").value, "Solaire uniquement");
}

// Free text loses its outer spaces, and each inner run of blanks becomes one space. Case is left
// alone, even in an odd mix such as "hÉry". In a single-line field such as first_names a line
// break counts as a blank too.
TEST_F(ImportValues, TextsTrimmedWithTheirCase) {
  const auto value = [](const char* column, const char* typed) {
    return import_value(*resident_spec().field(QLatin1String(column)), QString::fromUtf8(typed)).value;
  };
  EXPECT_EQ(value("last_name", "  RAKOTO  "), "RAKOTO");
  EXPECT_EQ(value("first_names", "Jean   Claude\nMarie"), "Jean Claude Marie");
  EXPECT_EQ(value("first_names", "hÉry"), "hÉry");
  // Notes keep their line breaks: CRLF becomes a plain newline, and each line is trimmed and its
  // spaces collapsed separately.
  EXPECT_EQ(value("notes", "  Première ligne  \r\n  seconde   ligne "), "Première ligne\nseconde ligne");
  EXPECT_EQ(value("cin_number", "0"), "0") << "never turned into nothing";
  EXPECT_EQ(value("profession", ""), "");
}

// The expected index is looked up from record and column instead of written as a number, so
// reordering the import fields does not break the table.
TEST(ImportMapping, ColumnsGuessedFromTheirHeaders) {
  using Record = ImportField::Record;
  struct Case {
    const char* header;
    Record record;
    const char* column;  // nullptr: not guessed
  };
  // Case, accents and punctuation are ignored, and "N°", "No." and "Numéro de" lead to the same
  // field. Containing a known word is not enough: "Nom du père" must not become last_name, and
  // "Né(e) le" and "Né(e) à" differ only in their last word. The household key has no column of
  // its own, hence its empty name.
  const Case cases[] = {
      {"Nom", Record::Resident, "last_name"},
      {"NOM", Record::Resident, "last_name"},
      {"Prénom(s)", Record::Resident, "first_names"},
      {"prenoms", Record::Resident, "first_names"},
      {"Date de naissance", Record::Resident, "birth_date"},
      {"Né(e) le", Record::Resident, "birth_date"},
      {"Né le :", Record::Resident, "birth_date"},
      {"Lieu de naissance", Record::Resident, "birth_place"},
      {"Né(e) à", Record::Resident, "birth_place"},
      {"CIN", Record::Resident, "cin_number"},
      {"N° CIN", Record::Resident, "cin_number"},
      {"Sexe", Record::Resident, "sex"},
      {"Lahy/Vavy", Record::Resident, "sex"},
      {"N° ménage", Record::HouseholdKey, ""},
      {"No. menage", Record::HouseholdKey, ""},
      {"Numéro de ménage", Record::HouseholdKey, ""},
      {"Adresse", Record::Household, "address"},
      {"Adresse complète", Record::Household, "address"},
      {"Lien avec le chef", Record::Resident, "relation_to_head"},
      {"Profession", Record::Resident, "profession"},
      {"Profession / activité", Record::Resident, "profession"},
      {"Nom du père", Record::Resident, "father_name"},
      {"Observations", Record::Resident, "notes"},
      {"Secteur / quartier", Record::Household, "sector"},
      {"Anarana", Record::Resident, "last_name"},
      {"Ménage vulnérable", Record::Household, "vulnerable"},
      {"Couleur préférée", Record::Resident, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const int expected = c.column ? import_field_index(c.record, QLatin1String(c.column)) : -1;
    // A negative index would equal the -1 of a header that is not guessed, so a misspelt column in
    // the table could pass unnoticed without this check.
    if (c.column) {
      ASSERT_GE(expected, 0);
    }
    EXPECT_EQ(guess_field(QString::fromUtf8(c.header)), expected);
  }
  // One column per field: the first.
  const ColumnMapping m = guess_mapping({"Nom", "Sexe", "NOM", "?"});
  // "NOM" means last_name like the first header, but that field is already taken, so it gets -1
  // just as the unknown "?" does. The mapping keeps one entry per header, in sheet order.
  EXPECT_EQ(m, (ColumnMapping{import_field_index(Record::Resident, "last_name"),
                              import_field_index(Record::Resident, "sex"), -1, -1}));
}

// One "Nom et prénoms" column parted as registers write it: the leading words in capitals.
TEST(ImportMapping, ANameAndItsFirstNamesInOneColumn) {
  // A header naming both parts has a field of its own, and must not be caught by last_name, which
  // plain "Nom" still reaches.
  EXPECT_EQ(guess_field("Nom et prénoms"), full_name_field());
  EXPECT_EQ(guess_field("NOMS ET PRENOMS"), full_name_field());
  EXPECT_EQ(guess_field("Nom"), import_field_index(ImportField::Record::Resident, "last_name"));
  struct Case {
    const char* typed;
    const char* last_name;
    const char* first_names;
  };
  // Leading words go to the last name while they are wholly in capitals, hyphens included: in
  // "RAKOTO ANDRIAMANANTENA Hery" the first two do and "Hery" ends the run. When no word or every
  // word is in capitals the case tells nothing, so only the first word is taken.
  for (const Case& c : std::vector<Case>{
           {"RAKOTO Jean Claude", "RAKOTO", "Jean Claude"},
           {"  RAKOTO   ANDRIAMANANTENA  Hery ", "RAKOTO ANDRIAMANANTENA", "Hery"},
           {"RAZAFY-BE Lalao", "RAZAFY-BE", "Lalao"},
           {"ANDRIA Ny Aina", "ANDRIA", "Ny Aina"},
           {"Rakoto Jean", "Rakoto", "Jean"},          // no capitals: the first word
           {"RABE NAINA", "RABE", "NAINA"},           // all in capitals: the first word
           {"RANDRIANASOLO", "RANDRIANASOLO", ""},
           {"", "", ""},
       }) {
    SCOPED_TRACE(c.typed);
    const FullName n = split_full_name(QString::fromUtf8(c.typed));
    EXPECT_EQ(n.last_name, QString::fromUtf8(c.last_name));
    EXPECT_EQ(n.first_names, QString::fromUtf8(c.first_names));
  }
}

// Writes the blank model, reads it back with the workbook reader and guesses its columns. A header
// added to the model that guess_field does not know, or that repeats another column's field, fails
// here.
TEST(ImportMapping, BlankModelMapsEachColumnByItself) {
  XlsxWorkbook workbook(blank_model_xlsx());
  EXPECT_EQ(workbook.sheet_names(), (QStringList{"Registre", "Valeurs acceptées"}));
  const Sheet sheet = *workbook.read_sheet(0);
  // Stops the test if the row is absent, since the lines below index rows[0].
  ASSERT_EQ(sheet.rows.size(), 1u);
  EXPECT_EQ(sheet.rows[0].cells, blank_model_headers());
  EXPECT_EQ(guess_header_row(sheet), 0);
  const ColumnMapping mapping = guess_mapping(sheet.rows[0].cells);
  for (std::size_t c = 0; c < mapping.size(); ++c) {
    SCOPED_TRACE(sheet.rows[0].cells[qsizetype(c)].toStdString());
    EXPECT_GE(mapping[c], 0);
  }
  EXPECT_EQ(mapping.front(), household_key_field());
  const Sheet values = *workbook.read_sheet(1);
  bool sex_listed = false;
  // value() gives an empty string for a cell beyond the end of a short row, so rows of uneven
  // length need no size check.
  for (const SheetRow& r : values.rows) sex_listed = sex_listed || (r.cells.value(0) == "Sexe" && r.cells.value(1).contains("Lahy"));
  EXPECT_TRUE(sex_listed);
}

}  // namespace
}  // namespace korindala::census
