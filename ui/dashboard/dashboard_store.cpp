#include "dashboard/dashboard_store.h"

#include "foundation/formatting.h"

namespace korindala::dashboard {

using foundation::CoreClient;
using foundation::today_iso;

namespace {

// Where each figure is read: the answer (in the order of queries()) and its column.
struct Source {
  int answer;
  const char* column;
};
constexpr Source kSources[kFigureCount] = {
    {0, "population"}, {0, "female"}, {1, "total"},    {2, "total"}, {3, "total"},
    {0, "minors"},     {0, "seniors"}, {0, "disabled"}, {4, "total"}, {5, "total"},
};
constexpr int kRecent = 6;

}  // namespace

// Every "today" is a parameter rather than SQLite's 'now': the same UTC date, and the one the
// rest of the interface uses.
//
// The five figures about residents come from one pass over the active residents: each pass
// reads the whole table (tens of thousands of rows, photos stored inline), so five separate
// counts cost five times as much. The age is computed once per resident (the inner query is
// kept apart by its LIMIT) as the integer part of today's YYYY.MMDD minus the birth date's; a
// birth date that is empty or not a date has no age and counts in neither age figure.
//
// Where a column has an index, a plain range on its text narrows the rows before date()
// confirms each one, so the index serves without changing the result.
std::vector<BatchStatement> DashboardStore::queries(const QString& today) {
  return {
      {"SELECT COUNT(*) population, COALESCE(SUM(sex = 'Féminin'), 0) female, COALESCE(SUM(age < 18), 0) minors, "
       "COALESCE(SUM(age >= 60), 0) seniors, COALESCE(SUM(disability <> '' AND disability <> 'Aucun'), 0) disabled "
       "FROM (SELECT sex, disability, CASE WHEN birth_date <> '' THEN "
       "CAST(strftime('%Y.%m%d', ?) - strftime('%Y.%m%d', birth_date) AS INTEGER) END age "
       "FROM residents WHERE status = 'ACTIF' LIMIT -1)",
       {today}},
      {"SELECT COUNT(*) total FROM households WHERE active = 1", {}},
      {"SELECT COUNT(*) total FROM documents WHERE issue_date >= ? AND issue_date < date(?, '+1 day') "
       "AND date(issue_date) = date(?) AND status <> 'ANNULE'",
       {today, today, today}},
      {"SELECT COALESCE(SUM(CASE WHEN entry_type = 'DEPENSE' THEN -amount ELSE amount END), 0) total "
       "FROM cash_entries WHERE entry_date >= date(?, 'start of month') "
       "AND entry_date < date(?, 'start of month', '+1 month') "
       "AND strftime('%Y-%m', entry_date) = strftime('%Y-%m', ?)",
       {today, today, today}},
      {"SELECT COUNT(*) total FROM aid_beneficiaries", {}},
      {"SELECT COUNT(*) total FROM movements WHERE movement_date >= date(?, '-30 day') "
       "AND date(movement_date) >= date(?, '-30 day')",
       {today, today}},
      {"SELECT d.id, d.document_number, d.issue_date, d.status, d.fee, t.name template_name, "
       "trim(r.last_name || ' ' || r.first_names) beneficiary FROM documents d "
       "JOIN document_templates t ON t.id=d.template_id LEFT JOIN residents r ON r.id=d.resident_id "
       "ORDER BY d.id DESC LIMIT 8",
       {}},
  };
}

DashboardData DashboardStore::read(const std::vector<Rows>& answers) {
  DashboardData data;
  for (int f = 0; f < kFigureCount; ++f) {
    const Source& source = kSources[f];
    if (std::size_t(source.answer) < answers.size())
      data.figures[std::size_t(f)] = answers[std::size_t(source.answer)].first().number(source.column);
  }
  if (answers.size() > std::size_t(kRecent)) data.recent = answers[kRecent];
  return data;
}

DashboardData DashboardStore::load() { return read(CoreClient().query_all(queries(today_iso()))); }

}  // namespace korindala::dashboard
