// The residents screen on a large fokontany (6 000 households, 30 000 residents, 3 000 of
// them with a JPEG photo of about 40 KB): loading the list and one keystroke of search, with
// the list statement in use (no photos) and with the older one that still loads every photo.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_data_dir.h"
#include "census/residents_screen.h"
#include "foundation/components/data_table.h"
#include "foundation/components/search_box.h"
#include "foundation/session_user.h"
#include "large_census.h"

namespace {
using namespace korindala;
using bench::bench_app;
using bench::ensure_large_census;

// The statement the list used before photos were left out of it.
const char* const kListWithPhotos =
    "SELECT r.*, h.code household_code, h.address, h.sector FROM residents r "
    "LEFT JOIN households h ON h.id=r.household_id "
    "ORDER BY CASE WHEN r.status='ACTIF' THEN 0 ELSE 1 END, r.id DESC";

// Rows a 900 px window shows at once.
constexpr int kFirstScreenful = 14;

// The screen of a clerk, built once; each iteration reloads it as opening it does.
std::unique_ptr<census::ResidentsScreen> make_residents_screen(bool with_photos) {
  foundation::SessionUser clerk;
  clerk.id = 1;
  clerk.role = QStringLiteral("AGENT");
  auto screen = std::make_unique<census::ResidentsScreen>(clerk, nullptr);
  screen->resize(1100, 820);
  if (with_photos) {
    screen->store().set_list_sql(QString::fromLatin1(kListWithPhotos));
    screen->reload();
  }
  return screen;
}

void load_list(benchmark::State& state, bool with_photos) {
  if (!ensure_large_census()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  bench_app();
  auto screen = make_residents_screen(with_photos);
  for (auto _ : state) {
    // The store reads the list, indexes it, and the model is ready to paint.
    screen->reload();
    // The first screenful is drawn: its thumbnails are read and decoded.
    ui::DataTable* table = screen->table();
    for (int r = 0; r < kFirstScreenful && r < table->visible_row_count(); ++r)
      benchmark::DoNotOptimize(table->cell(r, 0));
  }
  state.counters["rows"] = double(screen->store().size());
  state.counters["thumbnails"] = double(screen->thumbnails().cached());
  state.counters["rss_mb"] = bench::rss_mb();
}

void filter_list(benchmark::State& state, bool with_photos) {
  if (!ensure_large_census()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  bench_app();
  auto screen = make_residents_screen(with_photos);
  screen->search_box()->setText(QStringLiteral("rako"));
  bool longer = true;
  for (auto _ : state) {
    // One key typed or erased: the whole list is filtered again and the count follows.
    screen->search_box()->setText(longer ? QStringLiteral("rakot") : QStringLiteral("rako"));
    longer = !longer;
  }
  state.counters["shown"] = double(screen->table()->visible_row_count());
  state.counters["rss_mb"] = bench::rss_mb();
}

void BM_Residents_LoadList(benchmark::State& state) { load_list(state, false); }
void BM_Residents_Filter(benchmark::State& state) { filter_list(state, false); }
void BM_Residents_LoadList_PhotosInList(benchmark::State& state) { load_list(state, true); }
void BM_Residents_Filter_PhotosInList(benchmark::State& state) { filter_list(state, true); }

BENCHMARK(BM_Residents_LoadList)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Residents_Filter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Residents_LoadList_PhotosInList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Residents_Filter_PhotosInList)->Unit(benchmark::kMillisecond);

}  // namespace
