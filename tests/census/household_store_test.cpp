/*
 * Checks how households are created, edited, listed, searched and archived, against a real
 * database. Form values go into save, which answers with an error or with the new id and code; the
 * tests then read the row and the last journal entry by SQL. The list side works on what load()
 * last read, so a test loads after it writes and before it looks up a row. Ids and codes follow
 * from the rows already present, which is why the tests control what they insert first.
 */
#include <gtest/gtest.h>

#include "census/household_store.h"
#include "census_fixture.h"
#include "foundation/search_text.h"

namespace korindala::census {
namespace {

using testing::CensusTest;

class HouseholdStoreTest : public CensusTest {
 protected:
  // The defaults fill everything else, so an address is all that a new household needs to be
  // accepted.
  FormValues with_address(const QString& address) {
    FormValues v = HouseholdStore::defaults();
    v["address"] = address;
    return v;
  }
  HouseholdStore store;
};

struct CodeCase {
  qint64 highest_id;  // 0: empty table
  const char* now;
  const char* code;
};

// Joins the household fixture to GoogleTest's parameters, so each code case runs as a test of its
// own with its own setup.
class HouseholdCodeTest : public HouseholdStoreTest, public ::testing::WithParamInterface<CodeCase> {};

// The number is one more than the highest id (archived rows included), padded to four digits
// and never cut; the year is that of the creation.
TEST_P(HouseholdCodeTest, CodeFromYearAndNextId) {
  const CodeCase& c = GetParam();
  // The row is archived and its code carries no number, so the next number can come only from its
  // id. With 0 nothing is inserted and the first code ends in 0001.
  if (c.highest_id > 0)
    data_->household({{"id", c.highest_id}, {"code", "MEN-2026-OLD"}, {"address", "x"}, {"active", 0}});
  fix_now(c.now);
  // An id of 0 asks for a creation, any other id for an edit; the last argument is the user
  // written to the journal.
  const SaveResult r = store.save(with_address("Lot 1"), 0, 1);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  EXPECT_EQ(r.code, c.code);
  EXPECT_EQ(one("SELECT code FROM households WHERE id=?", {r.id}).text("code"), c.code);
}

// The second case outgrows four digits: 9999 gives 10000. In the third the year changes but the
// count goes on: after id 152 comes 0153, not 0001.
INSTANTIATE_TEST_SUITE_P(Codes, HouseholdCodeTest,
                         ::testing::Values(CodeCase{0, "2026-03-05T10:00:00Z", "MEN-2026-0001"},
                                           CodeCase{9999, "2026-03-05T10:00:00Z", "MEN-2026-10000"},
                                           CodeCase{152, "2027-01-10T10:00:00Z", "MEN-2027-0153"}));

TEST_F(HouseholdStoreTest, AddressOfSpacesRefusedLeadingSpaceKept) {
  const SaveResult refused = store.save(with_address("   "), 0, 1);
  EXPECT_EQ(refused.error, "L'adresse du ménage est obligatoire.");
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM households"), 0);

  // Spaces are ignored only when deciding whether the address is empty; the text is stored as it
  // was typed.
  const SaveResult saved = store.save(with_address(" Lot 3 Mahazo"), 0, 1);
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(one("SELECT address FROM households WHERE id=?", {saved.id}).text("address"), " Lot 3 Mahazo");
}

// Every one of the 25 columns is written, empty fields as '' (not NULL), defaults included.
TEST_F(HouseholdStoreTest, CreationWritesEveryColumnAndAuditsWithCode) {
  FormValues v = with_address("Lot 9");
  v["rooms_count"] = "3";
  // The area is free text, so its comma and unit must survive, while the number of rooms is read
  // back as an integer.
  v["land_area"] = "1,5 ha";
  // clerk() adds a second user and keeps its id in clerk_, so the journal check below cannot be
  // met by user 1.
  const SaveResult r = store.save(v, 0, clerk());
  ASSERT_TRUE(r.ok());
  const foundation::Row h = one("SELECT * FROM households WHERE id=?", {r.id});
  EXPECT_EQ(h.text("registration_date"), foundation::today_iso());
  EXPECT_EQ(h.text("housing_type"), "Maison individuelle");
  EXPECT_EQ(h.text("tenure_status"), "Propriétaire");
  EXPECT_EQ(h.text("electricity"), "Non");
  EXPECT_EQ(h.integer("rooms_count"), 3);
  EXPECT_EQ(h.text("land_area"), "1,5 ha");
  EXPECT_EQ(h.integer("active"), 1);
  // Both checks are needed: the first rules out NULL, the second requires the stored text to be
  // empty.
  EXPECT_FALSE(h.is_null("gps_lat"));
  EXPECT_TRUE(h.blank("gps_lat"));

  const foundation::Row a = last_audit();
  EXPECT_EQ(a.text("action"), "CREATION");
  EXPECT_EQ(a.text("entity"), "MENAGE");
  EXPECT_EQ(a.text("entity_id"), r.code);
  EXPECT_EQ(a.text("details"), "Lot 9");
  EXPECT_EQ(a.integer("user_id"), clerk_);
}

TEST_F(HouseholdStoreTest, EditKeepsCodeAndAuditsWithId) {
  const SaveResult created = store.save(with_address("Lot 1"), 0, 1);
  // index_of and row look in the loaded list, so the new household must be loaded before its form
  // can be filled.
  store.load();
  FormValues v = HouseholdStore::form_values(store.row(store.index_of(created.id)));
  v["address"] = "Lot 1 bis";
  v["vulnerable"] = "Oui";
  ASSERT_TRUE(store.save(v, created.id, 1).ok());
  const foundation::Row h = one("SELECT * FROM households WHERE id=?", {created.id});
  EXPECT_EQ(h.text("code"), created.code);
  EXPECT_EQ(h.text("address"), "Lot 1 bis");
  EXPECT_EQ(h.text("vulnerable"), "Oui");
  const foundation::Row a = last_audit();
  EXPECT_EQ(a.text("action"), "MODIFICATION");
  // An edit is journalled under the household's id, whereas a creation is journalled under its
  // code.
  EXPECT_EQ(a.text("entity_id"), QString::number(created.id));
}

// The new household's id is the insert's own: a code rewritten by a trigger (a read-back by
// code would find nothing) still gives the id, so a second click never creates a second one.
TEST_F(HouseholdStoreTest, CreationAnswersItsIdWithoutReadingItBack) {
  db_.execute_sql("CREATE TRIGGER recode AFTER INSERT ON households BEGIN "
                  "UPDATE households SET code = 'X' || NEW.id WHERE id = NEW.id; END");
  const SaveResult r = store.save(with_address("Lot 4"), 0, 1);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  EXPECT_EQ(one("SELECT address FROM households WHERE id=?", {r.id}).text("address"), "Lot 4");
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM households"), 1);
}

TEST_F(HouseholdStoreTest, FailureTextComesBackAndNothingIsWritten) {
  // A code already taken (the next id's code exists) fails on the unique constraint.
  fix_now("2026-03-05T10:00:00Z");
  // This row takes id 1 in the empty table, so the next creation works out number 2 and the code
  // MEN-2026-0002, which is already taken.
  data_->household({{"code", "MEN-2026-0002"}, {"address", "x"}});
  const SaveResult r = store.save(with_address("Lot 2"), 0, 1);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.error.contains("UNIQUE")) << r.error.toStdString();
  // The one household left is the row inserted above.
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM households"), 1);
}

// Members and head over ACTIF residents only; two heads give the one sorting last.
TEST_F(HouseholdStoreTest, ListCountsActiveMembersAndNamesHead) {
  const testing::SmallCensus s = small();
  store.load();
  struct Expect {
    qint64 id;
    int members;
    const char* head;
  };
  // The empty household must still be listed, with 0 members and an empty head name, not dropped
  // for having no residents.
  for (const Expect& e : {Expect{s.main_household, 4, "RAKOTOMALALA Jean Claude"},
                          Expect{s.vulnerable_household, 2, "RAZAFINDRABE Marthe"},
                          Expect{s.two_heads_household, 2, "RABE Naina"},
                          Expect{s.empty_household, 0, ""}}) {
    const int i = store.index_of(e.id);
    // index_of gives -1 for a household that is not listed, so this must hold before the row is
    // read.
    ASSERT_GE(i, 0);
    EXPECT_EQ(store.row(i).integer("member_count"), e.members) << e.id;
    EXPECT_EQ(store.row(i).text("head_name"), e.head) << e.id;
  }
  EXPECT_EQ(store.index_of(s.archived_household), -1);
  EXPECT_EQ(store.row(0).integer("id"), s.elder_household);  // newest first

  // The detail lists both heads first, and neither departed nor deceased members.
  const foundation::Rows heads = HouseholdStore::members(s.two_heads_household);
  ASSERT_EQ(heads.size(), 2u);
  // ANDRIAMASY comes first among the members, while the list names RABE Naina as head of the same
  // household: the two views settle a double head differently.
  EXPECT_EQ(heads[0].text("last_name"), "ANDRIAMASY");
  const foundation::Rows main = HouseholdStore::members(s.main_household);
  ASSERT_EQ(main.size(), 4u);
  EXPECT_EQ(main[0].integer("id"), s.head);
  for (const foundation::Row m : main) EXPECT_NE(m.integer("id"), s.departed);
  EXPECT_EQ(HouseholdStore::members(s.vulnerable_household).size(), 2u);
  // The photo is not among the columns read for the member list.
  EXPECT_FALSE(main.first().has("photo"));
}

TEST_F(HouseholdStoreTest, SearchOverFixedFieldsIsAccentBlind) {
  // No code is given, so the sample data supplies one; the search for men-2026-0001 below must
  // find only this household.
  data_->household({{"sector", "Tsaralalàna"}, {"address", "Lot 5"}, {"locality", "Centre"}});
  data_->household({{"sector", "Ambohitsoa Nord"}, {"address", "Lot 6"}});
  data_->household({{"sector", "AMBOHITSOA SUD"}, {"address", "Lot 7"}});
  store.load();
  // The typed text goes through search_needle first, because matches() is given a prepared query
  // and not raw input.
  const auto count = [this](const QString& typed) {
    const QString query = foundation::search_needle(typed);
    int n = 0;
    for (int i = 0; i < store.size(); ++i) n += store.matches(i, query) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count("ambo"), 2);            // sector prefix, whatever the stored case
  EXPECT_EQ(count("tsaralalana"), 1);     // no accent typed, one stored
  EXPECT_EQ(count("TSARALALÀ"), 1);
  EXPECT_EQ(count("men-2026-0001"), 1);   // code
  EXPECT_EQ(count("centre"), 1);          // locality
  // An empty search keeps every household.
  EXPECT_EQ(count(""), 3);
  // The second household has a sector ending in "Nord" and an address starting with "Lot". Fields
  // joined by a space would match here, so each must be searched on its own.
  EXPECT_EQ(count("nord lot"), 0);        // never across two fields
}

TEST_F(HouseholdStoreTest, ArchiveHidesHouseholdKeepsResidentsAndAudits) {
  const testing::SmallCensus s = small();
  store.load();
  const int i = store.index_of(s.main_household);
  // The code is copied before archiving, as the household can no longer be found in the list after
  // the reload.
  const QString code = store.row(i).text("code");
  store.archive(store.row(i), 1);
  store.load();
  EXPECT_EQ(store.index_of(s.main_household), -1);
  // The head stays ACTIF and linked to the archived household: archiving touches the household and
  // not its residents.
  const foundation::Row head = one("SELECT status, household_id FROM residents WHERE id=?", {s.head});
  EXPECT_EQ(head.text("status"), "ACTIF");
  EXPECT_EQ(head.integer("household_id"), s.main_household);
  const foundation::Row a = last_audit();
  EXPECT_EQ(a.text("action"), "ARCHIVAGE");
  EXPECT_EQ(a.text("entity_id"), QString::number(s.main_household));
  // The journal names the household twice: by id in entity_id and by code in the details.
  EXPECT_EQ(a.text("details"), code);
  EXPECT_EQ(HouseholdStore::archive_question(code),
            "Archiver le ménage " + code + " ? Les habitants resteront dans l'historique.");
}

}  // namespace
}  // namespace korindala::census
