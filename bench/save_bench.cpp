// What a clerk waits for when saving a household: the store's whole save (its statements, the
// audit row, one connection opened and closed), with commits flushed to the disk
// (synchronous=FULL). The NORMAL variant runs the same statements on a connection set back to
// synchronous=NORMAL, for comparison only.
#include <benchmark/benchmark.h>

#include <QString>

#include "bench_data_dir.h"
#include "census/household_store.h"
#include "core/bridge.h"
#include "core/database.h"
#include "foundation/seeding.h"

namespace {
using namespace korindala;

void prepare(const char* tag) {
  bench::use_temporary_data_dir(tag);
  core::init_database();
  core::db_execute("INSERT OR IGNORE INTO users(id, username, full_name, password_hash) VALUES(1,'admin','A','x')", {});
}

census::FormValues household_form(int n) {
  census::FormValues v = census::HouseholdStore::defaults();
  v[QStringLiteral("address")] = QStringLiteral("Lot II M %1 Ter").arg(n);
  v[QStringLiteral("sector")] = QStringLiteral("Secteur 3");
  v[QStringLiteral("rooms_count")] = QStringLiteral("4");
  return v;
}

void BM_HouseholdSave_Full(benchmark::State& state) {
  prepare("save-full");
  const census::HouseholdStore store;
  int n = 0;
  for (auto _ : state) {
    const census::SaveResult r = store.save(household_form(++n), 0, 1);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_HouseholdSave_Full)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same two writes (household, audit row) in one transaction on a fresh connection each time.
void run_two_writes(bool full, int n) {
  core::Connection db = core::open_database();
  if (!full) db.exec("PRAGMA synchronous=NORMAL");
  db.exec("BEGIN");
  core::execute_on(db, "INSERT INTO households(code, address, sector) VALUES(?, ?, 'Secteur 3')",
                   {"MEN-B-" + std::to_string(n), "Lot " + std::to_string(n)});
  core::execute_on(db, "INSERT INTO audit_logs(user_id, action, entity, entity_id) VALUES(1,'CREATION','MENAGE',?)",
                   {std::to_string(n)});
  db.exec("COMMIT");
}

void BM_HouseholdWrites_Full(benchmark::State& state) {
  prepare("writes-full");
  int n = 0;
  for (auto _ : state) run_two_writes(true, ++n);
}
BENCHMARK(BM_HouseholdWrites_Full)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HouseholdWrites_Normal(benchmark::State& state) {
  prepare("writes-normal");
  int n = 0;
  for (auto _ : state) run_two_writes(false, ++n);
}
BENCHMARK(BM_HouseholdWrites_Normal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
