/*
 * Reads the residents, households and aid history, and computes the figures of the reports screen
 * from them. load() runs the three queries and hands the lists to adopt(), which stores them and
 * calls compute_figures(); lists read elsewhere can enter at adopt() directly. Counting needs no
 * order, so load() takes the residents unsorted and residents() sorts them at its first call,
 * tracked by residents_ordered_. Ages depend on the day passed in, which is kept beside the
 * figures.
 */
#include "admin/report_store.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

#include "foundation/formatting.h"

namespace korindala::admin {
namespace {

using foundation::Row;
using foundation::Rows;

// The rows in SQLite's order for "ORDER BY last_name, first_names" (byte order of the texts),
// ties by id: copied into a set of their own, as the query would have answered them.
Rows ordered_by_name(const Rows& rows) {
  const core::RowSet& set = rows.row_set();
  const int last = rows.column("last_name"), first = rows.column("first_names"), id = rows.column("id");
  // The views point into `set`, which must therefore stay unchanged while sorting. A missing
  // column or a cell that is not text compares as an empty text, ahead of any name.
  const auto text = [&set](std::size_t r, int c) {
    if (c < 0) return std::string_view();
    const core::RowSet::Cell cell = set.cell(r, std::size_t(c));
    return cell.type() == core::ValueType::Text ? cell.text() : std::string_view();
  };
  // Row numbers are sorted instead of rows, so each row's values are copied just once, at the end.
  std::vector<std::size_t> order(set.row_count());
  for (std::size_t r = 0; r < order.size(); ++r) order[r] = r;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (const int c = text(a, last).compare(text(b, last)); c != 0) return c < 0;
    if (const int c = text(a, first).compare(text(b, first)); c != 0) return c < 0;
    // The id settles equal names, which std::sort would otherwise leave in no fixed order. Without
    // an id column they compare as equal.
    return id >= 0 && set.cell(a, std::size_t(id)).integer() < set.cell(b, std::size_t(id)).integer();
  });
  core::RowSet sorted;
  // The values are then added one by one, row after row, in this same column order; no call marks
  // the end of a row.
  sorted.set_columns(set.columns());
  for (const std::size_t r : order)
    for (std::size_t c = 0; c < set.column_count(); ++c) sorted.add_value(set.value(r, c));
  return Rows(std::move(sorted));
}

const QString kMale = QStringLiteral("Masculin");
const QString kFemale = QStringLiteral("Féminin");
const QString kUnknown = QStringLiteral("Non renseigné");

// The index of an age in age_groups(): as age_group(), without building its label.
int age_group_index(std::optional<int> age) {
  // The indexes must follow the order of age_groups(). Index 5, the unknown age, equals
  // kAgeTableGroups, which is how compute_figures() keeps it out of the age table. Upper bounds
  // are inclusive: 17 gives 2, 60 gives 3 and 61 gives 4.
  if (!age) return 5;
  if (*age <= 5) return 0;
  if (*age <= 11) return 1;
  if (*age <= 17) return 2;
  if (*age <= 60) return 3;
  return 4;
}

// Label → count, in order of first appearance.
class Tally {
 public:
  void add(const QString& value) {
    // Empty values are counted together under "Non renseigné". Both choices are existing strings,
    // so the reference makes no copy.
    const QString& label = value.isEmpty() ? kUnknown : value;
    // Values come in runs (a household's members, sorted names): skip the lookup on a repeat.
    if (last_ >= 0 && entries_[std::size_t(last_)].label == label) {
      ++entries_[std::size_t(last_)].count;
      return;
    }
    auto it = index_.find(label);
    if (it == index_.end()) {
      // The size before the push is the position the new entry will take. index_ holds positions,
      // not pointers, since entries_ may move as it grows.
      it = index_.insert(label, int(entries_.size()));
      entries_.push_back({label, 0, 0});
    }
    last_ = *it;
    ++entries_[std::size_t(last_)].count;
  }

  // Largest first, ties in order of first appearance; the first 12 only.
  std::vector<DistributionRow> card_rows(int population) {
    // Call this once, after the last add(): sorting makes the positions in index_ and last_ stale,
    // and the entries are moved out at the end. The stable sort is what keeps ties in order of
    // appearance.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const DistributionRow& a, const DistributionRow& b) { return a.count > b.count; });
    if (entries_.size() > std::size_t(kDistributionCardRows)) entries_.resize(std::size_t(kDistributionCardRows));
    // The share is of the whole population, not of the rows kept, so a card cut at 12 rows can add
    // up to less than 100 %.
    for (DistributionRow& row : entries_) row.percent_tenths = percent_tenths(row.count, population);
    return std::move(entries_);
  }

 private:
  std::vector<DistributionRow> entries_;
  QHash<QString, int> index_;
  int last_ = -1;
};

}  // namespace

const QStringList& age_groups() {
  static const QStringList groups = {QStringLiteral("0 - 5 ans"),   QStringLiteral("6 - 11 ans"),
                                     QStringLiteral("12 - 17 ans"), QStringLiteral("18 - 60 ans"),
                                     QStringLiteral("60 ans et plus"), kUnknown};
  return groups;
}

QString DistributionRow::percent_text() const { return format_tenths(percent_tenths); }

int Distribution::largest() const {
  // Starting at 1 keeps a bar's count ÷ largest from dividing by zero when there are no rows.
  int most = 1;
  for (const DistributionRow& row : rows) most = std::max(most, row.count);
  return most;
}

int percent_tenths(int count, int population) {
  if (population <= 0) return 0;
  // count × 1000 ÷ population rounded half up, in whole numbers so that halves are exact.
  const qint64 scaled = qint64(count) * 2000 + population;
  return int(scaled / (qint64(population) * 2));
}

QString format_tenths(int tenths) {
  const QString whole = QString::number(tenths / 10);
  if (tenths % 10 == 0) return whole;
  return whole + QLatin1Char('.') + QString::number(tenths % 10);
}

int estimated_roofs(const Rows& households) {
  const int lot = households.column("lot"), address = households.column("address"),
            code = households.column("code");
  QSet<QString> keys;
  for (const Row& h : households) {
    // The first value that is not empty decides, even when it is only spaces.
    QString key = h.text_at(lot);
    if (key.isEmpty()) key = h.text_at(address);
    if (key.isEmpty()) key = h.text_at(code);
    // Lots "A12" and " a12 " become one key and count as one roof. A lot of spaces only ends up
    // empty here and is dropped, without falling back on the address.
    key = key.trimmed().toLower();
    if (!key.isEmpty()) keys.insert(key);
  }
  return keys.isEmpty() ? int(households.size()) : int(keys.size());
}

QString report_year(const foundation::SettingsMap& settings) {
  return foundation::setting_or(settings, QStringLiteral("fiscal_year"),
                                QString::number(foundation::today_local().year()));
}

ReportFigures compute_figures(const Rows& residents, const Rows& households, const QDate& today) {
  ReportFigures f;
  // Everyone in the list counts here, including people whose sex or age is unknown, so male +
  // female may be less than the population.
  f.population = int(residents.size());
  f.households = int(households.size());
  f.roofs = estimated_roofs(households);
  const int vulnerable = households.column("vulnerable");
  for (const Row& h : households)
    if (h.text_at(vulnerable) == QLatin1String("Oui")) ++f.vulnerable_households;

  for (int i = 0; i < kAgeTableGroups; ++i) f.age_rows[std::size_t(i)].label = age_groups()[i];
  std::array<int, 6> per_group{};
  Tally by_sex, by_sector, by_education, by_employment, by_disability;
  // Column positions are resolved before the loop, so that the names are not looked up again for
  // every resident.
  const int sex = residents.column("sex"), birth = residents.column("birth_date"),
            sector = residents.column("sector"), education = residents.column("education_level"),
            employment = residents.column("employment_status"), disability = residents.column("disability");
  for (const Row& r : residents) {
    const QString s = r.text_at(sex);
    const int group = age_group_index(foundation::age_in_years(r.text_at(birth), today));
    ++per_group[std::size_t(group)];
    // An unknown age is counted in per_group, and so in the age card, but not in the table. The
    // table's totals can thus add up to less than the population.
    if (group < kAgeTableGroups) {
      AgeRow& row = f.age_rows[std::size_t(group)];
      ++row.total;
      if (s == kMale) ++row.male;
      else if (s == kFemale) ++row.female;
    }
    // Counted outside the age test: a man with no birth date is in f.male but in no row of the
    // table.
    if (s == kMale) ++f.male;
    else if (s == kFemale) ++f.female;
    by_sex.add(s);
    by_sector.add(r.text_at(sector));
    by_education.add(r.text_at(education));
    by_employment.add(r.text_at(employment));
    by_disability.add(r.text_at(disability));
  }

  // The age card keeps the groups' own order and leaves out the empty ones.
  Distribution ages{QStringLiteral("Tranches d’âge"), QStringLiteral("baby"), {}};
  for (int i = 0; i < int(per_group.size()); ++i)
    if (per_group[std::size_t(i)] > 0)
      ages.rows.push_back({age_groups()[i], per_group[std::size_t(i)],
                           percent_tenths(per_group[std::size_t(i)], f.population)});

  // This order is the cards' order on the screen. With no residents the six cards are still there,
  // with no rows.
  f.distributions = {
      {QStringLiteral("Répartition par sexe"), QStringLiteral("users"), by_sex.card_rows(f.population)},
      std::move(ages),
      {QStringLiteral("Par secteur / quartier"), QStringLiteral("map-pin"), by_sector.card_rows(f.population)},
      {QStringLiteral("Niveau d’instruction"), QStringLiteral("graduation-cap"),
       by_education.card_rows(f.population)},
      {QStringLiteral("Situation d’emploi"), QStringLiteral("briefcase"), by_employment.card_rows(f.population)},
      {QStringLiteral("Handicap déclaré"), QStringLiteral("accessibility"), by_disability.card_rows(f.population)},
  };
  return f;
}

// Photos and notes are never needed here: only the columns the figures, tables and exports use.
QString ReportStore::residents_sql() {
  // The LEFT JOIN keeps residents who have no household; their address, sector and lot are then
  // null. The aliases and column names are the keys used by compute_figures() and
  // population_csv().
  return QStringLiteral(
      "SELECT r.id, r.code, r.last_name, r.first_names, r.sex, r.birth_date, r.cin_number, r.profession, "
      "r.education_level, r.employment_status, r.disability, "
      "h.code household_code, h.address, h.sector, h.lot "
      "FROM residents r LEFT JOIN households h ON h.id=r.household_id "
      "WHERE r.status='ACTIF' ORDER BY r.last_name, r.first_names");
}

QString ReportStore::residents_unordered_sql() {
  QString sql = residents_sql();
  // Cuts the text at its last " ORDER BY", so that clause must stay last in residents_sql() and
  // keep this spelling.
  sql.truncate(sql.lastIndexOf(QLatin1String(" ORDER BY")));
  return sql;
}

QString ReportStore::households_sql() {
  // member_count counts active residents only, and is 0 for a household that has none.
  return QStringLiteral(
      "SELECT h.*, (SELECT COUNT(*) FROM residents r WHERE r.household_id=h.id AND r.status='ACTIF') member_count "
      "FROM households h WHERE h.active=1 ORDER BY h.code");
}

// The names are looked up once per resident, in id order, before the history is put in date
// order: looking them up row by row in date order reads the residents' pages many times over.
QString ReportStore::aid_sql() {
  // The LEFT JOINs keep an aid whose resident or household is not found, while the plain JOIN
  // drops one whose programme is not.
  return QStringLiteral(
      "WITH names AS MATERIALIZED (SELECT id, trim(last_name||' '||first_names) resident_name FROM residents "
      "WHERE id IN (SELECT resident_id FROM aid_beneficiaries)) "
      "SELECT ab.*, ap.name program_name, n.resident_name, h.code household_code FROM aid_beneficiaries ab "
      "JOIN aid_programs ap ON ap.id=ab.program_id LEFT JOIN names n ON n.id=ab.resident_id "
      "LEFT JOIN households h ON h.id=ab.household_id ORDER BY ab.benefit_date DESC");
}

void ReportStore::load() {
  std::vector<Rows> lists = foundation::CoreClient().query_concurrently(
      {{residents_unordered_sql(), {}}, {households_sql(), {}}, {aid_sql(), {}}});
  // The lists come in the order of the queries above. If the queries throw, this is not reached
  // and the store keeps its previous lists and figures.
  adopt(std::move(lists[0]), std::move(lists[1]), std::move(lists[2]), foundation::today_local());
  // Must follow adopt(), which marks the residents as ordered.
  residents_ordered_ = false;
}

const Rows& ReportStore::residents() const {
  // Sorts the stored list in place although the method is const, so two threads must not make this
  // first call together. A reference obtained earlier refers to the same list.
  if (!residents_ordered_) {
    residents_ordered_ = true;
    residents_ = ordered_by_name(residents_);
  }
  return residents_;
}

void ReportStore::adopt(Rows residents, Rows households, Rows aid, const QDate& today) {
  // Lists given by a caller are taken to be in name order already; they are not sorted again.
  residents_ordered_ = true;
  residents_ = std::move(residents);
  households_ = std::move(households);
  aid_ = std::move(aid);
  today_ = today;
  // Reads the members, since the parameters have been moved from by now.
  figures_ = compute_figures(residents_, households_, today_);
}

}  // namespace korindala::admin
