/*
 * Records movements of residents through MovementStore and checks the result with direct SQL. One
 * save writes the movement, sets the resident's status and adds an audit entry, and these succeed
 * or fail together. The usual path is load, choose_resident on a set of form values, then save;
 * the store has to be loaded again before a new movement is looked up by index. The last tests
 * compare the order and joins that the store makes in memory with the equivalent statements.
 */
#include <gtest/gtest.h>

#include "census/movement_store.h"
#include "census_fixture.h"
#include "dashboard/dashboard_store.h"

namespace korindala::census {
namespace {

using testing::CensusTest;

// The helpers share one store, and movement() reloads it, so row indexes taken before a call to
// movement() may no longer point at the same rows.
class MovementStoreTest : public CensusTest {
 protected:
  // Loads first so that residents added by the test are known to the store. choose_resident then
  // fills in the household along with the resident, which is why no household is passed here.
  FormValues movement(qint64 resident, const QString& type, const QString& date = "2026-03-10") {
    store.load();
    FormValues v = store.choose_resident(store.defaults(), QString::number(resident));
    v["movement_type"] = type;
    v["movement_date"] = date;
    return v;
  }
  // An id of 0 creates a movement; any other id edits that one. Only for saves that must succeed:
  // a test that expects a refusal calls store.save itself and reads the error.
  qint64 save(const FormValues& v, qint64 id = 0) {
    const SaveResult r = store.save(v, id, clerk_);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return r.id;
  }
  // Reads the table and not the store, so it shows what was really written.
  QString status(qint64 resident) const {
    return one("SELECT status FROM residents WHERE id=?", {resident}).text("status");
  }
  qint64 count(const QString& sql, const foundation::Params& params = {}) const {
    return db_.query_total(sql, params);
  }
  MovementStore store;
};

// A movement copies the household the resident has at that moment and leaves the resident's own
// household as it was, even for a departure or an internal transfer. The audit entry names the
// acting user, the movement's id and its type code.
TEST_F(MovementStoreTest, EachTypeSetsItsStatusAndOnlyThat) {
  const testing::SmallCensus s = small();
  clerk();
  struct Case {
    qint64 resident;
    const char* type;
    const char* status_after;
  };
  const Case cases[] = {
      {s.adult, "DEPART", "PARTI"},       {s.head, "DECES", "DECEDE"},          {s.departed, "ARRIVEE", "ACTIF"},
      {s.deceased, "RETOUR", "ACTIF"},    {s.minor, "NAISSANCE", "ACTIF"},      {s.sixty, "TRANSFERT_INTERNE", "ACTIF"},
      {s.elder, "AUTRE", "ACTIF"},        {s.first_head, "ARRIVEE", "ACTIF"},  // already active: accepted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " of resident " + std::to_string(c.resident));
    // Taken before the save, to be compared with both the resident and the new movement
    // afterwards.
    const QString household_before = one("SELECT household_id FROM residents WHERE id=?", {c.resident}).text("household_id");
    const qint64 id = save(movement(c.resident, c.type));
    EXPECT_EQ(status(c.resident), c.status_after);
    EXPECT_EQ(one("SELECT household_id FROM residents WHERE id=?", {c.resident}).text("household_id"), household_before);
    const foundation::Row saved = one("SELECT * FROM movements WHERE id=?", {id});
    EXPECT_EQ(saved.text("movement_type"), c.type);
    EXPECT_EQ(saved.text("household_id"), household_before);
    const foundation::Row audit = last_audit();
    EXPECT_EQ(audit.text("action"), "CREATION");
    EXPECT_EQ(audit.text("entity"), "MOUVEMENT");
    EXPECT_EQ(audit.text("entity_id"), QString::number(id));
    EXPECT_EQ(audit.text("details"), c.type);
    EXPECT_EQ(audit.integer("user_id"), clerk_);
  }
}

// A death takes one person out of the population figure, but the resident is still offered in the
// choice, as a later movement can concern them: the table above records a RETOUR for someone
// deceased.
TEST_F(MovementStoreTest, DeathLeavesTheCountsAndTheResidentStaysSelectable) {
  const testing::SmallCensus s = small();
  // Compared as a difference, so the test does not depend on how many residents the small census
  // holds.
  const qint64 before = dashboard::DashboardStore::load().count(dashboard::Figure::Population);
  save(movement(s.head, "DECES"));
  EXPECT_EQ(dashboard::DashboardStore::load().count(dashboard::Figure::Population), before - 1);
  store.load();
  bool offered = false;
  for (const auto& [id, label] : store.resident_options()) offered = offered || id == QString::number(s.head);
  EXPECT_TRUE(offered);
}

// Editing a movement to name another resident applies the type to the new one and leaves the
// former one's status alone. The row is updated in place, so its id stays and no second movement
// appears.
TEST_F(MovementStoreTest, EditedMovementFollowsTheNewResidentOnly) {
  const testing::SmallCensus s = small();
  const qint64 id = save(movement(s.adult, "DEPART"));
  // The first save left this resident PARTI. Setting ACTIF again makes a wrong write visible: if
  // the edit touched the former resident, the status would be PARTI at the end.
  db_.execute_sql("UPDATE residents SET status='ACTIF' WHERE id=?", {s.adult});
  store.load();
  FormValues v = store.form_values(store.row(store.index_of(id)));
  EXPECT_EQ(v["resident_id"], QString::number(s.adult));
  v = store.choose_resident(v, QString::number(s.first_head));
  EXPECT_EQ(v["household_id"], QString::number(s.two_heads_household));
  EXPECT_EQ(save(v, id), id);
  const foundation::Row saved = one("SELECT * FROM movements WHERE id=?", {id});
  EXPECT_EQ(saved.integer("resident_id"), s.first_head);
  EXPECT_EQ(saved.integer("household_id"), s.two_heads_household);
  EXPECT_EQ(status(s.first_head), "PARTI");
  EXPECT_EQ(status(s.adult), "ACTIF");
  EXPECT_EQ(count("SELECT COUNT(*) AS total FROM movements"), 1);
  EXPECT_EQ(last_audit().text("action"), "MODIFICATION");
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(id));
}

// Removing a movement takes away the record but does not undo its effect: the status set by the
// departure stays PARTI. The audit entry still tells the type after the row itself is gone.
TEST_F(MovementStoreTest, DeletingADepartureKeepsTheResidentAway) {
  const testing::SmallCensus s = small();
  const qint64 id = save(movement(s.adult, "DEPART"));
  store.load();
  store.remove(store.row(store.index_of(id)), 1);
  EXPECT_EQ(count("SELECT COUNT(*) AS total FROM movements"), 0);
  EXPECT_EQ(status(s.adult), "PARTI");
  const foundation::Row audit = last_audit();
  EXPECT_EQ(audit.text("action"), "SUPPRESSION");
  EXPECT_EQ(audit.text("entity_id"), QString::number(id));
  EXPECT_EQ(audit.text("details"), "DEPART");
}

TEST_F(MovementStoreTest, ResidentWithoutHousehold) {
  const qint64 alone = data_->resident({{"last_name", "AAA"}, {"first_names", "Seul"}, {"status", "PARTI"}});
  data_->resident({{"last_name", "BBB"}, {"household_id", data_->household()}});
  store.load();
  // A new movement names nobody until the clerk chooses.
  const FormValues defaults = store.defaults();
  EXPECT_EQ(defaults["resident_id"], "");
  EXPECT_EQ(defaults["household_id"], "");
  EXPECT_EQ(defaults["movement_type"], "ARRIVEE");
  EXPECT_EQ(defaults["movement_date"], foundation::today_iso());
  const auto options = store.resident_options();
  // The prompt plus the two residents. A label is made of name, code and household code; a missing
  // first name leaves no stray space, and a missing household is said in words.
  ASSERT_EQ(options.size(), 3u);
  EXPECT_EQ(options[0].second, "Choisir un habitant…");
  EXPECT_EQ(options[1].second, "AAA Seul — POP-000001 — sans ménage");
  EXPECT_EQ(options[2].second, "BBB — POP-000002 — MEN-2026-0001");

  // Every resident of any status is offered; one without household moves without one.
  const qint64 id = save(store.choose_resident(defaults, QString::number(alone)));
  // Stored as NULL, not as an empty text or 0; the list then shows the missing household code as
  // an empty text.
  EXPECT_TRUE(one("SELECT household_id FROM movements WHERE id=?", {id}).is_null("household_id"));
  store.load();
  EXPECT_EQ(store.row(0).text("household_code"), "");
  EXPECT_EQ(store.row(0).text("resident_name"), "AAA Seul");
}

// Both refusals come before anything is written. 30 February has the right form but is no real
// date, so the check must go beyond the pattern.
TEST_F(MovementStoreTest, NoResidentNoSave) {
  small();
  store.load();
  FormValues v = store.defaults();
  EXPECT_EQ(store.save(v, 0, 1).error, "Sélectionnez un habitant.");
  v = store.choose_resident(store.defaults(), store.resident(0).text("id"));
  v["movement_date"] = "2026-02-30";
  EXPECT_EQ(store.save(v, 0, 1).error, "Date : date invalide (JJ/MM/AAAA).");
  EXPECT_EQ(count("SELECT COUNT(*) AS total FROM movements"), 0);
}

// The movement and the status change stand or fall together: a failed status change leaves
// no movement behind, and saving again once it works makes exactly one.
TEST_F(MovementStoreTest, MovementAndStatusAreAllOrNothing) {
  const testing::SmallCensus s = small();
  // Counted beforehand because the audit entry belongs to the same transaction and must vanish
  // with it.
  const qint64 audits = count("SELECT COUNT(*) AS total FROM audit_logs");
  // Makes any update of a resident's status fail inside the database, which is how a save can
  // break partway through.
  db_.execute_sql("CREATE TRIGGER no_status BEFORE UPDATE OF status ON residents "
                  "BEGIN SELECT RAISE(ABORT, 'statut refusé'); END");
  const FormValues v = movement(s.head, "DECES");
  const SaveResult failed = store.save(v, 0, 1);
  EXPECT_EQ(failed.error, "Transaction SQLite annulée : statut refusé");
  EXPECT_EQ(count("SELECT COUNT(*) AS total FROM movements"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) AS total FROM audit_logs"), audits);
  EXPECT_EQ(status(s.head), "ACTIF");

  db_.execute_sql("DROP TRIGGER no_status");
  // Uses the same form values again, so a failed save must not have used up or altered anything
  // needed for the next try.
  EXPECT_GT(save(v), 0);
  EXPECT_EQ(count("SELECT COUNT(*) AS total FROM movements"), 1);
  EXPECT_EQ(status(s.head), "DECEDE");

  // An edit whose status change fails keeps the movement as it was.
  db_.execute_sql("CREATE TRIGGER no_status BEFORE UPDATE OF status ON residents "
                  "BEGIN SELECT RAISE(ABORT, 'statut refusé'); END");
  // Needed to have the movement just saved as row 0.
  store.load();
  FormValues edit = store.form_values(store.row(0));
  edit["movement_type"] = "RETOUR";
  edit["reason"] = "Erreur de saisie";
  EXPECT_FALSE(store.save(edit, store.row(0).integer("id"), 1).ok());
  EXPECT_EQ(one("SELECT movement_type, reason FROM movements").text("movement_type"), "DECES");
  EXPECT_EQ(one("SELECT movement_type, reason FROM movements").text("reason"), "");
}

// Newest date first, and on equal dates the highest id first: the movement of 5 March leads, then
// the second of 1 March, then the first.
TEST_F(MovementStoreTest, ListOrderAndSearch) {
  const testing::SmallCensus s = small();
  FormValues a = movement(s.head, "TRANSFERT_INTERNE", "2026-03-01");
  // The trailing space is stored as typed; the searches for "ivato" and "ivato " below depend on
  // it.
  a["destination"] = "Lot 3 Ivato ";
  const qint64 first = save(a);
  const qint64 second = save(movement(s.minor, "AUTRE", "2026-03-01"));
  const qint64 newest = save(movement(s.sixty, "NAISSANCE", "2026-03-05"));
  store.load();
  ASSERT_EQ(store.size(), 3);
  EXPECT_EQ(store.row(0).integer("id"), newest);
  EXPECT_EQ(store.row(1).integer("id"), second);
  EXPECT_EQ(store.row(2).integer("id"), first);
  EXPECT_EQ(store.row(2).text("household_code"), "MEN-2026-0001");
  EXPECT_EQ(store.row(2).text("resident_code"), "POP-000001");

  // The query is prepared once and then tested against each row, and the number of matching rows
  // is returned.
  const auto shown = [this](const QString& query) {
    const QString q = MovementStore::prepare_query(query);
    int n = 0;
    for (int i = 0; i < store.size(); ++i) n += store.matches(i, q) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(""), 3);
  EXPECT_EQ(shown("rakotomalala"), 2);
  EXPECT_EQ(shown("POP-000001"), 1);
  EXPECT_EQ(shown("naissance"), 1);
  EXPECT_EQ(shown("transfert interne"), 1);  // TRANSFERT_INTERNE, by the word shown for it
  EXPECT_EQ(shown("ivato"), 1);
  EXPECT_EQ(shown("ivato "), 1);   // the destination ends with a space
  EXPECT_EQ(shown("autre "), 0);   // not trimmed
  // The query must occur as a whole: most of it is in the destination, but the final x is not.
  EXPECT_EQ(shown("lot 3 ivato x"), 0);
}

// The list and the choice are joined and ordered in memory; they must read as the plain
// statements would.
TEST_F(MovementStoreTest, ListAndChoiceReadAsTheirStatements) {
  small();
  // Names that could sort differently in memory than in SQL: leading spaces with an accented
  // capital, the same name twice, and the same letters in another case.
  data_->resident({{"last_name", "  ÉLISE"}, {"first_names", "Zo  "}});
  data_->resident({{"last_name", "RABE"}, {"first_names", "Naina"}});  // the same name as another one
  data_->resident({{"last_name", "Rabe"}, {"first_names", ""}});
  int n = 0;
  for (const foundation::Row r : query("SELECT id, household_id FROM residents")) {
    // The days go round 01, 02, 03, so many movements share a date and the id has to settle their
    // order. A resident without household passes a null on to the movement.
    data_->insert("movements", {{"resident_id", r.integer("id")}, {"household_id", r.is_null("household_id") ? QVariant() : QVariant(r.integer("household_id"))},
                                {"movement_type", "AUTRE"}, {"movement_date", QStringLiteral("2026-03-%1").arg(1 + n++ % 3, 2, 10, QLatin1Char('0'))}});
  }
  // Three awkward rows: one without a resident, one without a date, which SQLite puts last in a
  // descending order, and one with a time, which as text falls between 2 and 3 March.
  data_->insert("movements", {{"resident_id", QVariant()}, {"movement_type", "DEPART"}, {"movement_date", "2026-03-02"}});
  data_->insert("movements", {{"resident_id", 1}, {"household_id", 4}, {"movement_type", "AUTRE"}, {"movement_date", QVariant()}});
  data_->insert("movements", {{"resident_id", 2}, {"movement_type", "AUTRE"}, {"movement_date", "2026-03-02 10:00"}});

  store.load();
  // Left joins keep movements that lack a resident or household. Joining text with NULL gives NULL
  // in SQL, so the resident name is null there and not a blank.
  const foundation::Rows list = query(
      "SELECT m.*,trim(r.last_name||' '||r.first_names) resident_name,r.code resident_code,h.code household_code "
      "FROM movements m LEFT JOIN residents r ON r.id=m.resident_id LEFT JOIN households h ON h.id=m.household_id "
      "ORDER BY m.movement_date DESC,m.id DESC");
  ASSERT_EQ(store.size(), int(list.size()));
  for (int i = 0; i < store.size(); ++i) {
    for (const char* column : {"id", "resident_id", "household_id", "resident_name", "resident_code", "household_code"}) {
      EXPECT_EQ(store.row(i).text(column), list[std::size_t(i)].text(column)) << i << " " << column;
      // text() alone would not tell a null from an empty text, so both are compared.
      EXPECT_EQ(store.row(i).is_null(column), list[std::size_t(i)].is_null(column)) << i << " " << column;
    }
  }
  // Residents with equal names are ordered by id, which makes the expected order unique.
  const foundation::Rows choice = query(
      "SELECT r.id,r.household_id,r.code,r.last_name,r.first_names,h.code household_code FROM residents r "
      "LEFT JOIN households h ON h.id=r.household_id ORDER BY r.last_name,r.first_names,r.id");
  ASSERT_EQ(store.resident_count(), int(choice.size()));
  for (int i = 0; i < store.resident_count(); ++i)
    EXPECT_EQ(store.resident(i).integer("id"), choice[std::size_t(i)].integer("id")) << i;
}

}  // namespace
}  // namespace korindala::census
