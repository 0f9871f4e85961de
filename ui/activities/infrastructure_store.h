#pragma once

#include <QString>

#include "foundation/components/record_list.h"
#include "foundation/form_records.h"
#include "foundation/record_spec.h"

namespace korindala::activities {

using foundation::FormValues;
using foundation::SaveResult;

// BON success, CRITIQUE danger, any other state warning.
const foundation::Vocabulary& infrastructure_conditions();
// The fourteen fields of an infrastructure, in form order.
const foundation::RecordSpec& infrastructure_spec();

// The inventory of infrastructures without widgets: the list, the form, save and deletion.
class InfrastructureStore : public ui::RecordList {
 public:
  // Every record by category then name, in SQLite's byte order ("École" after "Route / piste").
  // Throws CoreError.
  void load();

  static FormValues defaults() { return infrastructure_spec().defaults(); }
  static FormValues form_values(const foundation::Row& row) { return infrastructure_spec().form_values(row); }

  // Validates (only an empty name is refused), then updates record `id` (creates one when 0)
  // with its audit row. A failure's text comes back in the result; nothing is written then.
  static SaveResult save(const FormValues& values, qint64 id, qint64 user_id);
  // Deletes the record and writes its audit row. Throws CoreError.
  static void remove(const foundation::Row& row, qint64 user_id);

  // `manager`, "—" when empty.
  static QString manager_text(const foundation::Row& row);
  static QString delete_question() { return QStringLiteral("Supprimer cette infrastructure ?"); }
};

}  // namespace korindala::activities
