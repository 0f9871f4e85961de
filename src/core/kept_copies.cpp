/*
 * Copies the live database to a dated file beside it, lists such copies and removes surplus ones.
 * keep_previous_database builds the copy under a temporary name, through SQLite when it can and
 * byte for byte otherwise, and renames it last, so an unfinished main file never bears a dated
 * name. Copies are found again by that name, then read for their marks. Their sequence numbers run
 * together with those of the daily copies, and pruning compares content with the live and daily
 * files too.
 */
#include "core/kept_copies.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#include "core/daily_copies.h"
#include "core/error.h"
#include "core/files.h"
#include "core/platform.h"
#include "core/sqlite_copy.h"

namespace korindala::core {
namespace fs = std::filesystem;

namespace {

// next_copy_path writes these two and is_dated_copy demands them; changing either would hide
// existing copies from listing and pruning.
constexpr std::string_view kKeptPrefix = "fokontany.before-restore.";
constexpr std::string_view kKeptExtension = ".sqlite";

// Appends to the full name, as SQLite does for its companions: "a.sqlite" becomes "a.sqlite-wal".
fs::path kept_with_suffix(const fs::path& p, const char* suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A dated name: the prefix, a real "YYYY-MM-DD_HH-MM-SS", maybe "_N", then the extension.
bool is_dated_copy(std::string_view name) {
  if (!name.starts_with(kKeptPrefix) || !name.ends_with(kKeptExtension)) return false;
  // In "fokontany.before-restore.sqlite" the prefix and the extension share a dot, so this length
  // wraps round to a huge one. substr then stops at the end of the name and yields "sqlite", which
  // the size test below rejects.
  std::string_view stamp = name.substr(kKeptPrefix.size(), name.size() - kKeptPrefix.size() - kKeptExtension.size());
  if (stamp.size() < 19 || stamp[10] != '_' || !is_real_day(stamp.substr(0, 10))) return false;
  const std::string_view time = stamp.substr(11, 8);
  if (time[2] != '-' || time[5] != '-' || !digits(time.substr(0, 2)) || !digits(time.substr(3, 2)) ||
      !digits(time.substr(6, 2)))
    return false;
  // Only digits reach stoi, thanks to the test above. Second 60 is accepted because a local time
  // may hold a leap second.
  if (std::stoi(std::string(time.substr(0, 2))) > 23 || std::stoi(std::string(time.substr(3, 2))) > 59 ||
      std::stoi(std::string(time.substr(6, 2))) > 60)
    return false;
  const std::string_view rest = stamp.substr(19);
  // The number has one to six digits: "_2" passes, "_" alone does not.
  return rest.empty() || (rest[0] == '_' && digits(rest.substr(1)) && rest.size() < 8);
}

// A second copy within the same second gets "_2", the next "_3".
fs::path next_copy_path(const fs::path& live) {
  const std::tm tm = platform::local_time(std::time(nullptr));
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  const fs::path dir = live.parent_path();
  for (int n = 1;; ++n) {
    std::string name = std::string(kKeptPrefix) + stamp;
    if (n > 1) name += "_" + std::to_string(n);
    const fs::path candidate = dir / platform::from_utf8(name + std::string(kKeptExtension));
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

void copy_bytes(const fs::path& from, const fs::path& to) {
  platform::copy_over(from, to);
  platform::flush_file(to);
}

}  // namespace

// A folder that cannot be read gives an empty list, not an error. Files with a dated name whose
// marks cannot be read are left out, so pruning never considers them.
std::vector<KeptCopy> previous_copy_marks(const fs::path& live) {
  std::vector<KeptCopy> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(live.parent_path(), ec)) {
    if (!entry.is_regular_file(ec) || !is_dated_copy(platform::to_utf8(entry.path().filename()))) continue;
    if (std::optional<KeptCopy> copy = read_kept_copy(entry.path())) out.push_back(std::move(*copy));
  }
  sort_newest_first(out);
  return out;
}

std::vector<fs::path> previous_copies(const fs::path& live) {
  std::vector<fs::path> out;
  for (KeptCopy& c : previous_copy_marks(live)) out.push_back(std::move(c.path));
  return out;
}

// With 4 as the highest kept number and 7 as the highest daily one, the result is 8; with no
// copies at all it is 1.
long long next_copy_sequence(const fs::path& live) {
  long long highest = 0;
  for (const KeptCopy& c : previous_copy_marks(live)) highest = std::max(highest, c.sequence);
  for (const KeptCopy& c : daily_copy_marks(live)) highest = std::max(highest, c.sequence);
  return highest + 1;
}

// Returns an empty result when the live file is missing or has zero bytes. Without a `source`
// connection, the file is copied byte for byte.
KeptDatabase keep_previous_database(const fs::path& live, Connection* source) {
  std::error_code ec;
  if (!fs::is_regular_file(live, ec) || fs::file_size(live, ec) == 0) return {};
  KeptDatabase kept{next_copy_path(live), {}};
  const fs::path tmp = temporary_beside(kept.path);
  PendingTemporary pending(tmp);
  bool copied = false;
  if (source) {
    try {
      const long long sequence = next_copy_sequence(live);
      Connection copy = open_new_file(tmp);
      // The version is read inside the copy's read transaction: it names the state copied.
      std::string error;
      // A plain BEGIN takes no snapshot; the first read does. The count on the next line exists to
      // start it, so that data_version and the copy describe the same state.
      source->exec("BEGIN");
      first_text(*source, "SELECT COUNT(*) FROM sqlite_master", error);
      kept.data_version = first_text(*source, "PRAGMA data_version", error);
      copied = error.empty() && copy_database(*source, copy).ok();
      source->exec("COMMIT");
      // Leaving WAL mode makes the copy a single file, so the rename below moves all of it. The
      // mark is written only once the copy has succeeded.
      copied = copied && copy.exec("PRAGMA journal_mode=DELETE");
      if (copied) mark_copy(copy, sequence);
    } catch (const CoreFailure&) {
      copied = false;
    }
  }
  if (copied) {
    platform::flush_file(tmp);
  } else {
    // Not readable as a database: keep its bytes, and its log's, exactly as they are.
    if (source) {
      std::string error;
      kept.data_version = first_text(*source, "PRAGMA data_version", error);
    }
    std::error_code ignored;
    fs::remove(tmp, ignored);
    // The log is put in place under its final name before the main file is renamed, so the dated
    // copy never appears without the log it depends on.
    if (fs::exists(kept_with_suffix(live, "-wal"), ec))
      copy_bytes(kept_with_suffix(live, "-wal"), kept_with_suffix(kept.path, "-wal"));
    copy_bytes(live, tmp);
  }
  test_hooks::run("keep-previous");
  platform::rename_over(tmp, kept.path);
  return kept;
}

// May leave more than kKeptPreviousCopies: the limit alone never removes a copy whose content is
// found nowhere else.
void prune_previous_copies(const fs::path& live, const fs::path& just_kept, const std::string& live_fingerprint) {
  std::vector<KeptCopy> copies = previous_copy_marks(live);
  if (copies.size() <= kKeptPreviousCopies) return;
  // What each kept file holds; a copy may go only when another file that stays holds the same.
  std::vector<std::string> held{live_fingerprint};
  for (const KeptCopy& c : daily_copy_marks(live)) held.push_back(fingerprint_of(c));
  std::vector<std::string> prints;
  for (const KeptCopy& c : copies) prints.push_back(fingerprint_of(c));
  std::vector<bool> gone(copies.size(), false);
  std::size_t left = copies.size();
  // The list is newest first, so counting down tries the oldest copies first and stops as soon as
  // the limit is met.
  for (std::size_t i = copies.size(); i-- > 0 && left > kKeptPreviousCopies;) {
    // An empty fingerprint cannot prove that the content exists elsewhere, so that copy stays.
    if (copies[i].path == just_kept || prints[i].empty()) continue;
    bool elsewhere = std::find(held.begin(), held.end(), prints[i]) != held.end();
    // Copies already removed do not count as holders. Of two identical copies found nowhere else,
    // the older goes and the newer then stays.
    for (std::size_t j = 0; j < copies.size() && !elsewhere; ++j)
      elsewhere = j != i && !gone[j] && prints[j] == prints[i];
    if (!elsewhere) continue;
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(kept_with_suffix(copies[i].path, suffix), ignored);
    gone[i] = true;
    --left;
  }
}

}  // namespace korindala::core
