#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace korindala::bench {

// Points the data folder at a fresh temporary folder for the life of the process.
inline std::filesystem::path use_temporary_data_dir(const std::string& tag) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("korindala-bench-" + tag);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  fs::create_directories(dir);
#ifdef _WIN32
  _putenv_s("XDG_DATA_HOME", dir.string().c_str());
#else
  ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
#endif
  return dir;
}

}  // namespace korindala::bench
