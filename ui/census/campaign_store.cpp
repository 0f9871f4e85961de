/*
 * Lists the census campaigns with two counters each, and saves and closes them. load() sends the
 * three statements of queries() in one call, then builds a DayCounts from each per-day result and
 * asks it for each campaign's period without going back to the database. The counters sit in two
 * vectors parallel to the adopted rows, so one index means the same campaign in all three. save()
 * and close() write to the database only: load() has to run again before the list shows a change.
 */
#include "census/campaign_store.h"

#include <algorithm>

#include "foundation/audit.h"
#include "foundation/formatting.h"
#include "foundation/record_save.h"

namespace korindala::census {
namespace {

using foundation::CoreClient;
using foundation::CoreError;
using foundation::FieldKind;
using foundation::Row;

// Records per calendar day, in day order, with running totals: how many fall within a period
// is then two binary searches.
class DayCounts {
 public:
  // totals_ holds one entry more than days_: totals_[k] is the sum of the first k days, so counts
  // of 3, 5 and 2 give 0, 3, 8, 10. The rows must arrive in ascending day order, since between()
  // searches days_ by bisection and nothing here sorts them.
  explicit DayCounts(const foundation::Rows& rows) {
    const int day = rows.column("day"), n = rows.column("n");
    days_.reserve(rows.size());
    totals_.reserve(rows.size() + 1);
    totals_.push_back(0);
    for (const Row r : rows) {
      days_.push_back(r.text_at(day));
      totals_.push_back(totals_.back() + r.integer_at(n));
    }
  }
  // Both ends included; an end that is not a date ('') counts nothing.
  qint64 between(const QString& first, const QString& last) const {
    // A period that finishes before it starts counts 0 too; without this test the subtraction
    // below could go negative. Text comparison follows the calendar because SQLite's date() yields
    // year, month and day in that order, zero-padded.
    if (first.isEmpty() || last.isEmpty() || last < first) return 0;
    // With records on the 1st, 3rd and 5th of a month and totals 0, 3, 8, 10, the period from the
    // 2nd to the 5th gives positions 1 and 3, hence 10 - 3 = 7.
    const auto from = std::lower_bound(days_.begin(), days_.end(), first);
    const auto to = std::upper_bound(days_.begin(), days_.end(), last);
    return totals_[std::size_t(to - days_.begin())] - totals_[std::size_t(from - days_.begin())];
  }

 private:
  std::vector<QString> days_;
  std::vector<qint64> totals_;
};

}  // namespace

const foundation::Vocabulary& campaign_statuses() {
  static const foundation::Vocabulary statuses{
      {"EN_PREPARATION", "En préparation", "warning"},
      {"EN_COURS", "En cours", "success"},
      {"SUSPENDUE", "Suspendue", "warning"},
      {"CLOTUREE", "Clôturée", "neutral"},
  };
  return statuses;
}

// Built once, at the first call. The status field keeps a pointer to the vocabulary, which is a
// function-local static as well, so the pointer stays good for the rest of the run.
const foundation::RecordSpec& campaign_spec() {
  static const foundation::RecordSpec spec(
      "census_campaigns",
      {{.columns = 2,
        .fields = {
            {.column = "name", .label = "Nom de la campagne", .span = 2, .required = true,
             .required_message = "Le nom de la campagne est obligatoire.", .detail_label = "Campagne"},
            {.column = "start_date", .label = "Date de début", .kind = FieldKind::Date,
             .default_value = foundation::kTodayDefault},
            {.column = "end_date", .label = "Date de fin", .kind = FieldKind::Date},
            {.column = "status", .label = "Statut", .kind = FieldKind::Select, .vocabulary = &campaign_statuses(),
             .default_value = "EN_PREPARATION"},
            {.column = "enumerator", .label = "Agent / responsable", .detail_label = "Responsable"},
            {.column = "objective", .label = "Objectif", .kind = FieldKind::TextArea,
             .default_value = "Mise à jour du registre des ménages et de la population", .span = 2, .rows = 2},
            {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 2, .rows = 3},
        }}});
  return spec;
}

// Each counter compares calendar days through SQLite's date(), as a BETWEEN over the period
// would; counting per day once and summing here reads the residents' table a single time
// however many campaigns there are (their recording stamps lie after the photos).
std::vector<foundation::BatchStatement> CampaignStore::queries(const QString& today) {
  // load() picks the answers by position, so the order of the statements must not change. NULLIF
  // turns an empty end date into NULL for COALESCE to replace with `today`, and ORDER BY day gives
  // DayCounts the order it needs.
  return {
      {"SELECT c.*, date(c.start_date) period_start, date(COALESCE(NULLIF(c.end_date,''), ?)) period_end "
       "FROM census_campaigns c ORDER BY c.id DESC",
       {today}},
      {"SELECT day, COUNT(*) n FROM (SELECT date(registration_date) day FROM households) "
       "WHERE day IS NOT NULL GROUP BY day ORDER BY day",
       {}},
      {"SELECT day, COUNT(*) n FROM (SELECT date(created_at) day FROM residents) "
       "WHERE day IS NOT NULL GROUP BY day ORDER BY day",
       {}},
  };
}

void CampaignStore::load() {
  std::vector<foundation::Rows> answers = CoreClient().query_all(queries(foundation::today_iso()));
  const DayCounts households(answers[1]), residents(answers[2]);
  // Must come before the lines below: they take column positions, size and rows from rows(), which
  // has to be the new list by then.
  adopt(std::move(answers[0]));
  const int start = rows().column("period_start"), end = rows().column("period_end");
  households_added_.assign(rows().size(), 0);
  residents_added_.assign(rows().size(), 0);
  for (std::size_t i = 0; i < rows().size(); ++i) {
    const Row r = rows()[i];
    households_added_[i] = households.between(r.text_at(start), r.text_at(end));
    residents_added_[i] = residents.between(r.text_at(start), r.text_at(end));
  }
}

bool CampaignStore::is_closed(int index) const { return row(index).text("status") == QLatin1String("CLOTUREE"); }

FormValues CampaignStore::defaults() {
  // The spec is built once per run, so the name, which carries the current year, is set on each
  // fresh copy of its defaults.
  FormValues v = campaign_spec().defaults();
  v[QStringLiteral("name")] = QStringLiteral("Recensement local ") + foundation::current_year();
  return v;
}

SaveResult CampaignStore::save(const FormValues& values, qint64 id, qint64 user_id) {
  return foundation::save_record(campaign_spec(), values, id, user_id,
                                 {.entity = QStringLiteral("CAMPAGNE_RECENSEMENT"),
                                  .details = values.value(QStringLiteral("name"))});
}

void CampaignStore::close(const Row& row, qint64 user_id) {
  const qint64 id = row.integer("id");
  // An end date already given is kept, even a later one; only an empty or NULL one becomes today.
  CoreClient().execute_sql(
      "UPDATE census_campaigns SET status='CLOTUREE',end_date=COALESCE(NULLIF(end_date,''),?),"
      "updated_at=datetime('now') WHERE id=?",
      {foundation::today_iso(), id});
  // Comes after the update: when that throws, no audit row reports a closing that did not happen.
  foundation::write_audit(user_id, QStringLiteral("CLOTURE"), QStringLiteral("CAMPAGNE_RECENSEMENT"), id,
                          row.text("name"));
}

QString CampaignStore::close_question(const QString& name) {
  return QStringLiteral("Clôturer la campagne « %1 » ?").arg(name);
}

}  // namespace korindala::census
