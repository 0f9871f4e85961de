// The reports screen on a large fokontany (6 000 households, 30 000 residents, 10 000 aid
// attributions): the three reads with every figure, the whole population list as PDF, the
// population CSV and the official one-page report.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifdef __unix__
#include <sys/wait.h>
#include <unistd.h>
#endif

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
namespace fs = std::filesystem;

constexpr int kAidAttributions = 10'000;

void build_large_reports_data() {
  int argc = 1;
  char arg0[] = "korindala_bench";
  char* argv[] = {arg0, nullptr};
  const QGuiApplication app(argc, argv);  // the sample photos are drawn and encoded
  testing::SampleData data;
  data.fokontany_identity();
  testing::add_large_census();
  testing::add_large_aid_history(kAidAttributions);
}

// Built once and kept in the temporary folder between runs, in a child process so that the
// memory figures below are the reports', not the builder's.
bool ensure_large_reports_data() {
  static int state = 0;  // 0 unknown, 1 ready, -1 failed
  const fs::path dir = fs::temp_directory_path() / "korindala-bench-reports";
  ::setenv("XDG_DATA_HOME", dir.c_str(), 1);  // other benchmarks point it elsewhere
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (state) return state > 0;
  const fs::path marker = dir / "large-reports-1.done";
  if (!fs::exists(marker)) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    std::fprintf(stderr, "Building the large fokontany with its aid history in %s (once)…\n", dir.c_str());
#ifdef __unix__
    const pid_t child = ::fork();
    if (child == 0) {
      build_large_reports_data();
      std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state = -1;
      return false;
    }
#else
    build_large_reports_data();
#endif
    std::ofstream(marker) << "6000 households, 30000 residents, 10000 aid attributions\n";
  }
  state = 1;
  return true;
}

double rss_mb() {
#ifdef __unix__
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
#else
  return 0;
#endif
}

// The peak of the process, the figure that counts when a benchmark runs alone (a filter).
double peak_rss_mb() {
#ifdef __unix__
  double peak = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmHWM: %lf kB", &peak) == 1) break;
    std::fclose(f);
  }
  return peak / 1024.0;
#else
  return 0;
#endif
}

const admin::ReportStore* loaded_store(benchmark::State& state) {
  if (!ensure_large_reports_data()) {
    state.SkipWithError("the large fokontany could not be built");
    return nullptr;
  }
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
  admin::ReportStore store;
  for (auto _ : state) {
    store.load();
    benchmark::DoNotOptimize(store.figures().roofs);
  }
  state.counters["residents"] = double(store.figures().population);
  state.counters["households"] = double(store.figures().households);
  state.counters["aid"] = double(store.aid().size());
  state.counters["rss_mb"] = rss_mb();
}
BENCHMARK(BM_Reports_Load)->Unit(benchmark::kMillisecond)->Iterations(10);

// From the loaded lists to the PDF bytes: rows built, every page laid out, the file finished.
void BM_Reports_PopulationListPdf(benchmark::State& state) {
  const admin::ReportStore* store = loaded_store(state);
  if (!store) return;
  const foundation::SettingsMap settings = samples::sample_settings();
  int pages = 0;
  qsizetype bytes = 0;
  for (auto _ : state) {
    const admin::TableReport report = admin::population_list_report(
        store->residents(), store->figures().households, settings, store->today());
    pdf::HaruCanvas canvas;
    admin::layout_table_report(canvas, report, settings);
    const QByteArray pdf = canvas.finish();
    pages = canvas.page_count();
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.constData());
  }
  state.counters["rows"] = double(store->residents().size());
  state.counters["pages"] = double(pages);
  state.counters["mb"] = double(bytes) / (1024.0 * 1024.0);
  state.counters["rss_mb"] = peak_rss_mb();
}
BENCHMARK(BM_Reports_PopulationListPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Reports_PopulationCsv(benchmark::State& state) {
  const admin::ReportStore* store = loaded_store(state);
  if (!store) return;
  qsizetype bytes = 0;
  for (auto _ : state) {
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
