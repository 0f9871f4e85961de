#include "core/kept_copies.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#include "core/error.h"
#include "core/files.h"
#include "core/platform.h"
#include "core/sqlite_copy.h"

namespace korindala::core {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "fokontany.before-restore.";
constexpr std::string_view kExtension = ".sqlite";

fs::path with_suffix(const fs::path& p, const char* suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

// A dated name: the prefix, then "YYYY-MM-DD_HH-MM-SS" and maybe "_N", then the extension.
bool is_dated_copy(const std::string& name) {
  if (name.size() < kPrefix.size() + 19 + kExtension.size()) return false;
  if (name.compare(0, kPrefix.size(), kPrefix) != 0) return false;
  if (name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) != 0) return false;
  const std::string stamp = name.substr(kPrefix.size(), 19);
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    const char c = stamp[i];
    const bool separator = i == 4 || i == 7 || i == 13 || i == 16;
    if (separator ? c != '-' : (i == 10 ? c != '_' : (c < '0' || c > '9'))) return false;
  }
  return true;
}

fs::path next_copy_path(const fs::path& live) {
  const std::tm tm = platform::local_time(std::time(nullptr));
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  const fs::path dir = live.parent_path();
  for (int n = 1;; ++n) {
    std::string name = std::string(kPrefix) + stamp;
    if (n > 1) name += "_" + std::to_string(n);
    const fs::path candidate = dir / platform::from_utf8(name + std::string(kExtension));
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

void copy_bytes(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  platform::flush_file(to);
}

}  // namespace

std::vector<fs::path> previous_copies(const fs::path& live) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(live.parent_path(), ec)) {
    if (entry.is_regular_file(ec) && is_dated_copy(platform::to_utf8(entry.path().filename())))
      out.push_back(entry.path());
  }
  // The stamp sorts by time; a second copy within the same second carries "_2" and sorts after.
  std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
    return platform::to_utf8(a.filename()) > platform::to_utf8(b.filename());
  });
  return out;
}

std::vector<fs::path> automatic_copies(const fs::path& live) {
  std::vector<std::pair<fs::file_time_type, fs::path>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(live.parent_path() / "copies", ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".sqlite")
      found.emplace_back(entry.last_write_time(ec), entry.path());
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<fs::path> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

fs::path keep_previous_database(const fs::path& live) {
  std::error_code ec;
  if (!fs::is_regular_file(live, ec) || fs::file_size(live, ec) == 0) return {};
  const fs::path keep = next_copy_path(live);
  const fs::path tmp = temporary_beside(keep);
  PendingTemporary pending(tmp);
  bool copied = false;
  try {
    Connection source = open_existing(live);
    Connection copy = open_new_file(tmp);
    copied = copy_database(source, copy).ok() && copy.exec("PRAGMA journal_mode=DELETE");
  } catch (const CoreFailure&) {
    copied = false;
  }
  if (copied) {
    platform::flush_file(tmp);
  } else {
    // Not readable as a database: keep its bytes, and its log's, exactly as they are.
    std::error_code ignored;
    fs::remove(tmp, ignored);
    if (fs::exists(with_suffix(live, "-wal"), ec)) copy_bytes(with_suffix(live, "-wal"), with_suffix(keep, "-wal"));
    copy_bytes(live, tmp);
  }
  test_hooks::run("keep-previous");
  platform::rename_over(tmp, keep);

  const std::vector<fs::path> copies = previous_copies(live);
  for (std::size_t i = kKeptPreviousCopies; i < copies.size(); ++i) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(with_suffix(copies[i], suffix), ignored);
  }
  return keep;
}

}  // namespace korindala::core
