#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/database.h"

#ifdef __unix__
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// Points the data folder at <temp>/<folder>, where `build` fills a database once; the data is
// kept between runs, a marker file saying it is complete. It is built in a child process so
// that the memory figures of the benchmarks are theirs, not the builder's. False when the
// build failed.
inline bool use_prebuilt_data_dir(const std::string& folder, const std::string& marker,
                                  const std::string& description, void (*build)()) {
  namespace fs = std::filesystem;
  static std::map<std::string, int> states;  // 1 ready, -1 failed
  const fs::path dir = fs::temp_directory_path() / folder;
#ifdef _WIN32
  _putenv_s("XDG_DATA_HOME", dir.string().c_str());
  _putenv_s("QT_QPA_PLATFORM", "offscreen");
#else
  ::setenv("XDG_DATA_HOME", dir.c_str(), 1);  // other benchmarks point it elsewhere
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
  int& state = states[folder];
  if (state) return state > 0;
  if (!fs::exists(dir / marker)) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    std::fprintf(stderr, "Building %s in %s (once)…\n", description.c_str(), dir.string().c_str());
#ifdef __unix__
    const pid_t child = ::fork();
    if (child == 0) {
      build();
      std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state = -1;
      return false;
    }
#else
    build();
#endif
    std::ofstream(dir / marker) << description << '\n';
  }
  // Data kept from an older build is brought to this build's schema, as a start would.
  try {
    core::init_database();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", dir.string().c_str(), e.what());
    state = -1;
    return false;
  }
  state = 1;
  return true;
}

// The process's resident memory now, and its peak (what counts when a benchmark runs alone).
inline double rss_mb() {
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

inline double peak_rss_mb() {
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

}  // namespace korindala::bench
