/*
 * Opens SQLite connections for reading, creating or updating a file, and replaces one database's
 * content with another's in steps. The public open functions share one helper that prepares the
 * handle, and they throw when SQLite refuses to open the file. Errors met during a copy come back
 * as a CopyOutcome instead. A small query helper serves both sides: it pins the source's state
 * before a copy and probes a file that has just been opened read-only.
 */
#include "core/sqlite_copy.h"

#include <sqlite3.h>

#include <chrono>

#include "core/error.h"
#include "core/journal_chain.h"
#include "core/platform.h"

namespace korindala::core {
namespace fs = std::filesystem;

namespace {

// The handle is wrapped before `rc` is looked at, because SQLite usually returns one even when
// opening fails: it still has to be closed, and it carries the message the callers put in their
// exception.
Connection open_flags(const std::string& name, int flags, int& rc) {
  sqlite3* raw = nullptr;
  rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  Connection db(raw);
  if (raw) {
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, test_hooks::busy_timeout_ms);
    register_hash_functions(raw);
  }
  return db;
}

// A file: URI for `path` with one query parameter; '%', '?' and '#' are escaped.
std::string uri_for(const fs::path& path, const char* query) {
  // Generic form gives forward slashes, which a URI needs on Windows too.
  const std::u8string generic = path.generic_u8string();
  const std::string text(generic.begin(), generic.end());
  std::string uri = "file:";
  if (text.size() > 1 && text[1] == ':') uri += '/';  // a drive letter: file:/C:/…
  static const char* hex = "0123456789ABCDEF";
  // Unsigned, so that the shift of a UTF-8 byte above 127 stays within 0 to 15. '#' is 0x23 and
  // becomes "%23".
  for (unsigned char c : text) {
    if (c == '%' || c == '?' || c == '#') {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + query;
}

}  // namespace

// An empty result has three causes: a NULL or empty first column, no row, or a failure. Only
// `error` tells the failure apart, and it is never cleared here, so callers pass it in empty.
std::string first_text(Connection& db, const char* sql, std::string& error, int* code) {
  StatementHandle st;
  int rc = sqlite3_prepare_v2(db.get(), sql, -1, st.out(), nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
      // SQLite owns these bytes only as long as the statement lives; the returned string copies
      // them before `st` is destroyed.
      return t ? t : "";
    }
    if (rc == SQLITE_DONE) return {};
  }
  error = db.last_error();
  if (code) *code = sqlite3_extended_errcode(db.get());
  return {};
}

// Pins the source, steps the backup until it is done, refused or out of time, then finishes it and
// turns the codes into an outcome.
CopyOutcome copy_database(Connection& from, Connection& to, const CopyProgress& progress, int pages_per_step,
                          const std::function<bool()>& once_locked) {
  // One read transaction over every step keeps the copy to one state of the source.
  const bool own_read = sqlite3_get_autocommit(from.get()) != 0;
  if (own_read) {
    std::string error;
    int code = 0;
    // A plain BEGIN takes no snapshot; the first read does, hence the query that follows.
    from.exec("BEGIN");
    first_text(from, "SELECT COUNT(*) FROM sqlite_master", error, &code);
    if (!error.empty()) {
      from.exec("ROLLBACK");
      return {code ? code : SQLITE_ERROR, error};
    }
  }
  CopyOutcome out;
  sqlite3_backup* b = sqlite3_backup_init(to.get(), "main", from.get(), "main");
  if (!b) {
    out = {sqlite3_extended_errcode(to.get()), to.last_error()};
  } else {
    // One deadline covers the whole copy, not each step.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(test_hooks::busy_timeout_ms);
    int rc;
    // Without a callback there is nothing to ask, so the step of zero pages is skipped.
    bool locked = !once_locked;
    while (true) {
      // A step of no page takes the destination's write lock and copies nothing.
      rc = sqlite3_backup_step(b, locked ? pages_per_step : 0);
      if (!locked && rc == SQLITE_OK) {
        locked = true;
        if (!once_locked()) {
          out.abandoned = true;
          break;
        }
        continue;
      }
      // Also reported after a busy step, so the same figures may come twice. With 100 pages in
      // total and 60 remaining, it passes 40 and 100.
      if (progress) {
        const int total = sqlite3_backup_pagecount(b);
        progress(total - sqlite3_backup_remaining(b), total);
      }
      if (rc == SQLITE_OK) continue;
      if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && std::chrono::steady_clock::now() < deadline) {
        sqlite3_sleep(50);
        continue;
      }
      break;
    }
    // Must run on each path, abandoned or failed ones included: it frees the backup and rolls back
    // an unfinished write to `to`.
    const int finish = sqlite3_backup_finish(b);
    if (out.abandoned) {
      // finish rolled the destination's transaction back: it is as it was.
    } else if (rc != SQLITE_DONE) {
      // Giving up on a busy lock is no lasting error for SQLite, so `to` may report none; the
      // step's own code then keeps the outcome from looking complete.
      const int code = sqlite3_extended_errcode(to.get());
      out = {code != SQLITE_OK ? code : rc, code != SQLITE_OK ? to.last_error() : sqlite3_errstr(rc)};
    } else if (finish != SQLITE_OK) {
      out = {finish, to.last_error()};
    }
  }
  if (own_read) from.exec("COMMIT");
  return out;
}

Connection open_source_read_only(const fs::path& path) {
  int rc = 0;
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
  Connection db = open_flags(platform::to_utf8(path), flags, rc);
  if (rc != SQLITE_OK) fail("Sauvegarde SQLite illisible : " + db.last_error(), rc);
  std::string error;
  int code = 0;
  // Opening does not read the file yet; this query makes a problem with its content or its log
  // show now.
  first_text(db, "SELECT COUNT(*) FROM sqlite_master", error, &code);
  fs::path wal = path;
  wal += "-wal";
  std::error_code ec;
  // The low byte of an extended code is its primary code: 1288 (8 + 5 * 256) gives 8,
  // SQLITE_READONLY. With a log present the immutable mode is not tried, since it would ignore the
  // rows held there.
  const int primary = code & 0xff;
  if (!error.empty() && (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) && !fs::exists(wal, ec)) {
    // A log-mode file on read-only media, without a log: nothing but the file itself to read.
    Connection immutable = open_flags(uri_for(path, "immutable=1"), flags | SQLITE_OPEN_URI, rc);
    if (rc == SQLITE_OK) return immutable;
  }
  return db;  // other failures are told by the checks that follow
}

Connection open_new_file(const fs::path& path) {
  int rc = 0;
  Connection db = open_flags(platform::to_utf8(path),
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, rc);
  if (rc != SQLITE_OK) fail(db.last_error(), rc);
  return db;
}

// Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
Connection open_existing(const fs::path& path) {
  int rc = 0;
  Connection db = open_flags(platform::to_utf8(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, rc);
  if (rc != SQLITE_OK) fail(db.last_error(), rc);
  return db;
}

}  // namespace korindala::core
