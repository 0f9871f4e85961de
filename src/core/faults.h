#pragma once

#include <filesystem>

namespace korindala::core {

// Why the live database could not be opened or prepared, for the start-up card.
enum class DatabaseFault {
  Other,         // anything else: the card shows SQLite's or the system's text
  Locked,        // another program holds a lock on the file
  ReadOnly,      // the file or its folder cannot be written
  Empty,         // the file exists and has zero bytes
  NotKorindala,  // not an SQLite file, or one of another application
  Damaged,       // SQLite reports a malformed database
  DiskFull,      // no space left for the file or its log
};

// Classifies a failure from its code (CoreFailure::code) and, for ambiguous codes, the file's
// and its folder's permissions.
DatabaseFault classify_database_failure(int code, const std::filesystem::path& database);

}  // namespace korindala::core
