// Cost of the SQL bridge against plain sqlite3 stepping, on a residents-like table.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "bench_data_dir.h"
#include "core/bridge.h"
#include "core/commands.h"
#include "core/data_dir.h"
#include "core/database.h"

namespace {
using namespace korindala;

// Shared by the three benchmarks, so that they all read the same rows in the same order.
constexpr const char* kQuery = "SELECT * FROM wide_residents ORDER BY id";

// 35 columns: text, integer and real, filled like a real register.
void create_table(int rows) {
  core::init_database();
  core::Connection db = core::open_database();
  // The drop lets another row count replace the table of the previous size. The id plus 26 texts,
  // 5 integers and 3 reals make the 35 columns.
  std::string ddl = "DROP TABLE IF EXISTS wide_residents; CREATE TABLE wide_residents (id INTEGER PRIMARY KEY";
  for (int c = 0; c < 26; ++c) ddl += ", t" + std::to_string(c) + " TEXT";
  for (int c = 0; c < 5; ++c) ddl += ", i" + std::to_string(c) + " INTEGER";
  for (int c = 0; c < 3; ++c) ddl += ", r" + std::to_string(c) + " REAL";
  ddl += ");";
  db.exec(ddl.c_str());
  // One transaction for all rows; otherwise each insert would commit on its own and filling 100
  // 000 rows would be far slower.
  db.exec("BEGIN");
  std::string insert = "INSERT INTO wide_residents VALUES (?";
  for (int c = 0; c < 34; ++c) insert += ",?";
  insert += ")";
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db.get(), insert.c_str(), -1, &st, nullptr);
  // Static storage keeps these strings alive, as SQLITE_STATIC requires: SQLite reads them in
  // place without copying.
  static const char* words[] = {"RAKOTO", "Andrianina Hery", "Antananarivo", "Cultivateur",
                                "2019-04-12", "Célibataire", "", "Malagasy", "Lot II M 45 Ter"};
  for (int r = 0; r < rows; ++r) {
    sqlite3_bind_int(st, 1, r + 1);
    for (int c = 0; c < 26; ++c) {
      const char* w = words[(r + c) % 9];
      // Parameters count from 1 and the id takes the first, so the texts fill 2 to 27, the
      // integers 28 to 32 and the reals 33 to 35. Row 0 has nulls in t0, t11 and t22; row 1 in t10
      // and t21.
      if ((r + c) % 11 == 0) sqlite3_bind_null(st, c + 2);
      else sqlite3_bind_text(st, c + 2, w, -1, SQLITE_STATIC);
    }
    for (int c = 0; c < 5; ++c) sqlite3_bind_int64(st, 28 + c, r * 7 + c);
    for (int c = 0; c < 3; ++c) sqlite3_bind_double(st, 33 + c, r * 0.5 + c);
    sqlite3_step(st);
    // A reset keeps the old bindings, but each pass binds all 35 parameters again, so no value
    // carries over from the previous row.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  db.exec("COMMIT");
}

// The library may call a benchmark several times while it settles the iteration count; the statics
// keep the table as long as the size stays the same. The folder is set up only once because doing
// so erases it.
void ensure_rows(int rows) {
  static int current = -1;
  static bool dir_ready = false;
  if (!dir_ready) {
    bench::use_temporary_data_dir("bridge");
    dir_ready = true;
  }
  if (current != rows) {
    create_table(rows);
    current = rows;
  }
}

void BM_Bridge_Query(benchmark::State& state) {
  ensure_rows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The row set is local to the loop, so freeing it is timed along with the query.
    core::RowSet rows = core::db_query(kQuery, {});
    benchmark::DoNotOptimize(rows.row_count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The baseline opens, prepares, steps and closes in each iteration, and reads every cell without
// storing it.
void BM_Bridge_RawStep(benchmark::State& state) {
  ensure_rows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::string path = core::resolve_database_path().string();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kQuery, -1, &st, nullptr);
    const int columns = sqlite3_column_count(st);
    std::size_t checksum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) {
        // The type is asked before the value, since reading a column may convert it and leave its
        // type undefined.
        switch (sqlite3_column_type(st, c)) {
          case SQLITE_INTEGER: checksum += static_cast<std::size_t>(sqlite3_column_int64(st, c)); break;
          case SQLITE_FLOAT: checksum += static_cast<std::size_t>(sqlite3_column_double(st, c)); break;
          case SQLITE_TEXT:
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            // Called after sqlite3_column_text, so the length is that of the UTF-8 text just
            // fetched.
            checksum += static_cast<std::size_t>(sqlite3_column_bytes(st, c));
            break;
          default: break;
        }
      }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    benchmark::DoNotOptimize(checksum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Bridge_Invoke(benchmark::State& state) {
  ensure_rows(static_cast<int>(state.range(0)));
  // Built outside the loop, so the cost of preparing the arguments is not measured.
  const nlohmann::json args = {{"sql", kQuery}, {"params", nlohmann::json::array()}};
  for (auto _ : state) {
    core::CommandResult r = core::invoke("db_query", args);
    benchmark::DoNotOptimize(r.value.size());
  }
  // Items are rows, which makes the rates of the three benchmarks directly comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Grouped by size so the table is built once per size.
void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Bridge_Query)->Apply(sizes);
BENCHMARK(BM_Bridge_RawStep)->Apply(sizes);
BENCHMARK(BM_Bridge_Invoke)->Apply(sizes);
