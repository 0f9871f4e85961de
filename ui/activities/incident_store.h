#pragma once

#include <QString>

#include "activities/listed_rows.h"
#include "foundation/form_records.h"
#include "foundation/record_spec.h"

namespace korindala::activities {

using foundation::FormValues;
using foundation::SaveResult;

extern const foundation::Vocabulary kIncidentCategories;
extern const foundation::Vocabulary kIncidentSeverities;  // CRITIQUE, ELEVEE danger; FAIBLE success
extern const foundation::Vocabulary kIncidentStatuses;    // CLOS success, the others warning
extern const foundation::Vocabulary kConfidentiality;
// The thirteen fields of an incident, in form and statement order.
extern const foundation::RecordSpec kIncidentSpec;

// The incidents register without widgets.
class IncidentStore {
 public:
  // Every incident, newest date first, newest record first within a date. Throws CoreError.
  void load();
  const ListedRows& list() const { return list_; }

  // `query` lower-cased but untrimmed: category, location, persons, description, reference or
  // status contains it.
  bool matches(int index, const QString& query) const { return list_.matches(index, query); }

  static FormValues defaults() { return kIncidentSpec.defaults(); }
  static FormValues form_values(const foundation::Row& row) { return kIncidentSpec.form_values(row); }

  // Validates, then updates incident `id` (creates one when 0) with its audit row. A failure's
  // text comes back in the result; nothing is written then.
  static SaveResult save(const FormValues& values, qint64 id, qint64 user_id);
  // Deletes the incident and writes its audit row. Throws CoreError.
  static void remove(const foundation::Row& row, qint64 user_id);

  // "{date} {time}" of the list.
  static QString date_text(const foundation::Row& row);
  static QString delete_question() { return QStringLiteral("Supprimer cet incident ?"); }
  static QString count_text(int n) { return activities::count_text(n, QStringLiteral("incident")); }

 private:
  ListedRows list_;
};

}  // namespace korindala::activities
