#pragma once

#include <QString>

#include "foundation/components/record_list.h"
#include "foundation/form_records.h"
#include "foundation/record_spec.h"

namespace korindala::activities {

using foundation::FormValues;
using foundation::SaveResult;

// CRITIQUE and ELEVEE danger, FAIBLE success, any other value warning.
const foundation::Vocabulary& incident_severities();
// CLOS success, any other value warning.
const foundation::Vocabulary& incident_statuses();
// The thirteen fields of an incident, in form and statement order.
const foundation::RecordSpec& incident_spec();

// The incidents register without widgets: the list and its search, the form, save and
// deletion. matches() takes the query folded but untrimmed: category, location, persons,
// description, reference or status contains it.
class IncidentStore : public ui::RecordList {
 public:
  // Every incident, newest date first, newest record first within a date. Throws CoreError.
  void load();

  static FormValues defaults() { return incident_spec().defaults(); }
  static FormValues form_values(const foundation::Row& row) { return incident_spec().form_values(row); }

  // Validates (only an empty description is refused: one of spaces is a description), then
  // updates incident `id` (creates one when 0) with its audit row. A failure's text comes back
  // in the result; nothing is written then.
  static SaveResult save(const FormValues& values, qint64 id, qint64 user_id);
  // Deletes the incident and writes its audit row. Throws CoreError.
  static void remove(const foundation::Row& row, qint64 user_id);

  static QString delete_question() { return QStringLiteral("Supprimer cet incident ?"); }
};

}  // namespace korindala::activities
