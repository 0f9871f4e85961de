#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "census/movement_list.h"
#include "foundation/components/record_list.h"
#include "foundation/core_client.h"
#include "foundation/form_records.h"
#include "foundation/record_spec.h"
#include "foundation/search_text.h"

namespace korindala::census {

using foundation::FormValues;
using foundation::SaveResult;

// The movement types as stored and shown (the codes themselves), with their badge tones.
const foundation::Vocabulary& movement_types();
// The movement's field table: the 9 stored columns in statement order (the household is kept
// with the resident, not shown), their labels, controls and defaults.
const foundation::RecordSpec& movement_spec();

// The resident's status a movement type sets when saved: "ACTIF", "PARTI", "DECEDE", or '' for
// the types that change nothing.
QString status_after(const QString& movement_type);

// The register of population movements without widgets: the list and its search, the
// resident choice, form values, save (the movement and the resident's status together) and
// deletion, each followed by its audit row.
class MovementStore : public ui::RecordList {
 public:
  // The list (newest date first, then the highest id) and the resident choice, read together.
  // Throws CoreError.
  void load();
  // What load() reads in one call: every movement, every resident (id, household_id, code,
  // last_name, first_names) and every household (id, code), each table once from start to
  // end. Joined and ordered in SQLite, 20 000 movements would look their resident up in a
  // table that holds the photos, in random order, and cost ten times more.
  static std::vector<foundation::BatchStatement> queries();
  // Takes the three as read: builds the list (movement_list) and the residents' name order,
  // and indexes the search.
  void adopt(const foundation::Rows& movements, foundation::Rows residents, foundation::Rows households);

  // The list rows (rows(), row()), newest date first then the highest id: every column of
  // `movements`, `household_code`, `resident_name`, `resident_code`.

  // What matches() takes: the query folded but not trimmed (a trailing space must be found as
  // typed); empty shows all.
  static QString prepare_query(const QString& query) { return foundation::folded(query); }

  // Every resident of any status, by last name then first names (then id): id, household_id,
  // code, last_name, first_names.
  int resident_count() const { return int(by_name_.size()); }
  foundation::Row resident(int index) const { return residents_[std::size_t(by_name_[std::size_t(index)])]; }
  // "Sélectionner…", then each resident as "NAME First — POP-… — MEN-…" (or "sans ménage").
  std::vector<std::pair<QString, QString>> resident_options() const;
  // The household of resident `resident_id` as stored ('' when it has none or is unknown).
  QString household_of(const QString& resident_id) const;
  // The form after choosing a resident: that resident and its household.
  FormValues choose_resident(FormValues values, const QString& resident_id) const;

  // A new movement: the first resident of the choice with its household, ARRIVEE, today.
  FormValues defaults() const;
  // A listed movement: the defaults overlaid by its values, keeping its resident and household.
  FormValues form_values(const foundation::Row& row) const;

  // Checks the form (a resident, the date), then writes the movement (`id` 0: a new one) and
  // the status its type sets in one transaction: both or neither. Then its audit row, with the
  // movement's id. The result carries that id.
  SaveResult save(const FormValues& values, qint64 id, qint64 user_id) const;
  // Deletes the movement, then its audit row; the resident's status stays. Throws CoreError.
  void remove(const foundation::Row& row, qint64 user_id) const;
  static QString delete_question() { return QStringLiteral("Supprimer ce mouvement du registre ?"); }

 private:
  foundation::Rows residents_;   // in id order
  foundation::Rows households_;  // in id order
  IdIndex resident_index_;
  IdIndex household_index_;
  std::vector<int> by_name_;     // rows of residents_ in name order
};

}  // namespace korindala::census
