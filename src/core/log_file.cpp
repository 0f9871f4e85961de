/*
 * Appends lines to a log in the data folder, moving the file aside once it would pass its cap. A
 * mutex keeps threads of this process from mixing the size check, the move and the write.
 */
#include "core/log_file.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

#include "core/data_dir.h"
#include "core/platform.h"

namespace korindala::core {
namespace fs = std::filesystem;

namespace {
std::mutex& log_mutex() {
  static std::mutex m;
  return m;
}
}  // namespace

fs::path log_file_path() { return resolve_data_dir() / "korindala.log"; }

std::string log_time_stamp() {
  const std::tm tm = platform::utc_time(std::time(nullptr));
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return stamp;
}

void append_log_line(std::string_view line) noexcept {
  try {
    std::lock_guard lock(log_mutex());
    const fs::path path = log_file_path();
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    // The cap is 524288 bytes: at 524200, a line of 87 characters and its line end just fit, while
    // 88 cause a move. A missing file sets `ec` and skips this.
    if (!ec && size + line.size() + 1 > kLogFileCap) {
      // Keep one previous generation; the pair stays under twice the cap.
      fs::path old = path;
      old += ".1";
      // If the move fails, the line still goes to the current file.
      fs::remove(old, ec);
      fs::rename(path, old, ec);
    }
    if (std::FILE* f = platform::open_file(path, "ab")) {
      std::fwrite(line.data(), 1, line.size(), f);
      std::fputc('\n', f);
      std::fclose(f);
    }
  } catch (...) {
  }
}

}  // namespace korindala::core
