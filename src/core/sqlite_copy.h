#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/database.h"

namespace korindala::core {

// Called while a copy runs with the pages copied so far and the total.
using CopyProgress = std::function<void(int copied_pages, int total_pages)>;

struct CopyOutcome {
  int code = 0;  // SQLite's result code; 0 when the copy is complete
  std::string message;
  bool abandoned = false;  // `once_locked` said no: nothing was written
  bool ok() const { return code == 0 && !abandoned; }
};

// Copies the whole database behind `from` into `to` with SQLite's online backup API. `from`
// is read in one read transaction, so the copy is one consistent state, committed rows of
// the log included, while other connections go on reading and writing. `to` is replaced in
// one write transaction. Busy locks are waited for up to the busy wait. `once_locked`, when
// given, is asked once `to`'s write lock is held and before any page is written: from there
// until the copy ends nobody else can commit to `to`; false abandons the copy.
CopyOutcome copy_database(Connection& from, Connection& to, const CopyProgress& progress = {},
                          int pages_per_step = -1, const std::function<bool()>& once_locked = {});

// Opens a file that is only to be read (a backup on a locked USB stick or a CD included): read
// only, and, when SQLite cannot set up its shared memory beside a log-mode file that has no
// log, as an immutable file. Throws CoreFailure with "Sauvegarde SQLite illisible : …".
Connection open_source_read_only(const std::filesystem::path& path);

// Opens or creates a file read-write with the busy wait and no pragma. Throws CoreFailure.
Connection open_new_file(const std::filesystem::path& path);
// Opens an existing file read-write with the busy wait and no pragma. Throws CoreFailure.
Connection open_existing(const std::filesystem::path& path);

// Runs a one-row pragma or query and returns its first column as text; `error` receives
// SQLite's message (and `code` its code) when it cannot run.
std::string first_text(Connection& db, const char* sql, std::string& error, int* code = nullptr);

}  // namespace korindala::core
