#pragma once

#include <QString>
#include <vector>

#include "foundation/components/record_list.h"
#include "foundation/core_client.h"
#include "foundation/form_records.h"
#include "foundation/record_spec.h"

namespace korindala::census {

using foundation::FormValues;
using foundation::SaveResult;

// Campaign statuses as stored and shown, with their badge tones.
const foundation::Vocabulary& campaign_statuses();
// The campaign's field table: the 7 stored columns in statement order.
const foundation::RecordSpec& campaign_spec();

// The census campaigns without widgets: the list with its two counters, form values, save and
// closing, each followed by its audit row. Campaigns are never deleted.
class CampaignStore : public ui::RecordList {
 public:
  // The campaigns, newest first, with the households registered and the residents recorded
  // during each one's period. Throws CoreError.
  void load();
  // What load() reads, together: the campaigns with their periods as SQLite dates (`period_start`,
  // `period_end`, NULL when not a date; an open campaign ends `today`), then the number of
  // households per registration day and of residents per recording day.
  static std::vector<foundation::BatchStatement> queries(const QString& today);

  qint64 households_added(int index) const { return households_added_[std::size_t(index)]; }
  qint64 residents_added(int index) const { return residents_added_[std::size_t(index)]; }
  bool is_closed(int index) const;

  // A new campaign: "Recensement local {year}", starting today.
  static FormValues defaults();
  static FormValues form_values(const foundation::Row& row) { return campaign_spec().form_values(row); }

  // Checks the form (a name, dates), then updates campaign `id` (or creates one when 0) and
  // writes its audit row.
  static SaveResult save(const FormValues& values, qint64 id, qint64 user_id);
  // CLOTUREE, ending today unless an end date is already given; then the audit row.
  // Throws CoreError.
  static void close(const foundation::Row& row, qint64 user_id);
  static QString close_question(const QString& name);

 private:
  std::vector<qint64> households_added_;
  std::vector<qint64> residents_added_;
};

}  // namespace korindala::census
