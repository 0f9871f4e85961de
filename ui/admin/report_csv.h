#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/core_client.h"

namespace korindala::admin {

// What a cell holds, which decides whether it is guarded against spreadsheet formulas.
enum class CsvKind {
  Text,    // typed by a clerk: guarded
  Number,  // a count, quantity or amount: written unchanged when it is a number
  Date,    // a stored ISO date: written unchanged when it is one
};

struct CsvColumn {
  QString header;
  std::string_view key;  // the row's column
  CsvKind kind = CsvKind::Text;
};

// One export: its proposed file name and its columns over the rows of one list.
struct CsvExport {
  QString file_name;
  std::vector<CsvColumn> columns;
};

// The exports the reports offer.
enum class CsvFile { Population, Households, Aid };

// "population_fokontany.csv": one line per active resident.
const CsvExport& population_csv();
// "menages_fokontany.csv": one line per active household.
const CsvExport& households_csv();
// "aides_sociales.csv": one line per aid given, newest first.
const CsvExport& aid_csv();
const CsvExport& csv_export(CsvFile file);

// A spreadsheet program reads a cell starting with "=", "+", "-" or "@" as a formula: such a
// text gets a leading apostrophe. Numbers and ISO dates of their own kind are left as they are.
QString guard_formula(const QString& value, CsvKind kind);

// The file's bytes: the byte-order mark, the header line, one line per row, lines separated by
// CR LF (none after the last), every cell quoted by csv_field and separated by ";", UTF-8.
QByteArray build_csv(const CsvExport& csv, const foundation::Rows& rows);

// The save dialog "Enregistrer le fichier CSV" (one filter, "CSV") proposing the export's file
// name, then the bytes written there. Returns the path, or nothing when the user cancels
// (nothing is written). A failed write throws the core's error.
std::optional<QString> save_csv(const QByteArray& bytes, const QString& proposed_name);

}  // namespace korindala::admin
