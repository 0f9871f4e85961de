#pragma once

#include <filesystem>
#include <vector>

namespace korindala::core {

// How many databases replaced by a restore are kept beside the live one.
inline constexpr std::size_t kKeptPreviousCopies = 5;

// The databases replaced by restores, `fokontany.before-restore.{date and time}.sqlite`,
// newest first.
std::vector<std::filesystem::path> previous_copies(const std::filesystem::path& live);

// The automatic copies in the `copies` folder beside the live database, newest first.
std::vector<std::filesystem::path> automatic_copies(const std::filesystem::path& live);

// Keeps the live database as a new dated copy (a consistent copy when it reads as a database,
// its bytes and its log's otherwise) and drops the oldest dated copies beyond five. Nothing is
// kept for a missing or empty file. Returns the copy's path, or an empty path.
// Throws std::system_error or CoreFailure; then the live database is untouched.
std::filesystem::path keep_previous_database(const std::filesystem::path& live);

}  // namespace korindala::core
