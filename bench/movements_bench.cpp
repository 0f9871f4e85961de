// The movements register on the large fokontany: both reads and the list ready to show, as
// opening the screen does; then opening the form, whose resident choice holds every resident.
#include <benchmark/benchmark.h>

#include "census/movement_form.h"
#include "census/movements_screen.h"
#include "foundation/components/data_table.h"
#include "foundation/components/inputs.h"
#include "foundation/components/searchable_select.h"
#include "large_census.h"

namespace {
using namespace korindala;

foundation::SessionUser clerk() {
  foundation::SessionUser user;
  user.id = 1;
  user.role = QStringLiteral("AGENT");
  return user;
}

void BM_Movements_Load(benchmark::State& state) {
  if (!bench::ensure_large_census()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  bench::bench_app();
  census::MovementsScreen screen(clerk());
  screen.resize(1100, 820);
  for (auto _ : state) {
    screen.reload();
    // The first screenful is drawn.
    for (int r = 0; r < 14 && r < screen.table()->visible_row_count(); ++r)
      benchmark::DoNotOptimize(screen.table()->cell(r, census::MovementsScreen::Resident));
  }
  state.counters["movements"] = double(screen.store().size());
  state.counters["residents"] = double(screen.store().resident_count());
}

void BM_Movements_OpenForm(benchmark::State& state) {
  if (!bench::ensure_large_census()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  bench::bench_app();
  census::MovementsScreen screen(clerk());
  for (auto _ : state) {
    census::MovementFormDialog dialog(&screen, screen.store(), screen.store().defaults(), 0, 1);
    benchmark::DoNotOptimize(dialog.resident_choice()->choices()->rowCount());
  }
}

BENCHMARK(BM_Movements_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Movements_OpenForm)->Unit(benchmark::kMillisecond);

}  // namespace
