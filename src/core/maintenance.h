#pragma once

#include <filesystem>
#include <string>

namespace korindala::core {

// Writes a consistent, compacted copy of the live database to `destination`.
void backup_database(const std::filesystem::path& destination);
// Replaces the live database with a checked backup; the previous one is kept beside it.
void restore_database(const std::filesystem::path& source);
// "OK", or throws with the first problem SQLite reports.
std::string check_database_integrity();
std::filesystem::path get_database_path();

// Where a restore keeps the database it replaced.
std::filesystem::path previous_database_path(const std::filesystem::path& live);
std::filesystem::path restore_temporary_path(const std::filesystem::path& live);

}  // namespace korindala::core
