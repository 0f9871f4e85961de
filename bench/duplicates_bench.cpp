// A new resident's form checked against the 30 000 residents already registered.
#include <benchmark/benchmark.h>

#include "census/resident_duplicates.h"
#include "census/resident_store.h"
#include "large_census.h"

namespace {
using namespace korindala;

void BM_Residents_DuplicateCheck(benchmark::State& state) {
  if (!bench::ensure_large_census()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  bench::bench_app();
  census::ResidentStore store;
  store.load();
  // A registered person typed again, accents, case and spaces aside, with a CIN of another one.
  const foundation::Row known = store.row(store.size() / 2);
  census::FormValues values = store.defaults();
  values[QStringLiteral("last_name")] = QStringLiteral("  ") + known.text("last_name").toLower();
  values[QStringLiteral("first_names")] = known.text("first_names").toUpper() + QStringLiteral(" ");
  values[QStringLiteral("birth_date")] = known.text("birth_date");
  values[QStringLiteral("cin_number")] = QStringLiteral("1 0000 0000 041");
  std::size_t found = 0;
  for (auto _ : state) found = census::resident_duplicates(store.rows(), values).size();
  state.counters["matches"] = double(found);
}

BENCHMARK(BM_Residents_DuplicateCheck)->Unit(benchmark::kMillisecond);

}  // namespace
