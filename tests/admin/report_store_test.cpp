#include <gtest/gtest.h>

#include "admin/report_store.h"
#include "reports_fixture.h"

namespace korindala::admin {
namespace {

using testing::ReportsTest;

class ReportStoreTest : public ReportsTest {
 protected:
  const ReportFigures& load() {
    store.load();
    return store.figures();
  }
  static const Distribution& card(const ReportFigures& f, const QString& title) {
    for (const Distribution& d : f.distributions)
      if (d.title == title) return d;
    ADD_FAILURE() << "no card " << title.toStdString();
    static const Distribution none;
    return none;
  }
  static QStringList labels(const Distribution& d) {
    QStringList out;
    for (const DistributionRow& row : d.rows) out << row.label;
    return out;
  }
  qint64 person(qint64 household, const QString& sex, const QString& birth, const QString& status = "ACTIF") {
    return data_->resident({{"household_id", household}, {"last_name", "RABE"}, {"sex", sex},
                            {"birth_date", birth}, {"status", status}});
  }
  ReportStore store;
};

TEST_F(ReportStoreTest, EmptyDatabaseGivesZerosAndEmptyCards) {
  const ReportFigures& f = load();
  EXPECT_EQ(f.population, 0);
  EXPECT_EQ(f.households, 0);
  EXPECT_EQ(f.male + f.female + f.vulnerable_households + f.roofs, 0);
  ASSERT_EQ(f.distributions.size(), 6u);
  const QStringList titles = {"Répartition par sexe", "Tranches d’âge",    "Par secteur / quartier",
                              "Niveau d’instruction", "Situation d’emploi", "Handicap déclaré"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(f.distributions[i].title, titles[qsizetype(i)]);
    EXPECT_TRUE(f.distributions[i].rows.empty());
    EXPECT_EQ(f.distributions[i].largest(), 1);
  }
  for (int i = 0; i < kAgeTableGroups; ++i)
    EXPECT_EQ(f.age_rows[std::size_t(i)], (AgeRow{age_groups()[i], 0, 0, 0}));
  EXPECT_EQ(percent_tenths(3, 0), 0);
}

// Ages on 2026-03-05 (local): 60 is still an adult, 61 an elder; no or a wrong birth date is
// "Non renseigné", shown in the card but in neither the age table nor the sex counts' rows.
TEST_F(ReportStoreTest, AgeGroupsAndSexes) {
  const qint64 h = data_->household({{"address", "Lot 1"}});
  person(h, "Masculin", "1966-03-05");  // 60 today
  person(h, "Féminin", "1965-03-05");   // 61 today
  person(h, "Féminin", "1965-03-06");   // 60 until tomorrow
  person(h, "Masculin", "");            // no birth date
  person(h, "Féminin", "1990-02-30");   // not a date
  person(h, "Inconnu", "2024-06-01");   // neither sex: in the total only
  person(h, "", "2027-01-01");          // born in the future: negative age, youngest group
  person(h, "Masculin", "2014-01-01", "PARTI");  // not counted at all
  const ReportFigures& f = load();

  EXPECT_EQ(f.population, 7);
  EXPECT_EQ(f.male, 2);
  EXPECT_EQ(f.female, 3);
  EXPECT_EQ(f.age_rows[0], (AgeRow{"0 - 5 ans", 0, 0, 2}));
  EXPECT_EQ(f.age_rows[1], (AgeRow{"6 - 11 ans", 0, 0, 0}));
  EXPECT_EQ(f.age_rows[3], (AgeRow{"18 - 60 ans", 1, 1, 2}));
  EXPECT_EQ(f.age_rows[4], (AgeRow{"60 ans et plus", 0, 1, 1}));

  const Distribution& ages = card(f, "Tranches d’âge");
  EXPECT_EQ(labels(ages), (QStringList{"0 - 5 ans", "18 - 60 ans", "60 ans et plus", "Non renseigné"}));
  EXPECT_EQ(ages.rows.back().count, 2);
  EXPECT_EQ(ages.rows.back().percent_text(), "28.6");  // 2 of 7

  const Distribution& sexes = card(f, "Répartition par sexe");
  EXPECT_EQ(labels(sexes), (QStringList{"Féminin", "Masculin", "Inconnu", "Non renseigné"}));
}

// Roofs: the first non-empty of lot, address and code, trimmed and lower-cased.
TEST_F(ReportStoreTest, EstimatedRoofs) {
  struct Case {
    const char* name;
    std::vector<testing::SampleData::Columns> households;
    int roofs;
  };
  const std::vector<Case> cases = {
      {"same lot in another case and with spaces",
       {{{"lot", "II A 12"}, {"address", "Rue 1"}}, {{"lot", "  ii a 12 "}, {"address", "Rue 2"}}}, 1},
      {"no lot: the address decides", {{{"address", "Lot 8 Mahazo"}}, {{"address", "LOT 8 MAHAZO"}}}, 1},
      {"neither lot nor address: the code", {{{"code", "MEN-A"}}, {{"code", "MEN-B"}}}, 2},
      {"a lot of spaces is no roof, its address unread",
       {{{"lot", "   "}, {"address", "Rue 1"}}, {{"lot", "III"}}}, 1},
      {"no key at all: the household count", {{{"lot", " "}}, {{"lot", "  "}}, {{"lot", "\t"}}}, 3},
      {"archived households do not count", {{{"lot", "A"}}, {{"lot", "B"}, {"active", 0}}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    foundation::CoreClient().execute_sql("DELETE FROM households");
    for (const testing::SampleData::Columns& h : c.households) data_->household(h);
    EXPECT_EQ(load().roofs, c.roofs);
  }
}

// Cards list the 12 largest values, ties in order of first appearance in the (name-sorted)
// list; percentages stay those of the whole population.
TEST_F(ReportStoreTest, DistributionKeepsTwelveLargestRows) {
  // Sector Sk gets k residents (k = 1…13): 91 people.
  int n = 0;
  for (int k = 1; k <= 13; ++k) {
    const qint64 h = data_->household({{"sector", QString("Secteur %1").arg(k)}});
    for (int i = 0; i < k; ++i)
      data_->resident({{"household_id", h}, {"last_name", QString("N%1").arg(++n, 3, 10, QChar('0'))},
                       {"education_level", k == 13 ? "Lycée" : k % 2 ? "Primaire" : ""}});
  }
  data_->resident({{"last_name", "ZZ sans ménage"}, {"education_level", "Primaire"}});
  const ReportFigures& f = load();
  ASSERT_EQ(f.population, 92);

  const Distribution& sectors = card(f, "Par secteur / quartier");
  ASSERT_EQ(sectors.rows.size(), 12u);
  EXPECT_EQ(sectors.rows.front().label, "Secteur 13");
  EXPECT_EQ(sectors.rows.front().percent_text(), "14.1");  // 13 of 92
  EXPECT_EQ(sectors.rows.back().label, "Secteur 2");  // "Secteur 1" (1) and "Non renseigné" (1) cut
  EXPECT_EQ(sectors.largest(), 13);

  const Distribution& education = card(f, "Niveau d’instruction");
  // Primaire: 1+3+5+7+9+11 + 1 = 37; empty: 2+4+…+12 = 42; Lycée 13.
  EXPECT_EQ(labels(education), (QStringList{"Non renseigné", "Primaire", "Lycée"}));
  EXPECT_EQ(education.rows[1].count, 37);
}

TEST(ReportPercent, RoundsHalvesUpToOneDecimal) {
  struct Case {
    int count, population;
    const char* text;
  };
  for (const Case& c : {Case{1, 3, "33.3"}, Case{1, 2, "50"}, Case{2, 3, "66.7"}, Case{1, 16, "6.3"},
                        Case{1, 8, "12.5"}, Case{0, 5, "0"}, Case{5, 5, "100"}, Case{1, 2000, "0.1"},
                        Case{1, 2001, "0"}}) {
    SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.population));
    EXPECT_EQ(format_tenths(percent_tenths(c.count, c.population)), c.text);
  }
}

// The lists: active residents by name with their household's fields and no photo; households
// with their active members; the aid history newest first.
TEST_F(ReportStoreTest, ReadsTheThreeLists) {
  const testing::SmallCensus s = add_small_census(*data_);
  add_report_extras(*data_, s);
  store.load();
  const foundation::Rows& residents = store.residents();
  EXPECT_EQ(residents.column("photo"), -1);
  ASSERT_EQ(residents.size(), 11u);  // 10 active in the small census, plus one
  EXPECT_EQ(residents[0].text("last_name"), "ANDRIAMASY");
  for (const foundation::Row& r : residents) {
    if (r.integer("id") != s.head) continue;
    EXPECT_EQ(r.text("household_code"), "MEN-2026-0001");
    EXPECT_EQ(r.text("lot"), "II A 12");
    EXPECT_EQ(r.text("sector"), "Ambohitsoa Nord");
  }
  const ReportFigures& f = store.figures();
  EXPECT_EQ(f.households, 5);  // the archived one left out
  EXPECT_EQ(f.vulnerable_households, 2);
  EXPECT_EQ(f.roofs, 5);
  const auto members = [&](qint64 id) {
    for (const foundation::Row& h : store.households())
      if (h.integer("id") == id) return h.integer("member_count");
    return qint64(-1);
  };
  EXPECT_EQ(members(s.empty_household), 0);
  EXPECT_EQ(members(s.main_household), 4);

  ASSERT_EQ(store.aid().size(), 3u);
  EXPECT_EQ(store.aid()[0].text("benefit_date"), "2026-03-02");
  EXPECT_EQ(store.aid()[0].text("resident_name"), "RAHARISOA Voahangy");
  EXPECT_EQ(store.aid()[2].text("resident_name"), "");  // given to a household
  EXPECT_EQ(store.aid()[2].text("household_code"), "MEN-2026-0001");
}

}  // namespace
}  // namespace korindala::admin
