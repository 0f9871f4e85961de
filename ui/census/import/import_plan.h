#pragma once

// What an import will write, row by row, each row with its problems named: built from the
// sheet, its header row and the mapping before anything is written (on a worker: no widgets).

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "census/import/import_fields.h"
#include "census/import/sheet.h"
#include "foundation/form_records.h"

namespace korindala::census {

// One person of the sheet.
struct ImportRow {
  int line = 0;        // the sheet's row number
  int household = -1;  // in ImportPlan::households
  // The resident's stored columns as they will be written (the household and the code are
  // given at the write).
  foundation::FormValues resident;
  // Why the row cannot be imported, each naming its field or its match: "Date de naissance :
  // date impossible (31/02/1985)", "Doublon probable de POP-000012 (RAKOTO Jean) : mêmes nom,
  // prénoms et date de naissance". Empty: the row is imported.
  QStringList problems;
  bool in_error() const { return !problems.isEmpty(); }
};

// One household: the rows that share a household number, or one row when there is none.
struct ImportHousehold {
  QString key;  // the sheet's household number as typed ('' for a household of one row)
  // Its stored columns as they will be written (the code is given at the write): each the
  // first value its rows give, the head's row first; the sheet's household number in the notes.
  foundation::FormValues values;
  std::vector<int> rows;  // in ImportPlan::rows, in sheet order
};

struct ImportPlan {
  std::vector<ImportHousehold> households;
  std::vector<ImportRow> rows;  // rows with a value in a mapped column, in sheet order
  ColumnMapping mapping;
  QStringList headers;

  int rows_in_error() const;
  // The value a row shows for field `field` (an index of import_fields()), its household's for
  // a household field.
  QString value(int row, int field) const;
};

// Builds the plan from the rows below `header_row` (an index of sheet.rows) with `mapping`,
// checked against the register (read through the core) and against the sheet's other rows by
// the duplicate warning's rule. Values follow import_value(); what the sheet does not give
// stays empty, except a household's registration date (today), a resident's status (ACTIF)
// and the relation of the one member of a household of one (its head). Households come from
// the household key column when it is mapped, else one per row; a household without an
// address puts its rows in error. Nothing when `progress` stops it. Throws CoreError.
std::optional<ImportPlan> plan_import(const Sheet& sheet, int header_row, const ColumnMapping& mapping,
                                      const ImportProgress& progress = {});

}  // namespace korindala::census
