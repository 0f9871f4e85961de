#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/core_client.h"
#include "foundation/csv_format.h"

namespace korindala::admin {

using foundation::CsvKind;
using foundation::guard_formula;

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

// The file's bytes, in the program's CSV format (foundation::CsvWriter).
QByteArray build_csv(const CsvExport& csv, const foundation::Rows& rows);

// The save dialog "Enregistrer le fichier CSV" (one filter, "CSV") proposing the export's file
// name, then the bytes written there. Returns the path, or nothing when the user cancels
// (nothing is written). A failed write throws the core's error.
std::optional<QString> save_csv(const QByteArray& bytes, const QString& proposed_name);

}  // namespace korindala::admin
