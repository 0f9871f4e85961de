// The till of a busy office: closing a day of 500 entries in a cash book of 50 000, and the
// verification of a journal of 200 000 rows (every cash write sealed, every past day closed).
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDateTime>
#include <filesystem>

#include "bench_data_dir.h"
#include "core/data_dir.h"
#include "documents/builtin_templates.h"
#include "documents/till_store.h"
#include "foundation/audit.h"
#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "foundation/tamper_check.h"
#include "support/sample_cash.h"
#include "support/sample_data.h"

namespace {
using namespace korindala;
namespace fs = std::filesystem;
using foundation::BatchStatement;

// The total the journal is filled up to, not a number of rows to add: build_till_data counts what
// is already there first. The description in ensure_till_data repeats this figure by hand.
constexpr int kJournalRows = 200'000;
// Entries written per day, before write_day deletes five of them again.
constexpr int kDayEntries = 500;

// Id 1 is also the user written in the journal rows and in created_by, so the closings carry the
// same user as the entries.
foundation::SessionUser keeper() {
  foundation::SessionUser u;
  u.id = 1;
  u.full_name = QStringLiteral("RAZAFY Vola");
  u.role = QStringLiteral("SECRETAIRE");
  return u;
}

// Clears the batch only after it was executed, so callers can go on filling the same vector; an
// empty batch makes no call.
void commit(std::vector<BatchStatement>& batch) {
  if (batch.empty()) return;
  foundation::CoreClient().execute_batch(batch);
  batch.clear();
}

// The journal row of entry `id` (0: the one just inserted), as the cash book writes it.
BatchStatement sealed(const QString& action, qint64 id, const QString& reference, const QString& details,
                      bool snapshot = false) {
  return foundation::sealed_journal_statement({1, action, QStringLiteral("CAISSE"), reference, details},
                                              foundation::SealedRecord::CashEntry, id, snapshot);
}

// The order counts: entries are journaled before their days are closed, and the filler rows come
// last because their number depends on the rows already written.
void build_till_data() {
  // Far enough ahead that every day of the cash book has passed.
  foundation::set_fixed_date_time(QDateTime(QDate(2027, 6, 1), QTime(9, 0), Qt::UTC));
  testing::SampleData data(documents::builtin_templates());
  testing::add_large_cash_book();
  const foundation::CoreClient db;
  std::vector<BatchStatement> batch;
  // Every entry was journaled when written, and one in ten edited once.
  const foundation::Rows entries = db.query_rows("SELECT id, entry_type, receipt_number, label FROM cash_entries");
  for (const foundation::Row e : entries) {
    const bool receipt = e.text("entry_type") == QLatin1String("RECETTE");
    // An entry without a receipt number is referenced by its label instead.
    batch.push_back(sealed(receipt ? QStringLiteral("ENCAISSEMENT") : QStringLiteral("CREATION"), e.integer("id"),
                           e.text("receipt_number").isEmpty() ? e.text("label") : e.text("receipt_number"),
                           e.text("label")));
    if (e.integer("id") % 10 == 0)
      batch.push_back(sealed(QStringLiteral("MODIFICATION"), e.integer("id"), e.text("id"), e.text("label")));
    // Checked after both rows of an entry were added, so they stay in one batch; it can therefore
    // reach 5001 rows.
    if (batch.size() >= 5000) commit(batch);
  }
  // Writes the remainder, so that the closings below find every entry journaled.
  commit(batch);
  // Every day up to the end of 2025 closed (about 2 000 closings).
  const documents::ClosingOutcome closed = documents::TillStore().close_up_to(QStringLiteral("2025-12-31"), keeper());
  // Ends the process at once, without destructors, so a half-built book never returns to
  // ensure_till_data as finished.
  if (!closed.stored) std::_Exit(1);
  // The rest of the journal: the register's own rows.
  const qint64 rows = db.query_total("SELECT COUNT(*) AS total FROM audit_logs");
  // Starts at the current count: with 57 000 rows present it adds 143 000, the first being
  // HAB-2026-057000. If the target is already reached, it adds none.
  for (qint64 i = rows; i < kJournalRows; ++i) {
    batch.push_back(foundation::journal_statement({1, i % 2 ? QStringLiteral("MODIFICATION") : QStringLiteral("CREATION"),
                                                  QStringLiteral("HABITANT"), QString::number(i),
                                                  QStringLiteral("HAB-2026-%1").arg(i, 6, 10, QChar('0'))}));
    if (batch.size() >= 10000) commit(batch);
  }
  commit(batch);
  foundation::set_fixed_date_time(std::nullopt);
}

bool ensure_till_data() {
  return bench::use_prebuilt_data_dir("korindala-bench-till", "till-1.done",
                                      "50000 cash entries sealed in a 200000-row journal, past days closed",
                                      build_till_data);
}

// A day of 500 entries as the office writes them: sales, special receipts, expenses, five
// sales deleted; each with its journal row.
void write_day(const QString& day) {
  std::vector<BatchStatement> batch;
  // The plain marks take numbers 1 to 8 in order, and ?1 reads the entry type again. The receipt
  // number uses the sequence before the insert: 50000 gives REC/2027/50001. Only one arg() may be
  // applied, since a second could take the %05 of printf for a marker.
  const QString insert = QStringLiteral(
      "INSERT INTO cash_entries(entry_type,entry_date,category,label,amount,payer_name,payment_method,payment_date,"
      "receipt_number,items_json,created_by) VALUES(?,?,?,?,?,'RAKOTO Jean',?,?,"
      "CASE WHEN ?1<>'DEPENSE' THEN 'REC/%1/'||printf('%05d',(SELECT seq FROM sqlite_sequence WHERE "
      "name='cash_entries')+1) ELSE '' END,?,1)")
                             .arg(day.left(4));
  for (int i = 0; i < kDayEntries; ++i) {
    // Out of every 20 entries, 14 are sales, 3 special receipts and 3 expenses: 350, 75 and 75 for
    // the day.
    const int kind = i % 20;
    const QString type = kind < 14 ? QStringLiteral("RECETTE") : kind < 17 ? QStringLiteral("RECETTE_PARTICULIERE")
                                                                            : QStringLiteral("DEPENSE");
    // Runs from 1 to 3 and feeds both the amount and the items, which must agree: entry 4 has
    // quantity 2, amount 1000 and total 1000.
    const int quantity = 1 + i % 3;
    batch.push_back({insert,
                     {type, day, kind < 14 ? QStringLiteral("Édition reçu") : QStringLiteral("Don"),
                      QStringLiteral("Écriture %1").arg(i), kind < 14 ? 500.0 * quantity : 3000.0 + i,
                      i % 5 ? QStringLiteral("Espèces") : QStringLiteral("Mobile Money"), day,
                      kind < 14 ? QStringLiteral(R"([{"id":20,"code":"DOC_RESIDENCE","name":"Certificat de résidence",)"
                                                 R"("category":"Identité et résidence","price":500,"quantity":%1,"total":%2}])")
                                      .arg(quantity)
                                      .arg(500 * quantity)
                                : QString()}});
    // Must directly follow its INSERT, because id 0 stands for the row just inserted.
    batch.push_back(sealed(QStringLiteral("ENCAISSEMENT"), 0, QString(), QStringLiteral("Écriture %1").arg(i)));
  }
  // The entries must be stored before the query below can choose among them.
  commit(batch);
  const foundation::Rows doomed = foundation::CoreClient().query_rows(
      "SELECT id FROM cash_entries WHERE entry_date=? AND entry_type='RECETTE' ORDER BY id LIMIT 5", {day});
  for (const foundation::Row d : doomed) {
    // Journaled with a snapshot before the DELETE, while the entry still exists.
    batch.push_back(sealed(QStringLiteral("SUPPRESSION"), d.integer("id"), d.text("id"), QStringLiteral("supprimée"), true));
    batch.push_back({"DELETE FROM cash_entries WHERE id=?", {d.integer("id")}});
  }
  commit(batch);
}

void BM_Cash_CloseDay(benchmark::State& state) {
  if (!ensure_till_data()) return state.SkipWithError("the till data could not be built");
  // A copy of the prebuilt book, so that the closings made here stay out of it.
  const fs::path source = core::resolve_database_path();
  // The source path was resolved before this switch; from here on resolve_database_path() names
  // the copy's place.
  bench::use_temporary_data_dir("till-close");
  fs::create_directories(core::resolve_database_path().parent_path());
  fs::copy_file(source, core::resolve_database_path(), fs::copy_options::overwrite_existing);
  foundation::set_fixed_date_time(QDateTime(QDate(2030, 1, 1), QTime(9, 0), Qt::UTC));
  const documents::TillStore till;
  QDate day(2027, 1, 1);
  int gaps = 0;
  for (auto _ : state) {
    // Writing the day is kept out of the measure. Each iteration takes a new day, 2027-01-01 to
    // 2027-01-10, because the previous one is already closed.
    state.PauseTiming();
    const QString iso = day.toString(Qt::ISODate);
    write_day(iso);
    day = day.addDays(1);
    state.ResumeTiming();
    const documents::ClosingOutcome out = till.close_day(iso, keeper());
    if (!out.stored) return state.SkipWithError(out.message.toStdString().c_str());
    gaps = int(out.closings.front().gaps.size());
  }
  foundation::set_fixed_date_time(std::nullopt);
  // The 5 matches the LIMIT in write_day, leaving 495 entries.
  state.counters["entries"] = kDayEntries - 5;
  state.counters["gaps"] = gaps;
}
// A fixed count, since each iteration makes the book one day larger.
BENCHMARK(BM_Cash_CloseDay)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Integrity_Verify(benchmark::State& state) {
  // Needed even when BM_Cash_CloseDay ran first, as that benchmark leaves the program on its
  // temporary folder.
  if (!ensure_till_data()) return state.SkipWithError("the till data could not be built");
  foundation::TamperReport report;
  for (auto _ : state) report = foundation::verify_tamper_evidence();
  // Tested after the loop, outside the measure: a journal that does not verify gives an error with
  // the report's lines instead of a time.
  if (!report.intact()) return state.SkipWithError(report.lines().join('\n').toStdString().c_str());
  // Taken from the report rather than the constants, so the counters show what the verification
  // counted.
  state.counters["journal_rows"] = report.journal_rows;
  state.counters["entries"] = report.entry_count;
  state.counters["closings"] = report.closing_count;
}
BENCHMARK(BM_Integrity_Verify)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
