/*
 * Checks the store behind the residents list against a real database: loading and ordering,
 * filters, form defaults, validation, saving, photos and departures. The usual path is load(),
 * then a form built by defaults() or form_values(), then save(), whose result carries either an
 * error text or the new id and code. Rows and indexes come from the last load(), so a test loads
 * again before it looks up a resident it has just created. Writes are checked by querying the
 * tables and the audit log directly, not through the store.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "census/resident_store.h"
#include "census_fixture.h"

namespace korindala::census {
namespace {

using testing::CensusTest;

class ResidentStoreTest : public CensusTest {
 protected:
  // Builds a new resident's form from the defaults, loading first so that they reflect what the
  // database holds now.
  FormValues named(const QString& household, const QString& last, const QString& first = "Soa") {
    store.load();
    FormValues v = store.defaults();
    v["household_id"] = household;
    v["last_name"] = last;
    v["first_names"] = first;
    return v;
  }
  // Applies the filter to the loaded rows one by one, so the count covers all statuses unless the
  // filter names one.
  int visible(const ResidentFilter& f) const {
    int n = 0;
    for (int i = 0; i < store.size(); ++i) n += store.matches(i, f) ? 1 : 0;
    return n;
  }
  ResidentStore store;
};

TEST_F(ResidentStoreTest, CodesNeverCut) {
  const qint64 h = data_->household({{"address", "Lot 1"}});
  // An id of 0 means a new resident; an existing id means an edit.
  const SaveResult first = store.save(named(QString::number(h), "RABE"), 0, 1);
  ASSERT_TRUE(first.ok()) << first.error.toStdString();
  EXPECT_EQ(first.code, "POP-000001");
  // The code is built from the row id, padded to six digits: id 1 gives POP-000001. Taking id
  // 999999 makes the next one 1000000, whose seven digits must come out whole.
  data_->resident({{"id", 999999}, {"code", "POP-OLD"}, {"household_id", h}});
  const SaveResult millionth = store.save(named(QString::number(h), "RAKOTO"), 0, 1);
  ASSERT_TRUE(millionth.ok());
  EXPECT_EQ(millionth.code, "POP-1000000");
}

// The list never carries photos, only whether there is one.
TEST_F(ResidentStoreTest, ListWithoutPhotosActiveFirstNewestFirst) {
  const testing::SmallCensus s = small();
  store.load();
  // A column index of -1 means the column was not selected at all.
  EXPECT_EQ(store.rows().column("photo"), -1);
  EXPECT_EQ(store.rows().column("notes"), -1);  // stored after the photo
  const int head = store.index_of(s.head);
  // The answer has to come from the list row itself, which holds no photo column to look at.
  EXPECT_TRUE(store.has_photo(head));
  EXPECT_FALSE(store.has_photo(store.index_of(s.minor)));
  EXPECT_EQ(store.row(head).text("household_code"), "MEN-2026-0001");
  EXPECT_EQ(store.row(head).text("address"), "Lot II A 12 Ambohitsoa");
  bool seen_inactive = false;
  // Starting at the maximum lets the first active resident pass the strict comparison, whatever
  // its id.
  qint64 previous_active = std::numeric_limits<qint64>::max();
  for (int i = 0; i < store.size(); ++i) {
    // Inactive residents must come last, but their order among themselves is not checked.
    if (!store.is_active(i)) {
      seen_inactive = true;
      continue;
    }
    EXPECT_FALSE(seen_inactive) << "an active resident after an inactive one";
    EXPECT_LT(store.id(i), previous_active);
    previous_active = store.id(i);
  }
  // Without an inactive resident in the sample, the ordering check in the loop would pass without
  // testing anything.
  EXPECT_TRUE(seen_inactive);
}

TEST_F(ResidentStoreTest, FiltersCombineSearchSexAndStatus) {
  small();
  store.load();
  const int all = store.size();
  EXPECT_EQ(visible(store.make_filter("", "", "")), all);
  EXPECT_EQ(visible(store.make_filter("", "", "PARTI")), 2);
  EXPECT_EQ(visible(store.make_filter("", "", "DECEDE")), 1);
  EXPECT_EQ(visible(store.make_filter("", "Féminin", "ACTIF")), 6);
  // The search text is trimmed and compared without regard to case, then combined with the status:
  // all the conditions must hold.
  EXPECT_EQ(visible(store.make_filter("  RAKOTOMALALA ", "", "ACTIF")), 3);
  EXPECT_EQ(visible(store.make_filter("rakotomalala", "Masculin", "")), 3);
  EXPECT_EQ(visible(store.make_filter("101 211", "", "")), 1);        // CIN
  EXPECT_EQ(visible(store.make_filter("men-2026-0002", "", "")), 3);  // household code
  EXPECT_EQ(visible(store.make_filter("ivato", "", "")), 2);          // household address
  EXPECT_EQ(visible(store.make_filter("enseignant", "", "")), 1);     // profession
  EXPECT_EQ(visible(store.make_filter("", "Autre / non précisé", "")), 0);
}

TEST_F(ResidentStoreTest, AccentBlindSearchFindsAccentedRecords) {
  small();
  store.load();
  for (const char* typed : {"etudiant", "ÉTUDIANT", "Etudiant "}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(visible(store.make_filter(QString::fromUtf8(typed), "", "")), 1);  // "Étudiant"
  }
  EXPECT_EQ(visible(store.make_filter("commercante", "", "")), 1);  // "Commerçante"
}

TEST_F(ResidentStoreTest, NewFormTakesFirstActiveHouseholdByCode) {
  const testing::SmallCensus s = small();
  store.load();
  const FormValues v = store.defaults();
  EXPECT_EQ(v["household_id"], QString::number(s.main_household));  // MEN-2026-0001
  EXPECT_EQ(v["residence_since"], foundation::today_iso());
  EXPECT_EQ(v["status"], "ACTIF");
  EXPECT_EQ(v["nationality"], "Malagasy");
  EXPECT_EQ(v["relation_to_head"], "Membre");
  const auto options = store.household_options();
  // The first option is the empty choice, so the first real household sits at index 1.
  EXPECT_EQ(options.front().second, "Sélectionner…");
  EXPECT_EQ(options[1].second, "MEN-2026-0001 — Lot II A 12 Ambohitsoa");
  // A new resident cannot be placed in an archived household; the list leaves it out unless it is
  // asked for by id, as an edit does.
  for (const auto& [id, label] : options) EXPECT_NE(id, QString::number(s.archived_household));

  // A family is entered one person after another: the next new form keeps the household of the
  // resident just created, not the first of the list.
  FormValues member = store.defaults();
  member["household_id"] = QString::number(s.elder_household);
  member["last_name"] = "RANDRIA";
  ASSERT_TRUE(store.save(member, 0, 1).ok());
  // The remembered household has to survive a reload, since the list is read again after a save.
  store.load();
  EXPECT_EQ(store.defaults()["household_id"], QString::number(s.elder_household));
}

TEST_F(ResidentStoreTest, ValidationOrderHouseholdThenName) {
  store.load();  // no household at all
  FormValues v = store.defaults();
  EXPECT_TRUE(v["household_id"].isEmpty());
  // Both fields are wrong here, and the household is reported first. A name made of spaces counts
  // as missing.
  v["last_name"] = "  ";
  EXPECT_EQ(store.save(v, 0, 1).error, "Veuillez sélectionner un ménage.");
  // This household was created after load(), and the save still gets past the household check.
  v["household_id"] = QString::number(data_->household({{"address", "Lot 1"}}));
  EXPECT_EQ(store.save(v, 0, 1).error, "Le nom est obligatoire.");
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM residents"), 0);
}

TEST_F(ResidentStoreTest, AuditCarriesCodeAtCreationIdAtEdit) {
  const qint64 h = data_->household({{"address", "Lot 1"}});
  const SaveResult created = store.save(named(QString::number(h), "RABE", "Naina"), 0, 1);
  ASSERT_TRUE(created.ok());
  foundation::Row a = last_audit();
  EXPECT_EQ(a.text("action"), "CREATION");
  EXPECT_EQ(a.text("entity"), "HABITANT");
  // What entity_id holds depends on the action: the code for CREATION, the numeric id as text for
  // MODIFICATION. Anyone reading the log has to look at the action first.
  EXPECT_EQ(a.text("entity_id"), created.code);
  EXPECT_EQ(a.text("details"), "RABE Naina");

  // The new resident is not among the loaded rows yet, so index_of needs this load to find it.
  store.load();
  FormValues v = store.form_values(store.row(store.index_of(created.id)));
  v["first_names"] = "Naina Hery";
  ASSERT_TRUE(store.save(v, created.id, 1).ok());
  a = last_audit();
  EXPECT_EQ(a.text("action"), "MODIFICATION");
  EXPECT_EQ(a.text("entity_id"), QString::number(created.id));
  EXPECT_EQ(a.text("details"), "RABE Naina Hery");
  const foundation::Row r = one("SELECT * FROM residents WHERE id=?", {created.id});
  // An edit changes neither the code given at creation nor the household.
  EXPECT_EQ(r.text("code"), created.code);
  EXPECT_EQ(r.integer("household_id"), h);
  EXPECT_FALSE(r.is_null("cin_number"));  // empty fields stored as ''
}

// Saving the form of a resident whose household was archived keeps that household, and the
// photo read when the form opened is written back unchanged.
TEST_F(ResidentStoreTest, EditKeepsArchivedHouseholdAndPhoto) {
  const testing::SmallCensus s = small();
  store.load();
  FormValues member = store.form_values(store.row(store.index_of(s.archived_member)));
  EXPECT_EQ(member["household_id"], QString::number(s.archived_household));
  // Passing the resident's current household adds it at the end of the options even when archived,
  // marked "(ancien)". Without it the form would have no option for the value it holds.
  const auto options = store.household_options(member["household_id"]);
  EXPECT_EQ(options.back().first, QString::number(s.archived_household));
  EXPECT_EQ(options.back().second, "MEN-2026-0005 — Lot 77 Anosy (ancien)");
  ASSERT_TRUE(store.save(member, s.archived_member, 1).ok());
  EXPECT_EQ(one("SELECT household_id FROM residents WHERE id=?", {s.archived_member}).integer("household_id"),
            s.archived_household);

  const QString photo = one("SELECT photo FROM residents WHERE id=?", {s.head}).text("photo");
  // The list row carries no photo, so form_values has to fetch it. If it left the field blank,
  // saving an untouched form would erase the stored photo.
  const FormValues head = store.form_values(store.row(store.index_of(s.head)));
  EXPECT_EQ(head["photo"], photo);
  ASSERT_TRUE(store.save(head, s.head, 1).ok());
  EXPECT_EQ(one("SELECT photo FROM residents WHERE id=?", {s.head}).text("photo"), photo);
}

TEST_F(ResidentStoreTest, PhotoLimitIsTwoAndAHalfMillionBytes) {
  // The limit itself is accepted: 2,500,000 bytes pass and one more is refused.
  const ResidentStore::PhotoChoice taken = ResidentStore::read_photo(png_file(2'500'000));
  EXPECT_TRUE(taken.error.isEmpty()) << taken.error.toStdString();
  EXPECT_TRUE(taken.data_url.startsWith("data:image/png;base64,iVBORw0KGgo"));
  const ResidentStore::PhotoChoice refused = ResidentStore::read_photo(png_file(2'500'001));
  EXPECT_EQ(refused.error, "La photo doit faire moins de 2,5 Mo.");
  // A refusal gives no data, so a caller cannot store a photo that was turned down.
  EXPECT_TRUE(refused.data_url.isEmpty());

  const QString text = QString::fromStdString((scratch() / "notes.txt").string());
  QFile f(text);
  f.open(QIODevice::WriteOnly);
  f.write("pas une image");
  f.close();
  EXPECT_EQ(ResidentStore::read_photo(text).error, "Le fichier choisi n’est pas une image.");
}

TEST_F(ResidentStoreTest, DepartureMarksPartiWithMovementAndAudit) {
  const testing::SmallCensus s = small();
  store.load();
  const foundation::Row head = store.row(store.index_of(s.head));
  EXPECT_EQ(ResidentStore::departure_question("RAKOTOMALALA Jean Claude"),
            "Marquer RAKOTOMALALA Jean Claude comme ayant quitté le Fokontany ?");
  store.depart(head, clerk());
  const foundation::Row r = one("SELECT status, household_id FROM residents WHERE id=?", {s.head});
  EXPECT_EQ(r.text("status"), "PARTI");
  // The household link is kept after the departure; the status alone marks the resident as gone.
  EXPECT_EQ(r.integer("household_id"), s.main_household);
  const foundation::Rows moves = query("SELECT * FROM movements WHERE resident_id=?", {s.head});
  ASSERT_EQ(moves.size(), 1u);
  const foundation::Row m = moves.first();
  EXPECT_EQ(m.text("movement_type"), "DEPART");
  // SQLite's date('now') is in UTC, so the expected date is asked of the database too. The local
  // date would differ for some hours around midnight.
  EXPECT_EQ(m.text("movement_date"), one("SELECT date('now') AS d").text("d"));
  EXPECT_EQ(m.integer("household_id"), s.main_household);
  EXPECT_EQ(m.text("origin"), "Lot II A 12 Ambohitsoa");
  // The destination is not known from here and is stored as an empty text, not as NULL.
  EXPECT_FALSE(m.is_null("destination"));
  EXPECT_TRUE(m.blank("destination"));
  EXPECT_EQ(m.text("reason"), "Départ enregistré depuis la fiche habitant");
  const foundation::Row a = last_audit();
  EXPECT_EQ(a.text("action"), "DEPART");
  EXPECT_EQ(a.text("entity"), "HABITANT");
  EXPECT_EQ(a.text("entity_id"), QString::number(s.head));
  EXPECT_EQ(a.text("details"), "RAKOTOMALALA Jean Claude");
  EXPECT_EQ(a.integer("user_id"), clerk_);
}

// The list reads no column stored at or after `photo`: reaching one would walk every photo's
// overflow pages. A field added to the table later (ALTER TABLE puts it after `photo`) and to
// the field table fails here until it is kept out of the list.
TEST_F(ResidentStoreTest, ListedColumnsAreAllStoredBeforeThePhoto) {
  QMap<QString, int> position;
  // cid is the column's position in the table, counted from 0.
  for (const foundation::Row c : query("PRAGMA table_info(residents)")) position[c.text("name")] = int(c.integer("cid"));
  ASSERT_TRUE(position.contains("photo"));
  const QStringList listed = resident_list_column_names();
  for (const QString& column : listed) {
    // This must stop the test rather than just report: operator[] on a QMap returns 0 for an
    // unknown name, and 0 would pass the comparison below.
    ASSERT_TRUE(position.contains(column)) << column.toStdString();
    EXPECT_LT(position[column], position["photo"]) << column.toStdString();
  }
}

// A departure never stands without its movement: when the movement cannot be written the
// status stays as it was.
TEST_F(ResidentStoreTest, DepartureIsAllOrNothing) {
  const testing::SmallCensus s = small();
  // The trigger makes any insert into movements fail, which breaks the departure partway through.
  db_.execute_sql("CREATE TRIGGER no_moves BEFORE INSERT ON movements BEGIN SELECT RAISE(ABORT, 'refusé'); END");
  store.load();
  EXPECT_THROW(store.depart(store.row(store.index_of(s.adult)), 1), foundation::CoreError);
  EXPECT_EQ(one("SELECT status FROM residents WHERE id=?", {s.adult}).text("status"), "ACTIF");
  // The audit line must be absent as well, or the log would report a departure that did not
  // happen.
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM audit_logs WHERE action='DEPART'"), 0);
}

}  // namespace
}  // namespace korindala::census
