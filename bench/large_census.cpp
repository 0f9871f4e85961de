/*
 * Fills a data folder with a large sample census through a builder handed to
 * use_prebuilt_data_dir, and gives the benchmarks one shared application object. The census is
 * added before the movements, documents and cash entries.
 */
#include "large_census.h"

#include <QApplication>
#include <QGuiApplication>

#include <memory>

#include "bench_app.h"
#include "bench_data_dir.h"
#include "support/sample_census.h"
#include "support/sample_data.h"
#include "support/sample_large_activity.h"

namespace korindala::bench {
namespace {

// QGuiApplication keeps references to the argument count and array for as long as it lives, so
// they have static storage.
int arg_count = 1;
char arg0[] = "korindala_bench";
char* args[] = {arg0, nullptr};

void build_large_census() {
  // Fonts and image plugins for the photos (the forked builder may hold its parent's already).
  std::unique_ptr<QGuiApplication> app;
  if (!QCoreApplication::instance()) app = std::make_unique<QGuiApplication>(arg_count, args);
  testing::SampleData data;
  testing::add_large_census();
  testing::add_large_movements();
  testing::add_large_documents();
  testing::add_large_cash_entries();
}

}  // namespace

bool ensure_large_census() {
  return use_prebuilt_data_dir("korindala-bench-census", "large-census-2.done",
                               "6000 households, 30000 residents, 3000 photos, 20000 movements, "
                               "20000 documents, 50000 cash entries",
                               build_large_census);
}

QApplication& bench_app() { return application(); }

}  // namespace korindala::bench
