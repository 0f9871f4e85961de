#pragma once

#include <QString>

#include "foundation/components/record_list.h"
#include "foundation/core_client.h"
#include "foundation/record_spec.h"

namespace korindala::census {

using foundation::FormValues;
using foundation::SaveResult;

// The household's field table: form, defaults, statements and detail labels.
const foundation::RecordSpec& household_spec();
// "Ménage vulnérable": "Oui" in the danger tone, "Non" in the success tone.
const foundation::Vocabulary& household_vulnerable();

// The households register without widgets: list, search, form values, save, archive, members.
// matches() takes the query folded and trimmed (foundation::search_needle): code, sector, address, locality or head
// name contains it.
class HouseholdStore : public ui::RecordList {
 public:
  // Listed households (archived ones are not), newest first, with `member_count` and
  // `head_name` computed over ACTIF members. Throws CoreError.
  void load();

  // A new household's form; the registration date is today.
  static FormValues defaults() { return household_spec().defaults(); }
  // The form of a listed household: the defaults overlaid by its row.
  static FormValues form_values(const foundation::Row& row) { return household_spec().form_values(row); }

  // Validates, then updates household `id` (or creates one when 0) and writes its audit row.
  SaveResult save(const FormValues& values, qint64 id, qint64 user_id) const;

  // Archives the household and writes its audit row. Throws CoreError.
  void archive(const foundation::Row& row, qint64 user_id) const;
  static QString archive_question(const QString& code);

  // ACTIF members, heads first, then by name. Throws CoreError.
  static foundation::Rows members(qint64 household_id);

  // The code a household created now with number `next_id` gets.
  static QString code_for(qint64 next_id);
};

}  // namespace korindala::census
