// The backup and users screens on a large fokontany (6 000 households, 30 000 residents, 3 000
// photos) whose journal holds 200 000 entries: a backup flushed to disk against a plain file
// copy flushed the same way, a restore, and the users screen's two reads with both tables ready.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <vector>

#include "admin/users_screen.h"
#include "bench_data_dir.h"
#include "core/database.h"
#include "core/data_dir.h"
#include "core/kept_copies.h"
#include "core/maintenance.h"
#include "core/platform.h"
#include "foundation/components/data_table.h"
#include "support/sample_census.h"
#include "support/sample_data.h"

namespace {
using namespace korindala;
namespace fs = std::filesystem;

constexpr int kJournalRows = 200'000;

int arg_count = 1;
char arg0[] = "korindala_bench";
char* args[] = {arg0, nullptr};

void build_large_admin_data() {
  const QGuiApplication app(arg_count, args);  // the sample photos are drawn and encoded
  testing::SampleData data;
  testing::add_large_census();
  core::Connection db = core::open_database();
  const std::string sql =
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" + std::to_string(kJournalRows) +
      ") INSERT INTO audit_logs(user_id, action, entity, entity_id, details, created_at) "
      "SELECT 1, CASE i%3 WHEN 0 THEN 'CREATION' WHEN 1 THEN 'MODIFICATION' ELSE 'ARCHIVAGE' END, "
      "'HABITANT', i, 'HAB-2026-' || printf('%06d', i), datetime('2024-01-01', '+' || (i/50) || ' hours') FROM n";
  if (!db.exec(sql.c_str())) std::_Exit(1);
}

// The large fokontany with its long journal, built once and kept between runs.
bool ensure_large_admin_data() {
  return bench::use_prebuilt_data_dir("korindala-bench-admin", "large-admin-1.done",
                                      "6000 households, 30000 residents, 3000 photos, 200000 journal entries",
                                      build_large_admin_data);
}

fs::path backup_destination() { return fs::temp_directory_path() / "korindala-bench-admin-backup.sqlite"; }

void BM_Backup_Large(benchmark::State& state) {
  if (!ensure_large_admin_data()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  const fs::path destination = backup_destination();
  for (auto _ : state) core::backup_database(destination);  // copied, flushed, renamed
  state.counters["mb"] = double(fs::file_size(destination)) / (1024.0 * 1024.0);
  std::error_code ignored;
  fs::remove(destination, ignored);
}
BENCHMARK(BM_Backup_Large)->Unit(benchmark::kMillisecond)->Iterations(5);

// A restore of the whole large register onto itself as it stands: the checks and migration on a
// temporary copy, the register's fingerprint, the dated copy of the replaced register and the
// swap. The dated copies it keeps are removed between runs, outside the measure.
void BM_Restore_Large(benchmark::State& state) {
  if (!ensure_large_admin_data()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  const fs::path source = backup_destination();
  core::backup_database(source);
  const fs::path live = core::resolve_database_path();
  for (auto _ : state) {
    core::restore_database(source);
    state.PauseTiming();
    for (const fs::path& kept : core::previous_copies(live)) fs::remove(kept);
    state.ResumeTiming();
  }
  state.counters["mb"] = double(fs::file_size(source)) / (1024.0 * 1024.0);
  std::error_code ignored;
  fs::remove(source, ignored);
}
BENCHMARK(BM_Restore_Large)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor a backup is measured against: the live file read and written whole, then flushed.
void BM_Backup_PlainCopy(benchmark::State& state) {
  if (!ensure_large_admin_data()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  const fs::path live = core::resolve_database_path();
  const fs::path destination = backup_destination();
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    {
      std::ifstream in(live, std::ios::binary);
      std::ofstream out(destination, std::ios::binary | std::ios::trunc);
      while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0)
        out.write(buffer.data(), in.gcount());
    }
    core::platform::flush_file(destination);
  }
  state.counters["mb"] = double(fs::file_size(destination)) / (1024.0 * 1024.0);
  std::error_code ignored;
  fs::remove(destination, ignored);
}
BENCHMARK(BM_Backup_PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

QApplication& app() {
  static QApplication* instance = [] {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
    return new QApplication(arg_count, args);
  }();
  return *instance;
}

// Opening the users screen: the accounts and the 300 newest journal entries read, both tables
// filled and their first rows drawn.
void BM_Users_LoadJournal(benchmark::State& state) {
  if (!ensure_large_admin_data()) {
    state.SkipWithError("the large fokontany could not be built");
    return;
  }
  app();
  foundation::SessionUser admin;
  admin.id = 1;
  admin.role = QStringLiteral("ADMIN");
  admin::UsersScreen screen(admin);
  screen.resize(1200, 900);
  for (auto _ : state) {
    screen.reload();
    ui::DataTable* journal = screen.journal_table();
    for (int r = 0; r < 20 && r < journal->visible_row_count(); ++r) benchmark::DoNotOptimize(journal->cell(r, 0));
  }
  state.counters["journal_rows"] = double(screen.store().journal().size());
  state.counters["rss_mb"] = bench::rss_mb();
}
BENCHMARK(BM_Users_LoadJournal)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
