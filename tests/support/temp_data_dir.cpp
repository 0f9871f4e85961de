#include "support/temp_data_dir.h"

#include <cstdlib>
#include <random>
#include <string>

namespace korindala::testing {
namespace fs = std::filesystem;

void TempDataDir::SetUp() {
  std::random_device rd;
  root_ = fs::temp_directory_path() / ("korindala-test-" + std::to_string(rd()) + std::to_string(rd()));
  home_ = root_ / "data";
  fs::create_directories(home_);
  fs::create_directories(root_ / "scratch");
  ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
}

void TempDataDir::TearDown() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

}  // namespace korindala::testing
