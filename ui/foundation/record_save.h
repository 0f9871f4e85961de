#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "foundation/form_records.h"
#include "foundation/record_spec.h"

namespace korindala::foundation {

// How a save writes one record and journals it, written with designated initializers, e.g.
//   {.entity = "INCIDENT", .details = values.value("category")}
struct RecordWrite {
  QString entity{};   // audit entity, e.g. "MENAGE"
  QString details{};  // audit details, e.g. the address as typed
  // Fixed columns and values an INSERT adds after the form's columns, then the parameters of
  // the "?" among those values.
  QString insert_columns = QStringLiteral("created_at, updated_at");
  QString insert_values = QStringLiteral("datetime('now'), datetime('now')");
  Params insert_params{};
  // What an UPDATE sets besides the form's columns, then the parameters of its "?".
  QString update_assignments = QStringLiteral("updated_at=datetime('now')");
  Params update_params{};
  // Records with a code: the code a new record gets from the next number (one more than the
  // highest id, archived rows included). The code is written once, at creation.
  std::function<QString(qint64 next_id)> code{};
  // Statements that stand or fall with the record (in the same transaction, after it).
  std::vector<BatchStatement> together{};
  // The journal row of a creation: its action, and the record it names ('' → the new code, or
  // the new id when the record has none).
  QString creation_action = QStringLiteral("CREATION");
  QString creation_reference{};
};

// The save of every form: checks `values` against the field table (RecordSpec::check), then
// updates record `id`, or inserts a new one when `id` is 0 (its id answered by the insert,
// never read back), with the statements `together` in the same transaction; then writes the
// audit row: "MODIFICATION" with the id, or "CREATION" with the new code (the id when the
// record has none), so that every journal row names its record. A refused value or the core's
// failure comes back in SaveResult::error with nothing written.
SaveResult save_record(const RecordSpec& spec, const FormValues& values, qint64 id, qint64 user_id,
                       const RecordWrite& how);

// Deletes record `id` of the spec's table, then writes the audit row "SUPPRESSION" with the id
// and `how.details`. Throws CoreError; then nothing was deleted nor journaled.
void delete_record(const RecordSpec& spec, qint64 id, qint64 user_id, const RecordWrite& how);

}  // namespace korindala::foundation
