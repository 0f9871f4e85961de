// The reports screen on a large fokontany (6 000 households, 30 000 residents, 10 000 aid
// attributions): the three reads with every figure, the whole population list as PDF, the
// population CSV and the official one-page report.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench_data_dir.h"
#include "admin/report_csv.h"
#include "admin/report_papers.h"
#include "admin/report_store.h"
#include "foundation/paper/haru_canvas.h"
#include "sample_papers.h"
#include "support/sample_census.h"
#include "support/sample_data.h"
#include "support/sample_reports.h"

namespace {
using namespace korindala;

// The description passed to use_prebuilt_data_dir repeats this figure as text, so the two must
// change together.
constexpr int kAidAttributions = 10'000;

void build_large_reports_data() {
  int argc = 1;
  char arg0[] = "korindala_bench";
  char* argv[] = {arg0, nullptr};
  // Declared after the arguments it refers to and before the sample data: locals are destroyed in
  // reverse order, so the application outlives the data and the arguments outlive the application.
  const QGuiApplication app(argc, argv);  // the sample photos are drawn and encoded
  testing::SampleData data;
  data.fokontany_identity();
  testing::add_large_census();
  testing::add_large_aid_history(kAidAttributions);
}

// The large fokontany with its aid history, built once and kept between runs.
bool ensure_large_reports_data() {
  return bench::use_prebuilt_data_dir("korindala-bench-reports", "large-reports-1.done",
                                      "6000 households, 30000 residents, 10000 aid attributions",
                                      build_large_reports_data);
}

// Gives the benchmarks that only read the lists one store, loaded outside their timed loops. On
// null the state is already marked as skipped, so the caller just returns before its loop.
const admin::ReportStore* loaded_store(benchmark::State& state) {
  if (!ensure_large_reports_data()) {
    state.SkipWithError("the large fokontany could not be built");
    return nullptr;
  }
  // The lambda runs on the first call that gets this far, after the data folder is ready, because
  // load() reads from it. Later calls return the same store, which is kept until the process ends.
  static admin::ReportStore* store = [] {
    auto* s = new admin::ReportStore;
    s->load();
    return s;
  }();
  return store;
}

void BM_Reports_Load(benchmark::State& state) {
  if (!ensure_large_reports_data()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  // A store of its own, since each iteration loads it again; reloading the shared one would change
  // the lists under the other benchmarks.
  admin::ReportStore store;
  for (auto _ : state) {
    store.load();
    benchmark::DoNotOptimize(store.figures().roofs);
  }
  state.counters["residents"] = double(store.figures().population);
  state.counters["households"] = double(store.figures().households);
  state.counters["aid"] = double(store.aid().size());
  state.counters["rss_mb"] = bench::rss_mb();
}
// The count is fixed at 10 loads instead of being chosen by the library from the elapsed time.
BENCHMARK(BM_Reports_Load)->Unit(benchmark::kMillisecond)->Iterations(10);

// From the loaded lists to the PDF bytes: rows built, every page laid out, the file finished.
void BM_Reports_PopulationListPdf(benchmark::State& state) {
  const admin::ReportStore* store = loaded_store(state);
  if (!store) return;
  const foundation::SettingsMap settings = samples::sample_settings();
  // Both are overwritten at each iteration, so the counters describe the last PDF built, not a
  // sum.
  int pages = 0;
  qsizetype bytes = 0;
  for (auto _ : state) {
    const admin::TableReport report = admin::population_list_report(
        store->residents(), store->figures().households, settings, store->today());
    // Each iteration draws on a new canvas, so pages do not pile up from one PDF to the next.
    pdf::HaruCanvas canvas;
    admin::layout_table_report(canvas, report, settings);
    const QByteArray pdf = canvas.finish();
    pages = canvas.page_count();
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.constData());
  }
  state.counters["rows"] = double(store->residents().size());
  state.counters["pages"] = double(pages);
  // Bytes to binary megabytes: 3 145 728 bytes give 3.0.
  state.counters["mb"] = double(bytes) / (1024.0 * 1024.0);
  state.counters["rss_mb"] = bench::peak_rss_mb();
}
BENCHMARK(BM_Reports_PopulationListPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Reports_PopulationCsv(benchmark::State& state) {
  const admin::ReportStore* store = loaded_store(state);
  if (!store) return;
  qsizetype bytes = 0;
  for (auto _ : state) {
    // The rows come from the list already in memory, so the time covers building the text and no
    // database read.
    const QByteArray csv = admin::build_csv(admin::population_csv(), store->residents());
    bytes = csv.size();
    benchmark::DoNotOptimize(csv.constData());
  }
  state.counters["rows"] = double(store->residents().size());
  state.counters["mb"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Reports_PopulationCsv)->Unit(benchmark::kMillisecond);

// The official report with the logo, the signature and the stamp.
void BM_Reports_AgeReportPdf(benchmark::State& state) {
  const admin::ReportStore* store = loaded_store(state);
  if (!store) return;
  const foundation::SettingsMap settings = samples::sample_settings();
  // Derived once before the loop: only the rendering is timed, not the grouping of the figures.
  const admin::AgeReport report = admin::age_report_of(store->figures());
  qsizetype bytes = 0;
  for (auto _ : state) {
    const QByteArray pdf = admin::render_population_age_report(settings, report);
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.constData());
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_Reports_AgeReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace
