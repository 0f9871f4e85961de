/*
 * Checks the rules behind aid programmes and their attributions: which choices a form offers, what
 * a save accepts, how it is stored and what the journal keeps. A loaded store supplies the lists,
 * the defaults and the history, while saving and deleting are static and go straight to the
 * database. A store loaded earlier therefore has to be loaded again to show a change. Refusals
 * come back as a text in the result and must leave the tables as they were.
 */
#include <gtest/gtest.h>

#include "activities/aid_store.h"
#include "activities_fixture.h"

namespace korindala::activities {
namespace {

// The helpers insert rows directly, past the store's validation, so that a test can place closed
// programmes, departed residents or blank values.
class AidStoreTest : public testing::ActivitiesTest {
 protected:
  qint64 program(const QString& name, const QString& status = "ACTIF") {
    return data_->insert("aid_programs", {{"name", name}, {"status", status}, {"start_date", "2026-01-10"}});
  }
  qint64 household() { return data_->household({{"address", "Lot II M 45"}}); }
  // Without a household argument the QVariant is invalid and the column receives NULL, the case of
  // a resident who belongs to no household.
  qint64 resident(const QString& last, const QString& first, const QVariant& household = QVariant(),
                  const QString& status = "ACTIF") {
    return data_->resident({{"last_name", last}, {"first_names", first}, {"household_id", household},
                            {"status", status}});
  }
  // The store sees the rows present at this call, so a test inserts its data first.
  AidStore loaded() {
    AidStore s;
    s.load();
    return s;
  }
};

// An attribution needs a programme and a beneficiary; without an active one the list is empty.
TEST_F(AidStoreTest, WithoutActiveProgrammeOrResidentTheFormStartsEmptyAndRefuses) {
  struct Case {
    const char* program_status;
    const char* resident_status;
    bool programs_empty;
    bool residents_empty;
  };
  // The first case closes the programme and the second makes the resident a departed one. One list
  // is empty and the other filled in turn, and the same message must cover both.
  for (const Case c : {Case{"CLOTURE", "ACTIF", true, false}, Case{"ACTIF", "PARTI", false, true}}) {
    SCOPED_TRACE(std::string("programme ") + c.program_status + ", habitant " + c.resident_status);
    // Both tables are emptied between cases; a programme or resident left from the case before
    // would fill the list expected to be empty.
    db_.execute_sql("DELETE FROM aid_programs");
    db_.execute_sql("DELETE FROM residents");
    program("Programme", c.program_status);
    resident("RABE", "Naina", QVariant(), c.resident_status);
    const AidStore store = loaded();
    EXPECT_EQ(store.program_options().empty(), c.programs_empty);
    EXPECT_EQ(store.resident_options().empty(), c.residents_empty);
    // The defaults are saved untouched: the side without a choice stays blank, and that blank is
    // what the save refuses.
    const FormValues v = store.attribution_defaults();
    const SaveResult r = AidStore::save_attribution(v, clerk_);
    EXPECT_EQ(r.error, "Programme et bénéficiaire obligatoires.");
  }
  EXPECT_EQ(count("aid_beneficiaries"), 0);
}

// The newest programme is closed: the form starts on the newest active one, which is recorded
// with the first resident by name and his household.
TEST_F(AidStoreTest, DefaultsTakeNewestActiveProgrammeAndFirstResidentWithHousehold) {
  program("Ancien");
  const qint64 newest_active = program("Kits scolaires");
  program("Secours cyclone", "CLOTURE");
  const qint64 home = household();
  const qint64 first = resident("ANDRIA", "Be", home);
  resident("RABE", "Naina");
  resident("ZAFY", "Lova", QVariant(), "DECEDE");
  // Fixes the day that the form proposes as benefit date.
  fix_now("2026-03-05T08:00:00Z");

  const AidStore store = loaded();
  ASSERT_EQ(store.program_options().size(), 2u);
  // Two of the three programmes are offered, the newest first: "Kits scolaires" was created after
  // "Ancien", and the closed one is left out although it is the latest.
  EXPECT_EQ(store.program_options().front().second, "Kits scolaires");
  const Options residents = store.resident_options();
  ASSERT_EQ(residents.size(), 2u);  // the deceased resident is not offered
  // The label joins the name and the household's code. Without a household the dash and its space
  // remain, so the expected text ends with a blank.
  EXPECT_EQ(residents[0].second, "ANDRIA Be — MEN-2026-0001");
  EXPECT_EQ(residents[1].second, "RABE Naina — ");

  FormValues v = store.attribution_defaults();
  EXPECT_EQ(v["program_id"], QString::number(newest_active));
  EXPECT_EQ(v["resident_id"], QString::number(first));
  EXPECT_EQ(v["household_id"], QString::number(home));
  EXPECT_EQ(v["benefit_date"], "2026-03-05");
  v["reference"] = "BON-0042";
  const SaveResult r = AidStore::save_attribution(v, clerk_);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();

  const foundation::Row saved = one("SELECT * FROM aid_beneficiaries WHERE id=?", {r.id});
  EXPECT_EQ(saved.integer("program_id"), newest_active);
  EXPECT_EQ(saved.integer("household_id"), home);
  // No amount was typed, and the column stays blank instead of turning into 0.
  EXPECT_TRUE(saved.blank("amount"));
  const foundation::Row a = last_audit();
  EXPECT_EQ(a.text("action"), "ATTRIBUTION");
  EXPECT_EQ(a.text("entity"), "AIDE_SOCIALE");
  // An attribution is journaled under the resident's id, not under that of the new row; its
  // deletion, tested further down, uses the attribution's own id.
  EXPECT_EQ(a.text("entity_id"), QString::number(first));
  EXPECT_EQ(a.text("details"), "BON-0042");
  EXPECT_EQ(a.integer("user_id"), clerk_);
}

// The household follows the resident at the moment of choice. The test does by hand what the form
// does: it asks household_of for the new resident and puts the answer in the values.
TEST_F(AidStoreTest, ChoosingAResidentWithoutHouseholdStoresNull) {
  program("Vatsy");
  const qint64 home = household();
  resident("ANDRIA", "Be", home);
  const qint64 alone = resident("RABE", "Naina");
  const AidStore store = loaded();
  FormValues v = store.attribution_defaults();
  v["resident_id"] = QString::number(alone);
  // Left out, this step would keep the default household, that of ANDRIA Be, on an attribution
  // given to RABE Naina.
  v["household_id"] = store.household_of(v["resident_id"]);
  EXPECT_EQ(v["household_id"], "");
  const SaveResult r = AidStore::save_attribution(v, clerk_);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(one("SELECT household_id FROM aid_beneficiaries WHERE id=?", {r.id}).is_null("household_id"));
}

// Newest benefit date first, newest attribution within a day, undated ones last; a resident
// who has left keeps his attributions.
TEST_F(AidStoreTest, HistoryOrderAndAmounts) {
  const qint64 p = program("Vatsy");
  const qint64 r = resident("RABE", "Naina", QVariant(), "PARTI");
  // Takes QVariants so that a date or an amount can be an empty text, NULL or a real value, three
  // states the history has to cope with.
  auto give = [&](const QVariant& date, const QVariant& amount, const QString& ref) {
    return data_->insert("aid_beneficiaries", {{"program_id", p}, {"resident_id", r}, {"benefit_date", date},
                                               {"amount", amount}, {"reference", ref}});
  };
  give("", 0, "sans date");
  give("2026-03-01", 12500, "mars-a");
  give(QVariant(), QVariant(), "null");
  give("2026-03-01", "", "mars-b");
  give("2026-04-02", 0, "avril");
  const AidStore store = loaded();
  QStringList order;
  for (const foundation::Row& h : store.history()) order << h.text("reference");
  // April precedes March; of the two rows of 1 March the later insert, mars-b, comes first. The
  // empty date and NULL close the list in that order, although the NULL row was inserted after the
  // other.
  EXPECT_EQ(order, (QStringList{"avril", "mars-b", "mars-a", "sans date", "null"}));
  EXPECT_EQ(store.history().first().text("resident_name"), "RABE Naina");

  struct AmountCase {
    const char* stored;
    QString shown;
  };
  const QString grouped = QStringLiteral("12\u202F500 Ar");
  // A blank amount and 0 both read as a dash, so an aid in kind does not appear as "0 Ar"; 12500
  // is grouped and followed by the currency.
  for (const AmountCase& c : {AmountCase{"", "—"}, AmountCase{"0", "—"}, AmountCase{"12500", grouped}}) {
    SCOPED_TRACE(std::string("montant «") + c.stored + "»");
    EXPECT_EQ(AidStore::amount_text(c.stored, "Ar"), c.shown);
  }
  // A blank setting counts as no setting and gives Ar.
  EXPECT_EQ(AidStore::currency({{"default_currency", ""}}), "Ar");
  EXPECT_EQ(AidStore::currency({{"default_currency", "MGA"}}), "MGA");
}

// Follows one programme from its refused empty form through creation to an edit, with the journal
// entry and the card's texts at each stage.
TEST_F(AidStoreTest, ProgrammeSavesWithAuditAndCardTexts) {
  // The defaults leave the name blank, and that alone is enough to be refused.
  EXPECT_EQ(AidStore::save_program(AidStore::program_defaults(), 0, clerk_).error, "Le nom est obligatoire.");
  FormValues v = AidStore::program_defaults();
  EXPECT_EQ(v["aid_type"], "Aide alimentaire");
  EXPECT_EQ(v["status"], "ACTIF");
  EXPECT_EQ(v["start_date"], foundation::today_iso());
  v["name"] = "  Vatsy";  // checked for emptiness only, stored as typed
  const SaveResult created = AidStore::save_program(v, 0, clerk_);
  ASSERT_TRUE(created.ok());
  EXPECT_EQ(last_audit().text("action"), "CREATION");
  EXPECT_EQ(last_audit().text("entity"), "PROGRAMME_AIDE");
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(created.id));
  EXPECT_EQ(last_audit().text("details"), "  Vatsy");

  AidStore store = loaded();
  const foundation::Row row = store.programs().first();
  EXPECT_EQ(AidStore::provider_text(row), "Organisme non renseigné");
  // Without an end date the period is open and reads "En cours"; the edit below gives it one.
  EXPECT_EQ(AidStore::period_text(row), foundation::format_date(foundation::today_iso()) + " — En cours");
  // The edit starts from the stored row, so the fields it does not touch are written back
  // unchanged.
  v = AidStore::program_values(row);
  v["end_date"] = "2026-12-31";
  v["status"] = "SUSPENDU";
  ASSERT_TRUE(AidStore::save_program(v, created.id, clerk_).ok());
  // The store still holds the rows from before the edit; without this load the period would read
  // "En cours" again.
  store.load();
  EXPECT_TRUE(AidStore::period_text(store.programs().first()).endsWith("— 31/12/2026"));
  // A suspended programme remains among the cards but can no longer be chosen for an attribution.
  EXPECT_TRUE(store.program_options().empty());
  EXPECT_EQ(last_audit().text("action"), "MODIFICATION");
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(created.id));
  // Passing the id updated the row; the 0 used at creation would have added a second one.
  EXPECT_EQ(count("aid_programs"), 1);
}

// Aid amounts follow the rule of every amount: readable, and below one billion ariary.
TEST_F(AidStoreTest, AmountsFromOneBillionAreRefused) {
  FormValues v = AidStore::program_defaults();
  v["name"] = "Vatsy";
  // The limit itself is refused and 999999999, one less, is accepted.
  v["amount"] = "1000000000";
  EXPECT_EQ(AidStore::save_program(v, 0, clerk_).error,
            "« Montant indicatif » : un montant doit rester inférieur à un milliard d’ariary (1 000 000 000 Ar).");
  EXPECT_EQ(count("aid_programs"), 0);
  v["amount"] = "999999999";
  ASSERT_TRUE(AidStore::save_program(v, 0, clerk_).ok());
  const qint64 p = program("Riz");
  const qint64 r = resident("RAKOTO", "Jean", household());
  // Twenty digits exceed a signed 64-bit integer, whose largest value has nineteen. The amount
  // must still be refused as too large, not wrap round to a small number that passes. The message
  // names the field of this form, "Montant", where the programme's says "Montant indicatif".
  const SaveResult a = AidStore::save_attribution(
      {{"program_id", QString::number(p)}, {"resident_id", QString::number(r)}, {"amount", "12345678901234567890"}}, clerk_);
  EXPECT_TRUE(a.error.startsWith("« Montant » : un montant doit rester inférieur à un milliard")) << a.error.toStdString();
  EXPECT_EQ(count("aid_beneficiaries"), 0);

  // Stored as the number the clerk meant, whatever the grouping: never SQLite's 1.5 for "1.500".
  v["amount"] = "1.500";
  // Id 0 again, so this is another programme beside the one saved at 999999999; that is why its
  // amount is read back by id below.
  const SaveResult grouped = AidStore::save_program(v, 0, clerk_);
  ASSERT_TRUE(grouped.ok());
  ASSERT_TRUE(AidStore::save_attribution(
                  {{"program_id", QString::number(p)}, {"resident_id", QString::number(r)}, {"amount", "2 500"}}, clerk_)
                  .ok());
  EXPECT_EQ(one("SELECT amount FROM aid_programs WHERE id=?", {grouped.id}).number("amount"), 1500);
  // No id is needed: the oversized attribution was refused, so the table holds this single row.
  EXPECT_EQ(one("SELECT amount FROM aid_beneficiaries").number("amount"), 2500);
}

// A refused write gives the database's text back and records nothing, journal included.
TEST_F(AidStoreTest, FailedSavesGiveTheDatabaseTextAndWriteNothing) {
  // The rows are inserted before the writes are broken, since the same failure would stop them.
  const qint64 p = program("Vatsy");
  const qint64 r = resident("RABE", "Naina");
  break_writes("aid_programs");
  break_writes("aid_beneficiaries");
  // Taken after the set-up, so that the comparison at the end covers the three failed saves.
  const qint64 before = audits();
  FormValues v = AidStore::program_defaults();
  v["name"] = "Nouveau";
  EXPECT_TRUE(AidStore::save_program(v, 0, clerk_).error.contains("database or disk is full"));
  // With an id the save is an update; it must fail like the creation above and leave the old name
  // in place, as the last check confirms.
  EXPECT_TRUE(AidStore::save_program(v, p, clerk_).error.contains("database or disk is full"));
  const SaveResult a = AidStore::save_attribution({{"program_id", QString::number(p)}, {"resident_id", QString::number(r)}}, clerk_);
  EXPECT_TRUE(a.error.contains("database or disk is full"));
  EXPECT_EQ(audits(), before);
  EXPECT_EQ(one("SELECT name FROM aid_programs WHERE id=?", {p}).text("name"), "Vatsy");
}

// A deleted attribution can no longer be looked up, so its journal entry has to say by itself
// which programme it belonged to.
TEST_F(AidStoreTest, DeletingAnAttributionJournalsItsProgramme) {
  const qint64 p = program("Vatsy");
  const qint64 r = resident("RABE", "Naina");
  const qint64 id = data_->insert("aid_beneficiaries", {{"program_id", p}, {"resident_id", r}});
  AidStore store = loaded();
  // Deletion takes a row of the history rather than a bare id.
  AidStore::remove_attribution(store.history().first(), clerk_);
  EXPECT_EQ(count("aid_beneficiaries"), 0);
  const foundation::Row a = last_audit();
  EXPECT_EQ(a.text("action"), "SUPPRESSION");
  EXPECT_EQ(a.text("entity"), "AIDE_SOCIALE");
  // Here the id is that of the attribution, unlike the entry written when aid is given, which
  // carries the resident's.
  EXPECT_EQ(a.text("entity_id"), QString::number(id));
  EXPECT_EQ(a.text("details"), "Vatsy");
}

}  // namespace
}  // namespace korindala::activities
