#pragma once

#include <QString>

#include "foundation/form_records.h"
#include "foundation/record_spec.h"

namespace korindala::activities {

// A save refused before anything is written.
inline foundation::SaveResult refused(const QString& error) {
  foundation::SaveResult result;
  result.error = error;
  return result;
}

// The whole-form save of the activities registers: an UPDATE of record `id` over the field
// table's columns (an INSERT with its creation stamps when `id` is 0), then the audit row
// "MODIFICATION" with the id (or "CREATION" without one) on `entity` with `details`.
// A failure's text comes back in the result; nothing is written then.
foundation::SaveResult write_record(const foundation::RecordSpec& spec, const foundation::FormValues& values,
                                    qint64 id, qint64 user_id, const QString& entity, const QString& details);

// Deletes row `id` of the spec's table, then the audit row "SUPPRESSION". Throws CoreError.
void delete_record(const foundation::RecordSpec& spec, qint64 id, qint64 user_id, const QString& entity,
                   const QString& details);

}  // namespace korindala::activities
