#include "support/temp_data_dir.h"

#include <cstdlib>
#include <random>
#include <string>

#include "core/data_dir.h"

namespace korindala::testing {
namespace fs = std::filesystem;

void TempDataDir::SetUp() {
  std::random_device rd;
  root_ = fs::temp_directory_path() / ("korindala-test-" + std::to_string(rd()) + std::to_string(rd()));
#ifdef _WIN32
  // Windows has no XDG_DATA_HOME: the core is pointed at the folder directly, and the folder's
  // name carries accents so that every test goes through UTF-16 paths.
  home_ = root_ / fs::path(u8"Fokontany Ambohimanarina été") / "AppData";
  core::test_hooks::data_root_override = home_;
#else
  home_ = root_ / "data";
  ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
#endif
  fs::create_directories(home_);
  fs::create_directories(root_ / "scratch");
}

void TempDataDir::TearDown() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

}  // namespace korindala::testing
