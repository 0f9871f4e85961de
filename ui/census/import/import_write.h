#pragma once

#include <QByteArray>
#include <QString>

#include "census/import/import_plan.h"

namespace korindala::census {

// What becomes of the rows in error: left out (the others are written), or the whole import
// stopped (nothing is written).
enum class RowsInError { Skip, Stop };

struct ImportOutcome {
  bool written = false;    // false: nothing was written
  bool cancelled = false;  // stopped through the progress before the write
  int households = 0;      // written
  int residents = 0;       // written
  int rows_in_error = 0;   // skipped, or the reason the import stopped
  QString summary;         // French, for the dialog and the journal
  QByteArray report;       // import_report_csv() of the plan; empty when no row is in error
};

// The import report: every row in error with its line number, names and reasons, in the
// program's CSV format. Empty when no row is in error.
QByteArray import_report_csv(const ImportPlan& plan);
// "rapport_import_registre.csv" for "registre.xlsx".
QString import_report_file_name(const QString& file_name);

// Writes the plan in one transaction: every household that keeps at least one row, with its
// code (the households' rule: "MEN-", the year, the number), and its residents attached to it
// with theirs ("POP-" and the number), or nothing at all. Then one journal row (IMPORT) sums
// it up. `progress` is asked once before the write: stopped there, nothing is written. Throws
// CoreError (the core's failure: nothing was written).
ImportOutcome write_import(const ImportPlan& plan, RowsInError rows_in_error, qint64 user_id,
                           const QString& file_name, const ImportProgress& progress = {});

}  // namespace korindala::census
