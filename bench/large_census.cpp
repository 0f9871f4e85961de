#include "large_census.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifdef __unix__
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "support/sample_census.h"
#include "support/sample_data.h"
#include "support/sample_large_activity.h"

namespace korindala::bench {
namespace {

namespace fs = std::filesystem;

int arg_count = 1;
char arg0[] = "korindala_bench";
char* args[] = {arg0, nullptr};

void build_large_census() {
  const QGuiApplication app(arg_count, args);  // fonts and image plugins for the photos
  testing::SampleData data;
  testing::add_large_census();
  testing::add_large_movements();
  testing::add_large_documents();
  testing::add_large_cash_entries();
}

}  // namespace

// Built in a child process, so that a benchmark's memory figure is the screen's, not the
// builder's.
bool ensure_large_census() {
  static int state = 0;  // 0 unknown, 1 ready, -1 failed
  const fs::path dir = fs::temp_directory_path() / "korindala-bench-census";
#ifdef _WIN32
  _putenv_s("XDG_DATA_HOME", dir.string().c_str());
  if (!std::getenv("QT_QPA_PLATFORM")) _putenv_s("QT_QPA_PLATFORM", "offscreen");
#else
  ::setenv("XDG_DATA_HOME", dir.c_str(), 1);  // other benchmarks point it elsewhere
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
  if (state) return state > 0;
  const fs::path marker = dir / "large-census-2.done";
  if (!fs::exists(marker)) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    std::fprintf(stderr, "Building the large fokontany in %s (once)…\n", dir.string().c_str());
#ifdef __unix__
    const pid_t child = ::fork();
    if (child == 0) {
      build_large_census();
      std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state = -1;
      return false;
    }
#else
    build_large_census();
#endif
    std::ofstream(marker) << "6000 households, 30000 residents, 3000 photos, 20000 movements, "
                             "20000 documents, 50000 cash entries\n";
  }
  state = 1;
  return true;
}

QApplication& bench_app() {
  static QApplication* instance = new QApplication(arg_count, args);
  return *instance;
}

}  // namespace korindala::bench
