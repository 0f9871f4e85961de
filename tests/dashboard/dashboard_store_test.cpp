/*
 * Checks DashboardStore::load() against rows written straight into a temporary database while the
 * clock is fixed at 20 March 2026. The fixture's helpers insert residents, documents, cash entries
 * and movements; one load then returns an array of figures and a list of recent documents, which
 * the tests compare with counts worked out by hand. The clock has to be fixed before the load,
 * because ages, today's documents, the month balance and the movement window all depend on the
 * current date.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "foundation/core_client.h"
#include "dashboard/dashboard_store.h"
#include "foundation/formatting.h"
#include "support/sample_data.h"
#include "support/temp_data_dir.h"

namespace korindala::dashboard {

using namespace foundation;
namespace {

class DashboardStoreTest : public testing::TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    data = std::make_unique<testing::SampleData>();
    // At 22:30 UTC it is already 21 March in zones two or more hours ahead. The tests count 20
    // March as today, so a date taken in such a zone would shift the ages and today's documents.
    set_fixed_date_time(QDateTime::fromString(QStringLiteral("2026-03-20T22:30:00Z"), Qt::ISODate));
  }
  void TearDown() override {
    // The fixed time is global state, so it is released here; otherwise it would leak into the
    // tests that follow in the same process.
    set_fixed_date_time(std::nullopt);
    data.reset();
    TempDataDir::TearDown();
  }
  qint64 resident(const QString& birth, const QString& status = "ACTIF", const QString& sex = "Masculin",
                  const QString& disability = "Aucun", QVariant household = {}) {
    return data->resident({{"household_id", household}, {"last_name", "RAKOTO"}, {"first_names", "Jean"},
                           {"birth_date", birth}, {"status", status}, {"sex", sex}, {"disability", disability}});
  }
  qint64 template_id() {
    // Zero marks a template not inserted yet. Later documents reuse the first id, so a test holds
    // a single CERT row.
    if (!template_) template_ = data->insert("document_templates", {{"code", "CERT"}, {"name", "Certificat de résidence"}, {"body", "x"}});
    return template_;
  }
  qint64 document(const QString& issue_date, const QString& status, QVariant resident = {}) {
    // gtest builds a new fixture object for each test, so the count restarts and the first
    // document is FKT/2026/00001.
    ++documents_;
    return data->insert("documents", {{"document_number", QStringLiteral("FKT/2026/%1").arg(documents_, 5, 10, QLatin1Char('0'))},
                                      {"sequence_no", documents_}, {"document_year", "2026"},
                                      {"template_id", template_id()}, {"resident_id", resident},
                                      {"issue_date", issue_date}, {"status", status}, {"fee", 1000}});
  }
  void cash(const QString& type, const QString& date, double amount) {
    data->insert("cash_entries", {{"entry_type", type}, {"entry_date", date}, {"label", "Ligne"}, {"amount", amount}});
  }
  void movement(const QString& date) {
    data->insert("movements", {{"movement_type", "ARRIVEE"}, {"movement_date", date}});
  }

  std::unique_ptr<testing::SampleData> data;
  CoreClient db;
  qint64 template_ = 0;
  int documents_ = 0;
};

TEST_F(DashboardStoreTest, EmptyDatabaseReadsZeroEverywhere) {
  const DashboardData d = DashboardStore::load();
  for (double f : d.figures) EXPECT_EQ(f, 0);
  EXPECT_TRUE(d.recent.empty());
  // The columns come back even when there are no rows.
  EXPECT_EQ(d.recent.columns().size(), 7u);
}

TEST_F(DashboardStoreTest, FiguresFollowTheirDefinitions) {
  const qint64 home = data->household();
  const qint64 archived = data->household({{"active", 0}});
  resident("2008-03-20", "ACTIF", "Féminin");  // 18 today: no longer a minor
  resident("2008-03-21");                     // 18 tomorrow
  resident("1966-03-20", "ACTIF", "Féminin", "Moteur", home);  // 60 today
  resident("1966-03-21", "ACTIF", "Masculin", "");            // 59
  resident("");                                               // no birth date: in neither age
  resident("pas une date", "ACTIF", "Féminin");
  resident("2015-01-01", "ACTIF", "Masculin", "Visuel", archived);  // archived household still counts
  // PARTI and DECEDE residents stay out of the figures: nine are inserted and seven counted, and
  // this one adds nothing to Female, Minors or Disabled.
  resident("2015-01-01", "PARTI", "Féminin", "Moteur");
  const qint64 deceased = resident("2020-01-01", "DECEDE", "Féminin");

  document("2026-03-20", "DELIVRE", deceased);
  const qint64 cancelled = document("2026-03-20", "ANNULE");
  // Inserted third but dated a day earlier: it is not among today's documents, yet it stays above
  // the two older rows in the recent list, which follows insertion and not issue date.
  document("2026-03-19", "DELIVRE");
  document("2026-03-20 09:15", "DELIVRE");

  cash("RECETTE", "2026-03-02", 5000);
  cash("RECETTE_PARTICULIERE", "2026-03-31", 2000);
  cash("DEPENSE", "2026-03-10", 1500);
  cash("RECETTE", "2026-02-28", 9999);
  cash("DEPENSE", "2026-04-01", 700);

  movement("2026-03-27");  // next week
  movement("2026-02-18");  // 30 days before today
  movement("2026-02-17");
  movement("");

  const qint64 program = data->insert("aid_programs", {{"name", "Vivres"}});
  data->insert("aid_beneficiaries", {{"program_id", program}});
  data->insert("aid_beneficiaries", {{"program_id", program}});

  const DashboardData d = DashboardStore::load();
  EXPECT_EQ(d.count(Figure::Population), 7);
  EXPECT_EQ(d.count(Figure::Female), 3);
  EXPECT_EQ(d.count(Figure::Households), 1);
  EXPECT_EQ(d.count(Figure::DocumentsToday), 2);
  // 5000 + 2000 - 1500 = 5500. Amounts are stored positive and the type gives the sign; the
  // entries of 28 February and 1 April fall outside the month.
  EXPECT_EQ(d.figure(Figure::MonthBalance), 5500);
  EXPECT_EQ(d.count(Figure::Minors), 2);  // born 2008-03-21 and 2015 (archived household)
  EXPECT_EQ(d.count(Figure::Seniors), 1);
  EXPECT_EQ(d.count(Figure::Disabled), 2);
  EXPECT_EQ(d.count(Figure::Aid), 2);
  EXPECT_EQ(d.count(Figure::Movements), 2);

  ASSERT_EQ(d.recent.size(), 4u);
  EXPECT_EQ(d.recent[0].text("document_number"), "FKT/2026/00004");
  EXPECT_EQ(d.recent[2].integer("id"), cancelled);
  EXPECT_EQ(d.recent[2].text("status"), "ANNULE");
  EXPECT_EQ(d.recent[2].text("beneficiary"), "");
  EXPECT_EQ(d.recent[3].text("beneficiary"), "RAKOTO Jean");
  EXPECT_EQ(d.recent[3].text("template_name"), "Certificat de résidence");
}

TEST_F(DashboardStoreTest, OnlyTheEightNewestDocumentsAreListed) {
  for (int i = 0; i < 10; ++i) document("2025-01-01", "DELIVRE");
  const DashboardData d = DashboardStore::load();
  ASSERT_EQ(d.recent.size(), 8u);
  EXPECT_EQ(d.recent[0].text("document_number"), "FKT/2026/00010");
  EXPECT_EQ(d.recent[7].text("document_number"), "FKT/2026/00003");
}

TEST_F(DashboardStoreTest, AnyFailedReadFailsTheWholeLoad) {
  resident("1990-01-01");
  // Breaks just one of the tables behind the figures, to show that the load throws instead of
  // returning the remaining figures with a zero.
  db.execute_sql("DROP TABLE aid_beneficiaries");
  try {
    DashboardStore::load();
    FAIL() << "the load should fail";
  } catch (const CoreError& e) {
    EXPECT_EQ(e.text(), "Requête SQLite invalide : no such table: aid_beneficiaries");
  }
}

}  // namespace
}  // namespace korindala::dashboard
