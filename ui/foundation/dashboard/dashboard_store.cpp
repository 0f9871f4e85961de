#include "foundation/dashboard/dashboard_store.h"

#include "foundation/formatting.h"

namespace korindala::foundation {
namespace {

// Age in completed years: today's YYYY.MMDD minus the birth date's, integer part.
const char* const kAge = "CAST(strftime('%Y.%m%d', ?) - strftime('%Y.%m%d', birth_date) AS INTEGER)";

}  // namespace

// Every "today" is a parameter rather than SQLite's 'now': the same UTC date, and the one the
// rest of the interface uses. Where a column has an index, a plain range on its text narrows
// the rows before date() confirms each one, so the index serves without changing the result.
std::vector<BatchStatement> DashboardStore::queries(const QString& today) {
  std::vector<BatchStatement> q(kFigureCount + 1, BatchStatement{"", {}});
  const auto set = [&q](Figure f, QString sql, Params params) {
    q[std::size_t(f)] = {std::move(sql), std::move(params)};
  };
  set(Figure::Population, "SELECT COUNT(*) total FROM residents WHERE status = 'ACTIF'", {});
  set(Figure::Female, "SELECT COUNT(*) total FROM residents WHERE status = 'ACTIF' AND sex = 'Féminin'", {});
  set(Figure::Households, "SELECT COUNT(*) total FROM households WHERE active = 1", {});
  set(Figure::DocumentsToday,
      "SELECT COUNT(*) total FROM documents WHERE issue_date >= ? AND issue_date < date(?, '+1 day') "
      "AND date(issue_date) = date(?) AND status <> 'ANNULE'",
      {today, today, today});
  set(Figure::MonthBalance,
      "SELECT COALESCE(SUM(CASE WHEN entry_type = 'DEPENSE' THEN -amount ELSE amount END), 0) total "
      "FROM cash_entries WHERE entry_date >= date(?, 'start of month') "
      "AND entry_date < date(?, 'start of month', '+1 month') "
      "AND strftime('%Y-%m', entry_date) = strftime('%Y-%m', ?)",
      {today, today, today});
  set(Figure::Minors,
      QStringLiteral("SELECT COUNT(*) total FROM residents WHERE status = 'ACTIF' AND birth_date <> '' AND %1 < 18")
          .arg(QLatin1String(kAge)),
      {today});
  set(Figure::Seniors,
      QStringLiteral("SELECT COUNT(*) total FROM residents WHERE status = 'ACTIF' AND birth_date <> '' AND %1 >= 60")
          .arg(QLatin1String(kAge)),
      {today});
  set(Figure::Disabled,
      "SELECT COUNT(*) total FROM residents WHERE status = 'ACTIF' AND disability <> '' AND disability <> 'Aucun'",
      {});
  set(Figure::Aid, "SELECT COUNT(*) total FROM aid_beneficiaries", {});
  set(Figure::Movements,
      "SELECT COUNT(*) total FROM movements WHERE movement_date >= date(?, '-30 day') "
      "AND date(movement_date) >= date(?, '-30 day')",
      {today, today});
  q[kFigureCount] = {
      "SELECT d.id, d.document_number, d.issue_date, d.status, d.fee, t.name template_name, "
      "trim(r.last_name || ' ' || r.first_names) beneficiary FROM documents d "
      "JOIN document_templates t ON t.id=d.template_id LEFT JOIN residents r ON r.id=d.resident_id "
      "ORDER BY d.id DESC LIMIT 8",
      {}};
  return q;
}

DashboardData DashboardStore::read(const std::vector<Rows>& answers) {
  DashboardData data;
  for (int f = 0; f < kFigureCount && std::size_t(f) < answers.size(); ++f)
    data.figures[std::size_t(f)] = answers[std::size_t(f)].first().number("total");
  if (answers.size() > std::size_t(kFigureCount)) data.recent = answers[kFigureCount];
  return data;
}

DashboardData DashboardStore::load() { return read(CoreClient().query_all(queries(today_iso()))); }

}  // namespace korindala::foundation
