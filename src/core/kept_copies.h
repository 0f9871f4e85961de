#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/copy_marks.h"
#include "core/database.h"

namespace korindala::core {

// How many databases replaced by restores are kept beside the live one, unless an older one
// holds a register that no other kept file holds: that one is never dropped.
inline constexpr std::size_t kKeptPreviousCopies = 5;

// The databases replaced by restores, `fokontany.before-restore.{date and time}.sqlite` with a
// real date and time, that open as our registers; newest first, in the order they were written.
std::vector<KeptCopy> previous_copy_marks(const std::filesystem::path& live);
std::vector<std::filesystem::path> previous_copies(const std::filesystem::path& live);

// One more than the highest sequence of every copy kept in the data folder, dated or daily.
long long next_copy_sequence(const std::filesystem::path& live);

// A dated copy of the live database.
struct KeptDatabase {
  std::filesystem::path path;  // empty when nothing was kept (a missing or empty file)
  std::string data_version;    // SQLite's data_version of `source` when the copy was read
};

// Keeps the live database as a new dated copy: a consistent copy read through `source` (a
// connection to the live file) when it reads as a database, or, with no `source`, its bytes
// and its log's. Nothing is kept for a missing or empty file. Prunes nothing.
// Throws std::system_error or CoreFailure; then the live database is untouched.
KeptDatabase keep_previous_database(const std::filesystem::path& live, Connection* source);

// Drops the oldest dated copies beyond five whose register another kept file also holds: the
// live one (`live_fingerprint`), an automatic copy or another dated copy. `just_kept` stays.
void prune_previous_copies(const std::filesystem::path& live, const std::filesystem::path& just_kept,
                           const std::string& live_fingerprint);

}  // namespace korindala::core
