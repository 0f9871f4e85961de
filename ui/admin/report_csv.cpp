/*
 * Turns the rows of one list into CSV bytes and writes them where the user chooses. An export is a
 * fixed table of headers and row keys, picked by csv_export(); build_csv() walks that table once
 * for the header and once per row, and save_csv() asks for a path and writes. The two steps share
 * nothing but the bytes, so building them needs no dialog. The keys have to match the column names
 * answered by ReportStore's queries.
 */
#include "admin/report_csv.h"

#include "foundation/file_operations.h"

namespace korindala::admin {
namespace {

using foundation::Row;

// The cell as written: its text, guarded unless its column's kind vouches for it.
QString cell(const Row& row, int column, CsvKind kind) {
  // A negative index means the rows lack that column. The cell is then empty rather than left out,
  // so the cells after it stay under their own headers.
  if (column < 0) return QString();
  return guard_formula(row.text_at(column), kind);
}

}  // namespace

const CsvExport& population_csv() {
  // Built at the first call and kept until the program ends, so a caller may hold the reference
  // while a file is being built, as ReportsScreen::export_csv() does. Columns given no kind are
  // CsvKind::Text: the code and the CIN go through guard_formula() as text even when they are all
  // digits.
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
  // member_count is the alias of a subquery in households_sql(), not a stored column. Renaming it
  // there alone would leave "Membres" empty.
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
  // program_name, resident_name and household_code are aliases set in aid_sql(); the other keys
  // come from its "ab.*".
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
    // Leaves the switch for the final return, so the function returns an export whatever the
    // value. With no default, compilers can warn when a new CsvFile is not handled here.
    case CsvFile::Aid:
      break;
  }
  return aid_csv();
}

QByteArray build_csv(const CsvExport& csv, const foundation::Rows& rows) {
  std::vector<int> columns;
  QStringList header;
  columns.reserve(csv.columns.size());
  for (const CsvColumn& column : csv.columns) {
    // Looked up once per export instead of once per cell, in the order of csv.columns, so that the
    // index c below serves both lists.
    columns.push_back(rows.column(column.key));
    header << column.header;
  }
  foundation::CsvWriter out(header, qsizetype(rows.size()));
  QStringList cells;
  for (const Row& row : rows) {
    // One list serves all the rows; without this, a line would start with the cells of the
    // previous ones.
    cells.clear();
    for (std::size_t c = 0; c < csv.columns.size(); ++c) cells << cell(row, columns[c], csv.columns[c].kind);
    out.add(cells);
  }
  return out.bytes();
}

std::optional<QString> save_csv(const QByteArray& bytes, const QString& proposed_name) {
  const std::optional<QString> path = foundation::choose_save_path(proposed_name, QStringLiteral("csv"),
                                                                   QStringLiteral("Enregistrer le fichier CSV"));
  // An empty path counts as a cancel too, and both leave before anything is written.
  if (!path || path->isEmpty()) return std::nullopt;
  // An error thrown here skips the return, so a returned path means that the write came back
  // without one.
  foundation::save_bytes(*path, bytes);
  return path;
}

}  // namespace korindala::admin
