// The dashboard on the large fokontany: its eleven reads and the figures ready to show.
#include <benchmark/benchmark.h>

#include "foundation/dashboard/dashboard_store.h"
#include "foundation/formatting.h"
#include "large_census.h"

namespace {
using namespace korindala;

void BM_Dashboard_Load(benchmark::State& state) {
  if (!bench::ensure_large_census()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  bench::bench_app();
  foundation::DashboardData data;
  for (auto _ : state) {
    data = foundation::DashboardStore::load();
    benchmark::DoNotOptimize(foundation::format_amount(data.figure(foundation::Figure::MonthBalance)));
  }
  state.counters["population"] = data.figure(foundation::Figure::Population);
  state.counters["documents_today"] = data.figure(foundation::Figure::DocumentsToday);
  state.counters["movements_30d"] = data.figure(foundation::Figure::Movements);
}

BENCHMARK(BM_Dashboard_Load)->Unit(benchmark::kMillisecond);

}  // namespace
