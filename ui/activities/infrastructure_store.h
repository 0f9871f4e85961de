#pragma once

#include <QString>

#include "activities/listed_rows.h"
#include "foundation/form_records.h"
#include "foundation/record_spec.h"

namespace korindala::activities {

using foundation::FormValues;
using foundation::SaveResult;

extern const foundation::Vocabulary kInfrastructureCategories;
extern const foundation::Vocabulary kInfrastructureOwners;
extern const foundation::Vocabulary kInfrastructureConditions;  // BON success, CRITIQUE danger
// The fourteen fields of an infrastructure, in form order.
extern const foundation::RecordSpec kInfrastructureSpec;

// The inventory of infrastructures without widgets.
class InfrastructureStore {
 public:
  // Every record by category then name, in SQLite's byte order ("École" after "Route / piste").
  // Throws CoreError.
  void load();
  const ListedRows& list() const { return list_; }

  static FormValues defaults() { return kInfrastructureSpec.defaults(); }
  static FormValues form_values(const foundation::Row& row) { return kInfrastructureSpec.form_values(row); }

  // Validates, then updates record `id` (creates one when 0) with its audit row. A failure's
  // text comes back in the result; nothing is written then.
  static SaveResult save(const FormValues& values, qint64 id, qint64 user_id);
  // Deletes the record and writes its audit row. Throws CoreError.
  static void remove(const foundation::Row& row, qint64 user_id);

  // `manager`, "—" when empty.
  static QString manager_text(const foundation::Row& row);
  // `last_inspection_date` as DD/MM/YYYY, "—" when empty.
  static QString inspection_text(const foundation::Row& row);
  static QString delete_question() { return QStringLiteral("Supprimer cette infrastructure ?"); }

 private:
  ListedRows list_;
};

}  // namespace korindala::activities
