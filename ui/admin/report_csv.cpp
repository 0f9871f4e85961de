/*
 * Turns rows of text into a semicolon-separated file and saves it where the user chooses. A
 * CsvExport pairs each header with the row key that fills it; build_csv looks those keys up in the
 * rows, passes the cells' text through guard_formula and then csv_field, and returns UTF-8 bytes.
 * save_csv takes such bytes with a proposed name and asks for the path. The exports are fixed
 * tables, so a new column is one more entry whose key matches a column of the rows.
 */
#include "admin/report_csv.h"

#include "foundation/file_operations.h"
#include "foundation/formatting.h"

namespace korindala::admin {
namespace {

using foundation::Row;

// A plain decimal number: an optional sign, digits, and optionally a full stop and more digits.
bool is_number_text(const QString& value) {
  // One index walks the text, and the answer is yes only if it ends past the last character:
  // "-12.5" passes, while "12.", ".5", "1,5", "-5+2" and an empty text do not.
  qsizetype i = 0;
  const qsizetype n = value.size();
  if (i < n && (value[i] == QLatin1Char('-') || value[i] == QLatin1Char('+'))) ++i;
  // Moves the shared index over a run of ASCII digits and tells whether there was at least one,
  // which is what rejects a lone sign or a final full stop.
  const auto digits = [&] {
    const qsizetype start = i;
    while (i < n && value[i] >= QLatin1Char('0') && value[i] <= QLatin1Char('9')) ++i;
    return i > start;
  };
  if (!digits()) return false;
  if (i < n && value[i] == QLatin1Char('.')) {
    ++i;
    if (!digits()) return false;
  }
  return i == n;
}

// The signs a spreadsheet reads as the start of a formula, their full-width forms, and the
// tab and line ends after which it still does.
bool starts_formula(const QString& value) {
  if (value.isEmpty()) return false;
  switch (value.front().unicode()) {
    case u'=': case u'+': case u'-': case u'@':
    case u'\t': case u'\r': case u'\n':
    case 0xFF1D: case 0xFF0B: case 0xFF0D: case 0xFF20:
      return true;
    default:
      return false;
  }
}

// The cell as written: its text, guarded unless its column's kind vouches for it.
QString cell(const Row& row, int column, CsvKind kind) {
  // A negative index gives an empty cell, so the line still has as many separators as the header.
  if (column < 0) return QString();
  return guard_formula(row.text_at(column), kind);
}

}  // namespace

const CsvExport& population_csv() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // keys are the column names that the residents query selects.
  static const CsvExport csv{QStringLiteral("population_fokontany.csv"),
                             {{QStringLiteral("Code"), "code"},
                              {QStringLiteral("Nom"), "last_name"},
                              {QStringLiteral("Prénoms"), "first_names"},
                              {QStringLiteral("Sexe"), "sex"},
                              {QStringLiteral("Naissance"), "birth_date", CsvKind::Date},
                              {QStringLiteral("CIN"), "cin_number"},
                              {QStringLiteral("Profession"), "profession"},
                              {QStringLiteral("Ménage"), "household_code"},
                              {QStringLiteral("Adresse"), "address"}}};
  return csv;
}

const CsvExport& households_csv() {
  static const CsvExport csv{QStringLiteral("menages_fokontany.csv"),
                             {{QStringLiteral("Code"), "code"},
                              {QStringLiteral("Secteur"), "sector"},
                              {QStringLiteral("Adresse"), "address"},
                              {QStringLiteral("Membres"), "member_count", CsvKind::Number},
                              {QStringLiteral("Type logement"), "housing_type"},
                              {QStringLiteral("Occupation"), "tenure_status"},
                              {QStringLiteral("Eau"), "water_source"},
                              {QStringLiteral("Électricité"), "electricity"},
                              {QStringLiteral("Vulnérable"), "vulnerable"}}};
  return csv;
}

const CsvExport& aid_csv() {
  static const CsvExport csv{QStringLiteral("aides_sociales.csv"),
                             {{QStringLiteral("Date"), "benefit_date", CsvKind::Date},
                              {QStringLiteral("Programme"), "program_name"},
                              {QStringLiteral("Bénéficiaire"), "resident_name"},
                              {QStringLiteral("Ménage"), "household_code"},
                              {QStringLiteral("Quantité"), "quantity", CsvKind::Number},
                              {QStringLiteral("Montant"), "amount", CsvKind::Number},
                              {QStringLiteral("Référence"), "reference"}}};
  return csv;
}

const CsvExport& csv_export(CsvFile file) {
  switch (file) {
    case CsvFile::Population:
      return population_csv();
    case CsvFile::Households:
      return households_csv();
    case CsvFile::Aid:
      // Leaves the switch for the final return, which also gives a result for a value outside the
      // enumerators.
      break;
  }
  return aid_csv();
}

QString guard_formula(const QString& value, CsvKind kind) {
  if (!starts_formula(value)) return value;
  // A negative number stays a number. A stored ISO date never starts with one of these signs,
  // so a date cell that does is something else typed there and is guarded like any text.
  if (kind == CsvKind::Number && is_number_text(value)) return value;
  // As a number, "-5" has already been returned unchanged; "-5+2", or "-5" in a text column,
  // becomes "'-5" with the rest following.
  return QLatin1Char('\'') + value;
}

QByteArray build_csv(const CsvExport& csv, const foundation::Rows& rows) {
  // Each key is resolved once here, in the order of csv.columns, so that columns[c] and
  // csv.columns[c] describe the same cell below.
  std::vector<int> columns;
  columns.reserve(csv.columns.size());
  for (const CsvColumn& column : csv.columns) columns.push_back(rows.column(column.key));

  QString text;
  // Sixteen characters a cell is only an estimate to limit reallocation; longer text still fits.
  text.reserve(qsizetype(rows.size() + 1) * qsizetype(csv.columns.size()) * 16);
  text += QChar(0xFEFF);
  for (std::size_t c = 0; c < csv.columns.size(); ++c) {
    if (c) text += QLatin1Char(';');
    text += foundation::csv_field(csv.columns[c].header);
  }
  for (const Row& row : rows) {
    // The line end goes before each row, not after it, so the file does not finish with one.
    text += QLatin1String("\r\n");
    for (std::size_t c = 0; c < csv.columns.size(); ++c) {
      if (c) text += QLatin1Char(';');
      // The guard comes before the quoting, so the apostrophe ends up inside the field's quotes.
      text += foundation::csv_field(cell(row, columns[c], csv.columns[c].kind));
    }
  }
  return text.toUtf8();
}

std::optional<QString> save_csv(const QByteArray& bytes, const QString& proposed_name) {
  const std::optional<QString> path = foundation::choose_save_path(proposed_name, QStringLiteral("csv"),
                                                                   QStringLiteral("Enregistrer le fichier CSV"));
  // An empty path counts as a cancelled dialog.
  if (!path || path->isEmpty()) return std::nullopt;
  foundation::save_bytes(*path, bytes);
  return path;
}

}  // namespace korindala::admin
