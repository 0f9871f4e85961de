#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "foundation/core_client.h"
#include "foundation/settings.h"

namespace korindala::admin {

// The fixed ordered list of age groups; the age table and the pyramid show the first five.
const QStringList& age_groups();
inline constexpr int kAgeTableGroups = 5;
// A distribution card shows this many rows at most.
inline constexpr int kDistributionCardRows = 12;

// One age group of the age table. `total` counts every resident of the group whatever the sex,
// so it may exceed male + female.
struct AgeRow {
  QString label;
  int male = 0;
  int female = 0;
  int total = 0;
  bool operator==(const AgeRow&) const = default;
};
using AgeRows = std::array<AgeRow, kAgeTableGroups>;

struct DistributionRow {
  QString label;
  int count = 0;
  int percent_tenths = 0;  // the percentage of the whole population, in tenths
  QString percent_text() const;
};

// One distribution card: its title, its icon and the rows it shows (at most 12).
struct Distribution {
  QString title;
  QString icon;
  std::vector<DistributionRow> rows;
  int largest() const;  // the largest count, at least 1 (the bars' full width)
};

// Every figure of the screen, computed from the three lists.
struct ReportFigures {
  int population = 0;
  int households = 0;
  int male = 0;
  int female = 0;
  int vulnerable_households = 0;
  int roofs = 0;
  AgeRows age_rows;
  std::vector<Distribution> distributions;  // the six cards, in screen order
};

// The count as a share of `population`, rounded to a tenth (halves up); 0 when there is nobody.
int percent_tenths(int count, int population);
// Tenths as a plain number with a full stop and no trailing ".0": 333 → "33.3", 500 → "50".
QString format_tenths(int tenths);

// Distinct roofs: per household the first non-empty of lot, address and code, trimmed and
// lower-cased; empty keys are dropped; the household count when no key remains.
int estimated_roofs(const foundation::Rows& households);

// `fiscal_year`, else the current year.
QString report_year(const foundation::SettingsMap& settings);

// The reports screen without widgets: the three lists and every figure drawn from them.
// Nothing is stored and nothing goes to the audit journal.
class ReportStore {
 public:
  // The active residents (with their household's code, address, sector and lot), the active
  // households with their active member count, the whole aid history. Throws CoreError.
  void load();
  // Takes lists read elsewhere and computes the figures as of `today`.
  void adopt(foundation::Rows residents, foundation::Rows households, foundation::Rows aid,
             const QDate& today);

  // The residents in the population list's order (last name, first names), and the same rows
  // as they are stored, which the figures need no order for.
  static QString residents_sql();
  static QString residents_unordered_sql();
  static QString households_sql();
  static QString aid_sql();

  // In the population list's order (put in order at the first call after a load: the screen's
  // figures do not wait for the sort).
  const foundation::Rows& residents() const;
  const foundation::Rows& households() const { return households_; }
  const foundation::Rows& aid() const { return aid_; }
  const ReportFigures& figures() const { return figures_; }
  // The day the figures and ages were computed for.
  const QDate& today() const { return today_; }

 private:
  mutable foundation::Rows residents_;
  mutable bool residents_ordered_ = true;
  foundation::Rows households_;
  foundation::Rows aid_;
  ReportFigures figures_;
  QDate today_;
};

// Every figure, in one pass over the residents and one over the households.
ReportFigures compute_figures(const foundation::Rows& residents, const foundation::Rows& households,
                              const QDate& today);

}  // namespace korindala::admin
