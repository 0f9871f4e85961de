#pragma once

#include <QString>
#include <functional>

#include "foundation/form_records.h"
#include "foundation/record_spec.h"

namespace korindala::foundation {

// How a whole-form save writes one record and journals it.
struct RecordWrite {
  QString entity{};   // audit entity, e.g. "MENAGE"
  QString details{};  // audit details, e.g. the address as typed
  // Fixed columns and values an INSERT adds after the form's columns.
  QString insert_columns = QStringLiteral("created_at, updated_at");
  QString insert_values = QStringLiteral("datetime('now'), datetime('now')");
  QString update_assignments = QStringLiteral("updated_at=datetime('now')");
  // Records with a code: the code a new record gets from the next number (one more than the
  // highest id, archived rows included). The code is written once, at creation.
  std::function<QString(qint64 next_id)> code{};
};

// The save of every form: checks `values` against the field table (RecordSpec::check), then
// updates record `id`, or inserts a new one when `id` is 0 (its id answered by the insert,
// never read back), then writes the audit row: "MODIFICATION" with the id, or "CREATION" with
// the new code (the id when the record has none). A refused value or the core's failure comes
// back in SaveResult::error with nothing written.
SaveResult save_record(const RecordSpec& spec, const FormValues& values, qint64 id, qint64 user_id,
                       const RecordWrite& how);

}  // namespace korindala::foundation
