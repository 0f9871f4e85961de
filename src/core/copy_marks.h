#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/database.h"

namespace korindala::core {

// What the program writes into the app_meta of each copy it keeps: the order in which copies
// were written (never a clock, which can be wrong, nor file times, which follow it) and the
// fingerprint of the register the copy holds.
inline constexpr const char* kCopySequenceKey = "copy_sequence";
inline constexpr const char* kCopyFingerprintKey = "copy_fingerprint";

// The content of the register's own tables: households, residents, documents, cash and every
// other record, accounts and settings, the journal. Not app_meta, the accounts' last login
// nor the journal's restore rows: every login and every restore writes those, so two files
// holding the same register would never match. Throws CoreFailure.
std::string register_fingerprint(Connection& db);

// A copy kept in the data folder that opens as one of our registers.
struct KeptCopy {
  std::filesystem::path path;
  long long sequence = 0;   // 0 for a copy written before copies were numbered
  std::string fingerprint;  // as stored; '' for an older copy (see fingerprint_of)
};

// Reads the marks of `path`, opened read-only; nothing unless it opens as one of our registers
// (an SQLite file whose app_meta holds our version row).
std::optional<KeptCopy> read_kept_copy(const std::filesystem::path& path);
// The stored fingerprint, or the one computed from the file for an older copy; '' when the
// file cannot be read.
std::string fingerprint_of(const KeptCopy& copy);
// Newest first: by sequence, then (older copies) by the name's date.
void sort_newest_first(std::vector<KeptCopy>& copies);

// Writes `sequence` and the copy's fingerprint into a copy being made.
void mark_copy(Connection& copy, long long sequence);
// Removes the marks from a copy about to become the live register.
void clear_copy_marks(Connection& db);

}  // namespace korindala::core
