// The movements register on the large fokontany: both reads and the list ready to show.
#include <benchmark/benchmark.h>

#include "census/movement_store.h"
#include "large_census.h"

namespace {
using namespace korindala;

void BM_Movements_Load(benchmark::State& state) {
  if (!bench::ensure_large_census()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  bench::bench_app();
  census::MovementStore store;
  for (auto _ : state) store.load();
  state.counters["movements"] = double(store.size());
  state.counters["residents"] = double(store.resident_count());
}

BENCHMARK(BM_Movements_Load)->Unit(benchmark::kMillisecond);

}  // namespace
