#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/database.h"

namespace korindala::core {

// Pages copied so far and the total, while a backup runs (on the caller's thread).
using BackupProgress = std::function<void(int copied_pages, int total_pages)>;

// Writes a consistent copy of the live database to `destination` with SQLite's online backup
// API, through a temporary file beside it that is flushed and then renamed over it. Refuses a
// destination inside the data folder (the live file, its companions, the lock, the kept and
// automatic copies live there).
void backup_database(const std::filesystem::path& destination, const BackupProgress& progress = {});
// The same copy, anywhere: the automatic copies use it. `before_rename` runs on the finished
// copy (a single file, not in log mode) before it takes its name.
void write_database_copy(const std::filesystem::path& destination, const BackupProgress& progress = {},
                         const std::function<void(Connection& copy)>& before_rename = {});
// Replaces the live database with a checked backup; the replaced one is kept as a dated copy,
// whose path is returned (empty when there was nothing to keep). A line goes to korindala.log
// for every restore, done or refused.
std::filesystem::path restore_database(const std::filesystem::path& source);
// "OK", or throws with the first problem SQLite reports.
std::string check_database_integrity();
std::filesystem::path get_database_path();

std::filesystem::path restore_temporary_path(const std::filesystem::path& live);

}  // namespace korindala::core
