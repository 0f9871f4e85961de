/*
 * Runs the campaign store against a fresh database: the households and residents counted in a
 * campaign's period, the closing of a campaign, and the saving of its form with the audit rows.
 * SetUp fixes the clock to 20 March 2026, and the dates expected for today follow from it. Saving
 * and closing are static calls that write to the database, while rows and counters are read from
 * what load() last fetched, so a test loads again after the writes it wants to see.
 */
#include <gtest/gtest.h>

#include "census/campaign_store.h"
#include "census_fixture.h"

namespace korindala::census {
namespace {

using testing::CensusTest;

class CampaignStoreTest : public CensusTest {
 protected:
  void SetUp() override {
    CensusTest::SetUp();
    fix_now("2026-03-20T18:00:00Z");
  }
  // Id 0 makes save() create a campaign. EXPECT is used because ASSERT cannot stand in a function
  // that returns a value.
  qint64 campaign(const QString& name, const QString& start, const QString& end = "") {
    FormValues v = CampaignStore::defaults();
    v["name"] = name;
    v["start_date"] = start;
    v["end_date"] = end;
    const SaveResult r = CampaignStore::save(v, 0, 1);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return r.id;
  }
  void household_registered(const QString& day, int active = 1) {
    data_->household({{"registration_date", day}, {"active", active}});
  }
  void resident_recorded(const QString& stamp, const QString& status = "ACTIF") {
    data_->resident({{"last_name", "RABE"}, {"created_at", stamp}, {"status", status}, {"birth_date", "1950-01-01"}});
  }
  // households_added and residents_added of campaign `id`.
  std::pair<qint64, qint64> counters(qint64 id) {
    // Loads afresh, so that campaigns saved since the last load are found.
    store.load();
    const int i = store.index_of(id);
    EXPECT_GE(i, 0);
    return {store.households_added(i), store.residents_added(i)};
  }
  CampaignStore store;
};

TEST_F(CampaignStoreTest, CountersOverTheirPeriods) {
  household_registered("2026-02-28");
  household_registered("2026-03-01");
  household_registered("2026-03-10", 0);  // archived, still counted
  household_registered("2026-03-20");
  household_registered("2026-03-21");
  household_registered("");
  // One second before the period that starts on 1 March; the next resident is stamped on its very
  // first second.
  resident_recorded("2026-02-28 23:59:59");
  resident_recorded("2026-03-01 00:00:00", "DECEDE");
  resident_recorded("2026-03-12 08:30:00", "PARTI");
  resident_recorded("2026-03-20 17:59:00");

  const qint64 open = campaign("Recensement de mars", "2026-03-01");
  const qint64 closed = campaign("Première quinzaine", "2026-03-01", "2026-03-15");
  const qint64 overlapping = campaign("Contrôle", "2026-03-10", "2026-03-25");
  const qint64 reversed = campaign("Dates inversées", "2026-03-15", "2026-03-01");
  const qint64 undated = campaign("Sans date", "");

  // With no end the period runs to today: households of 1, 10 and 20 March give 3, while 28
  // February, 21 March and the undated one stay out. Residents of 1, 12 and 20 March give 3,
  // whatever their status.
  EXPECT_EQ(counters(open), std::make_pair(qint64(3), qint64(3)));
  // From 1 to 15 March: households of the 1st and 10th, residents of the 1st and 12th.
  EXPECT_EQ(counters(closed), std::make_pair(qint64(2), qint64(2)));
  // A given end may lie after today: up to 25 March the household of the 21st counts too, with
  // those of the 10th and 20th. Residents are those of the 12th and 20th.
  EXPECT_EQ(counters(overlapping), std::make_pair(qint64(3), qint64(2)));
  // No day lies both after the 15th and before the 1st, so a reversed period counts nothing rather
  // than being swapped.
  EXPECT_EQ(counters(reversed), std::make_pair(qint64(0), qint64(0)));
  EXPECT_EQ(counters(undated), std::make_pair(qint64(0), qint64(0)));

  // Newest campaign first.
  EXPECT_EQ(store.row(0).integer("id"), undated);
  EXPECT_EQ(store.row(store.size() - 1).integer("id"), open);
}

TEST_F(CampaignStoreTest, ClosingEndsTodayUnlessAnEndIsGiven) {
  const qint64 open = campaign("Recensement de mars", "2026-03-01");
  const qint64 dated = campaign("Avec fin", "2026-01-01", "2026-02-15");
  store.load();
  // clerk() creates the user and keeps the id in clerk_, which the audit check below compares.
  CampaignStore::close(store.row(store.index_of(open)), clerk());
  CampaignStore::close(store.row(store.index_of(dated)), 1);
  store.load();
  const foundation::Row closed = store.row(store.index_of(open));
  EXPECT_EQ(closed.text("status"), "CLOTUREE");
  EXPECT_EQ(closed.text("end_date"), "2026-03-20");
  EXPECT_TRUE(store.is_closed(store.index_of(open)));
  EXPECT_EQ(store.row(store.index_of(dated)).text("end_date"), "2026-02-15");

  // Both closings left a CLOTURE row; the lowest id is that of the first one, made by the clerk.
  const foundation::Row audit = one("SELECT * FROM audit_logs WHERE action='CLOTURE' ORDER BY id LIMIT 1");
  EXPECT_EQ(audit.text("entity"), "CAMPAGNE_RECENSEMENT");
  EXPECT_EQ(audit.text("entity_id"), QString::number(open));
  EXPECT_EQ(audit.text("details"), "Recensement de mars");
  EXPECT_EQ(audit.integer("user_id"), clerk_);
  EXPECT_EQ(CampaignStore::close_question("Recensement de mars"), "Clôturer la campagne « Recensement de mars » ?");

  // A closed campaign may be set back to EN_COURS in the form.
  FormValues v = CampaignStore::form_values(closed);
  v["status"] = "EN_COURS";
  ASSERT_TRUE(CampaignStore::save(v, open, 1).ok());
  EXPECT_EQ(one("SELECT status FROM census_campaigns WHERE id=?", {open}).text("status"), "EN_COURS");
}

TEST_F(CampaignStoreTest, FormSaveAndItsAuditRows) {
  const FormValues defaults = CampaignStore::defaults();
  EXPECT_EQ(defaults["name"], "Recensement local 2026");
  EXPECT_EQ(defaults["start_date"], "2026-03-20");
  EXPECT_EQ(defaults["end_date"], "");
  EXPECT_EQ(defaults["status"], "EN_PREPARATION");
  EXPECT_EQ(defaults["objective"], "Mise à jour du registre des ménages et de la population");

  FormValues blank = defaults;
  blank["name"] = "   ";
  EXPECT_EQ(CampaignStore::save(blank, 0, 1).error, "Le nom de la campagne est obligatoire.");
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM census_campaigns"), 0);

  FormValues v = defaults;
  // The blank check ignores surrounding spaces, but the name is kept as typed: the audit details
  // below show the leading, double and trailing spaces unchanged.
  v["name"] = " Recensement  local ";
  v["enumerator"] = "RAVELO Soa";
  const SaveResult created = CampaignStore::save(v, 0, 1);
  ASSERT_TRUE(created.ok());
  EXPECT_EQ(last_audit().text("action"), "CREATION");
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(created.id));
  EXPECT_EQ(last_audit().text("details"), " Recensement  local ");
  const foundation::Row row = one("SELECT * FROM census_campaigns WHERE id=?", {created.id});
  EXPECT_EQ(row.text("enumerator"), "RAVELO Soa");
  EXPECT_EQ(row.type("end_date"), core::ValueType::Text);  // '' rather than NULL

  // An objective emptied in an edit stays empty; the default text is not put back.
  v["objective"] = "";
  ASSERT_TRUE(CampaignStore::save(v, created.id, 1).ok());
  EXPECT_EQ(last_audit().text("action"), "MODIFICATION");
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(created.id));
  EXPECT_EQ(one("SELECT objective FROM census_campaigns WHERE id=?", {created.id}).text("objective"), "");
}

}  // namespace
}  // namespace korindala::census
