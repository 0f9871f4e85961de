#pragma once

#include <QString>
#include <array>
#include <vector>

#include "foundation/core_client.h"

namespace korindala::dashboard {

using foundation::BatchStatement;
using foundation::Rows;

// The dashboard's figures, each the `total` of one query (0 when missing).
enum class Figure {
  Population,      // active residents
  Female,          // active residents whose sex is "Féminin"
  Households,      // households not archived
  DocumentsToday,  // papers issued today, cancelled ones left out
  MonthBalance,    // this month's receipts minus its expenses
  Minors,          // active residents under 18 in completed years
  Seniors,         // active residents of 60 or more
  Disabled,        // active residents with a disability other than "Aucun"
  Aid,             // every aid distribution recorded
  Movements,       // movements dated from 30 days ago on, later ones included
};
inline constexpr int kFigureCount = 10;

struct DashboardData {
  std::array<double, kFigureCount> figures{};
  // The eight newest documents of any status: id, document_number, issue_date, status, fee,
  // template_name, beneficiary ('' without a resident).
  Rows recent;

  double figure(Figure f) const { return figures[std::size_t(f)]; }
  qint64 count(Figure f) const { return qint64(figure(f)); }
};

// What the dashboard reads; it never writes.
class DashboardStore {
 public:
  // The reads of the ten figures (the five about residents in one pass), then the recent
  // documents; every "today" is `today` (YYYY-MM-DD, the UTC date).
  static std::vector<BatchStatement> queries(const QString& today);
  // Sends every read together in one call and waits for all of them; any failure throws
  // CoreError with its text and nothing is shown. Today is today_iso().
  static DashboardData load();
  // The figures of answered queries (in the order of queries()).
  static DashboardData read(const std::vector<Rows>& answers);
};

}  // namespace korindala::dashboard
