// The verification "Vérifier l’intégrité de la caisse et du journal" against a cash book changed
// behind the application's back: with raw SQL through the core, and with the sqlite3 tool.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "core/data_dir.h"
#include "core/platform.h"
#include "foundation/tamper_check.h"
#include "till_fixture.h"

namespace korindala::documents {
namespace {

namespace fs = std::filesystem;
using foundation::TamperReport;

// Gives each test the same small cash book, in which entry and journal ids are known in advance;
// the cases below name rows by those ids. Adding, removing or moving a step of SetUp shifts them
// and the expected messages with them.
class TamperTest : public testing::TillTest {
 protected:
  // Sales, an expense, an edit, a deletion and a counter-entry; the 10th closed.
  void SetUp() override {
    // The base class prepares the till and its keeper, which each step below uses.
    TillTest::SetUp();
    sell("2026-03-10", "DOC_RESIDENCE", 2);                   // entry 1
    sell("2026-03-10");                                       // entry 2
    entry(cash::kDepense, "2026-03-10", "15000", "Rame");     // entry 3
    // Its deletion leaves a hole at id 4. Five of the six entries therefore remain, and a later
    // case puts this one back by hand.
    const cash::Outcome doomed = sell("2026-03-11");          // entry 4, deleted
    cash_.delete_entry(stored(doomed.id), keeper_.id);
    // The form is filled from the stored entry so that the amount is the one value that changes.
    foundation::FormValues v = CashStore::entry_values(stored(3));
    v["amount"] = "12000";
    ASSERT_TRUE(cash_.save_entry(v, 3, keeper_.id).stored);
    sell("2026-03-11");                                       // entry 5
    // Closed after the edit, so the seal covers entries 1 to 3 in their final state. Entry 5
    // belongs to the 11th and entry 6 to the 12th, which leaves both outside it.
    ASSERT_TRUE(close("2026-03-10").stored);
    ASSERT_TRUE(cash_.counter_entry(2, keeper_.id).stored);   // entry 6, the 12th
    closing_row_ = till_.closing("2026-03-10")->journal_id;
    journal_ = journal_rows();
  }

  // Raw SQL changes the tables without adding a chained journal row, which is the trace a change
  // made through the application leaves.
  static void change(const QString& sql) { foundation::CoreClient().execute_sql(sql); }

  // The database file as it is now, put back before each case.
  void snapshot() { core::platform::copy_over(core::resolve_database_path(), scratch_copy()); }
  // The side files go first: they belong to the changed database, and SQLite could apply a
  // leftover write-ahead log to the restored file.
  void put_back() {
    const fs::path live = core::resolve_database_path();
    for (const char* suffix : {"-wal", "-shm"}) {
      fs::path side = live;
      // += appends to the file name itself, so base.sqlite gives base.sqlite-wal; /= would look
      // inside a folder. Removing a file that does not exist is not an error.
      fs::remove(side += suffix);
    }
    core::platform::copy_over(scratch_copy(), live);
  }
  // Creates the folder on every call, which does nothing once it exists, so snapshot() needs no
  // preparation.
  fs::path scratch_copy() {
    fs::create_directories(scratch());
    return scratch() / "avant.sqlite";
  }

  // Id of the journal row written by the closing of the 10th.
  qint64 closing_row_ = 0;
  // Number of journal rows after SetUp. Ids run from 1 without a hole, so it is also the id of the
  // last row.
  qint64 journal_ = 0;
};

// True as soon as one line contains the part; neither the order nor the number of findings is
// checked here.
bool holds(const QStringList& lines, const QString& part) {
  for (const QString& l : lines)
    if (l.contains(part)) return true;
  return false;
}

// The reference for the other tests: without any outside change there must be no finding, or
// theirs would prove nothing. The seal listed must be the one printed for the closing, since a
// reader compares the two by eye.
TEST_F(TamperTest, AnUntouchedBookAndJournalPassAndListTheSealsToCompare) {
  const TamperReport r = foundation::verify_tamper_evidence();
  EXPECT_TRUE(r.intact()) << r.lines().join('\n').toStdString();
  EXPECT_EQ(r.journal_rows, journal_);
  EXPECT_EQ(r.entry_count, 5);
  EXPECT_EQ(r.closing_count, 1);
  EXPECT_EQ(r.unsealed_entries, 0);
  ASSERT_EQ(r.seals.size(), 1u);
  EXPECT_EQ(r.seals[0].first, "2026-03-10");
  EXPECT_EQ(r.seals[0].second, till_.closing("2026-03-10")->printed_seal());
  EXPECT_EQ(r.summary(), QStringLiteral("Caisse et journal intacts : %1 ligne(s) du journal, 5 écriture(s) de caisse et "
                                        "1 clôture(s) vérifiées.")
                             .arg(journal_));
  // Whatever the outcome, the result says what a recomputed chain means and what proves a rewrite.
  EXPECT_EQ(r.lines().back(), foundation::kTamperCheckExplanation);
  EXPECT_TRUE(foundation::kTamperCheckExplanation.contains("peut aussi recalculer"));
  EXPECT_TRUE(foundation::kTamperCheckExplanation.contains("sceau imprimé sur le procès-verbal de clôture"));
}

// Each case expects exactly one journal finding, even when two rows are gone: the check names the
// first break and does not repeat it for the rows that follow.
TEST_F(TamperTest, TheFirstJournalRowChangedDeletedOrInsertedIsNamed) {
  snapshot();
  struct Case {
    const char* name;
    QString sql;
    QString named;
    bool before_closing;  // the closing's seal can no longer be vouched for
  };
  const QString last = QString::number(journal_);
  // The flag depends on where the change falls. Rows 2 to 4 come before the closing's row, so its
  // seal loses its support; a row added at the end, or the last one deleted, comes after it and
  // leaves the seal confirmed. A deletion in the middle shows in the ids: with 3 gone, 4 follows
  // 2.
  const Case cases[] = {
      {"changed", "UPDATE audit_logs SET details='Rame de papier' WHERE id=3",
       "La ligne n° 3 du journal (", true},
      {"changed, its wording", "UPDATE audit_logs SET details='Rame de papier' WHERE id=3",
       "a été modifiée hors de l’application : son contenu ne correspond plus à son empreinte.", true},
      {"deleted", "DELETE FROM audit_logs WHERE id=3",
       "La ligne n° 3 du journal a été supprimée hors de l’application : la ligne n° 4 ne suit plus la ligne n° 2.",
       true},
      {"several deleted", "DELETE FROM audit_logs WHERE id IN (2,3)",
       "Les lignes n° 2 à 3 du journal ont été supprimées hors de l’application", true},
      {"inserted without a hash",
       "INSERT INTO audit_logs(user_id,action,entity,entity_id,details) VALUES(1,'SUPPRESSION','CAISSE','9','x')",
       "a été ajoutée hors de l’application : elle ne porte pas d’empreinte.", false},
      {"slipped in with a made-up hash",
       "UPDATE audit_logs SET details='Remplacée', chain_hash='00112233445566778899aabbccddeeff' WHERE id=4",
       "La ligne n° 4 du journal (", true},
      {"the last ones deleted", "DELETE FROM audit_logs WHERE id=" + last,
       "La ligne n° " + last + " du journal a été supprimée hors de l’application : c’étaient les dernières.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases must not pile up: a break left by the previous one would be the first found and hide
    // the one being tested.
    put_back();
    change(c.sql);
    const TamperReport r = foundation::verify_tamper_evidence();
    ASSERT_EQ(r.journal.size(), 1) << r.lines().join('\n').toStdString();
    EXPECT_TRUE(r.journal[0].contains(c.named)) << r.journal[0].toStdString();
    EXPECT_EQ(holds(r.closings, "ne peut plus être confirmée : le journal a été modifié avant elle"), c.before_closing)
        << r.closings.join('\n').toStdString();
  }
  // A row rewritten with a made-up hash breaks the link of the row after it too: it was slipped
  // in, not merely edited.
  put_back();
  change("DELETE FROM audit_logs WHERE id=4");
  // The id is given so that the hole at 4 is filled. The ids then run on as before, and the hashes
  // alone can show that the row does not belong between 3 and 5.
  change("INSERT INTO audit_logs(id,user_id,action,entity,entity_id,details,created_at,chain_hash) "
         "VALUES(4,1,'CREATION','CAISSE','9','Fausse','2026-03-12 08:00:00','00112233445566778899aabbccddeeff')");
  const TamperReport r = foundation::verify_tamper_evidence();
  ASSERT_EQ(r.journal.size(), 1);
  EXPECT_TRUE(r.journal[0].contains("a été ajoutée hors de l’application : elle s’intercale entre les lignes n° 3 et n° 5."))
      << r.journal[0].toStdString();
}

// Here the change comes from another process, with no part of the application involved. It touches
// a cash entry and a journal row together, so the journal, the entries and the closing must each
// report it.
TEST_F(TamperTest, ARowEditedWithTheSqliteToolIsNamed) {
  const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (sqlite3.isEmpty()) GTEST_SKIP() << "the sqlite3 tool is not installed";
  QProcess tool;
  tool.start(sqlite3, {QString::fromStdString(core::resolve_database_path().string()),
                       "UPDATE cash_entries SET amount=20000 WHERE id=1; "
                       "UPDATE audit_logs SET details='RAKOTO Jean — 20 000 Ar' WHERE id=1;"});
  // The tool must have ended, with its writes complete, before the database is verified.
  ASSERT_TRUE(tool.waitForFinished(20000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  const TamperReport r = foundation::verify_tamper_evidence();
  ASSERT_EQ(r.journal.size(), 1);
  EXPECT_TRUE(r.journal[0].startsWith("La ligne n° 1 du journal (")) << r.journal[0].toStdString();
  // The entry is described by its receipt number, date and label; "x2" is the quantity sold in
  // SetUp.
  EXPECT_TRUE(holds(r.entries, "L’écriture de caisse n° 1 (REC/2026/00001, 10/03/2026, « Certificat de résidence x2 »"))
      << r.entries.join('\n').toStdString();
  // Entry 1 is dated the 10th, so changing its amount also contradicts the closing of that day.
  EXPECT_TRUE(holds(r.closings, "La clôture du 10/03/2026")) << r.closings.join('\n').toStdString();
  EXPECT_FALSE(r.intact());
  EXPECT_TRUE(r.summary().startsWith("Modifications faites hors de l’application : une rupture dans le journal"));
}

// The journal is left untouched in the cases of the table and must give no finding. What is
// reported comes from setting the cash book against what the journal recorded.
TEST_F(TamperTest, EveryCashEntryAndClosingChangedBehindTheBackIsNamed) {
  snapshot();
  struct Case {
    const char* name;
    QStringList sql;
    QStringList entries;   // parts of the entry findings, in order
    QStringList closings;  // parts of the closing findings
  };
  // A closing finding is expected when the change touches the 10th, the closed day: entry 2 does,
  // entry 5 of the 11th does not. The added row gets id 7, since 1 to 6 were used, and is
  // described without a receipt number because it has none. The entry put back takes the id
  // deleted in SetUp, which the journal knows as deleted.
  const Case cases[] = {
      {"amount raised", {"UPDATE cash_entries SET amount=amount+1000 WHERE id=2"},
       {"L’écriture de caisse n° 2 (REC/2026/00002, 10/03/2026, « Photocopie ou impression », ",
        "a été modifiée hors de l’application : elle ne correspond plus à la ligne n° "},
       {"La clôture du 10/03/2026 (sceau ", "ne correspond plus aux écritures de ce jour"}},
      {"an open day's entry retyped", {"UPDATE cash_entries SET label='Autre' WHERE id=5"},
       {"L’écriture de caisse n° 5 (REC/2026/00005, 11/03/2026, « Autre »"}, {}},
      {"deleted", {"DELETE FROM cash_entries WHERE id=5"},
       {"L’écriture de caisse n° 5 (", "a été supprimée hors de l’application : la ligne n° "}, {}},
      {"added", {"INSERT INTO cash_entries(entry_type,entry_date,label,amount) VALUES('RECETTE','2026-03-10','Vente',900)"},
       {"L’écriture de caisse n° 7 (10/03/2026, « Vente », ", "aucune ligne du journal ne l’enregistre."},
       {"ne correspond plus aux écritures de ce jour"}},
      {"deleted entry put back",
       {"INSERT INTO cash_entries(id,entry_type,entry_date,label,amount,receipt_number) "
        "VALUES(4,'RECETTE','2026-03-11','Photocopie ou impression',200,'REC/2026/00004')"},
       {"L’écriture de caisse n° 4 (REC/2026/00004", "a été remise dans la caisse hors de l’application"}, {}},
      {"closing totals", {"UPDATE cash_closings SET receipts_total=0"}, {},
       {"ses totaux ne sont plus ceux qui ont été scellés"}},
      {"closing seal", {"UPDATE cash_closings SET seal='00112233445566778899aabbccddeeff'"}, {},
       {"La clôture du 10/03/2026 (sceau 0011 2233 4455 6677) ne correspond plus au journal, qui donne "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put_back();
    for (const QString& sql : c.sql) change(sql);
    const TamperReport r = foundation::verify_tamper_evidence();
    EXPECT_TRUE(r.journal.isEmpty()) << r.journal.join('\n').toStdString();
    EXPECT_EQ(r.entries.isEmpty(), c.entries.isEmpty()) << r.entries.join('\n').toStdString();
    for (const QString& part : c.entries) EXPECT_TRUE(holds(r.entries, part)) << part.toStdString() << "\n" << r.entries.join('\n').toStdString();
    // The book has a single closing, so there is one finding for it or none, however many parts of
    // its text are checked.
    EXPECT_EQ(r.closings.size(), c.closings.isEmpty() ? 0 : 1) << r.closings.join('\n').toStdString();
    for (const QString& part : c.closings) EXPECT_TRUE(holds(r.closings, part)) << part.toStdString();
  }
  // The closing's own journal row gone: the chain and the closing both say so.
  put_back();
  // The counter-entry was journalled after the closing, so this deletion leaves a hole inside the
  // chain and not at its end.
  change(QStringLiteral("DELETE FROM audit_logs WHERE id=%1").arg(closing_row_));
  const TamperReport r = foundation::verify_tamper_evidence();
  ASSERT_EQ(r.journal.size(), 1);
  EXPECT_TRUE(holds(r.closings, QStringLiteral("n’a plus sa ligne du journal (n° %1)").arg(closing_row_)))
      << r.closings.join('\n').toStdString();
}

}  // namespace
}  // namespace korindala::documents
