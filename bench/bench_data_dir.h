#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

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

// Points the data folder at a database kept in the temporary folder between runs, built once by
// `build` (in a child process where there is fork(), so that memory figures are not the
// builder's). `marker` names what was built: a different text rebuilds it. False when the
// build failed.
inline bool use_kept_database(const std::string& tag, const std::string& marker, const std::function<void()>& build) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("korindala-bench-" + tag);
#ifdef _WIN32
  _putenv_s("XDG_DATA_HOME", dir.string().c_str());
  _putenv_s("QT_QPA_PLATFORM", "offscreen");
#else
  ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
  const fs::path done = dir / "built.txt";
  std::string built;
  if (std::ifstream in(done); in) std::getline(in, built);
  if (built == marker) return true;
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  fs::create_directories(dir);
  std::fprintf(stderr, "Building %s in %s (once)…\n", marker.c_str(), dir.string().c_str());
#ifdef __unix__
  const pid_t child = ::fork();
  if (child == 0) {
    build();
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
#else
  build();
#endif
  std::ofstream(done) << marker << '\n';
  return true;
}

}  // namespace korindala::bench
