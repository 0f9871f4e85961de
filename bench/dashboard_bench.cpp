// The dashboard on the large fokontany: every read sent together and the screen's figures and
// recent documents shown.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "foundation/components/card.h"
#include "dashboard/dashboard_screen.h"
#include "large_census.h"

namespace {
using namespace korindala;

void BM_Dashboard_Load(benchmark::State& state) {
  if (!bench::ensure_large_census()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  bench::bench_app();
  dashboard::DashboardScreen screen(foundation::SettingsMap{}, [](const QString&) {});
  screen.resize(1100, 820);
  for (auto _ : state) screen.reload();
  state.counters["population"] = screen.card(dashboard::Figure::Population)->value().toDouble();
  state.counters["movements_30d"] = screen.card(dashboard::Figure::Movements)->value().toDouble();
}

BENCHMARK(BM_Dashboard_Load)->Unit(benchmark::kMillisecond);

}  // namespace
