/*
 * Turns a failure code and, where the code alone cannot tell, the permissions of the database and
 * its folder into the fault to report.
 */
#include "core/faults.h"

#include <sqlite3.h>

#include "core/error.h"
#include "core/platform.h"

namespace korindala::core {

DatabaseFault classify_database_failure(int code, const std::filesystem::path& database) {
  if (code == kEmptyDatabaseFile) return DatabaseFault::Empty;
  if (code == kForeignDatabase) return DatabaseFault::NotKorindala;
  // Extended SQLite codes keep the primary code in their low byte: 266 & 0xff gives 10,
  // SQLITE_IOERR. The negative codes are compared before this, since -1 would become 255 here.
  switch (code & 0xff) {
    case SQLITE_NOTADB: return DatabaseFault::NotKorindala;
    case SQLITE_CORRUPT: return DatabaseFault::Damaged;
    case SQLITE_FULL: return DatabaseFault::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DatabaseFault::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return DatabaseFault::ReadOnly;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
      if (platform::looks_read_only(database) || platform::looks_read_only(database.parent_path()))
        return DatabaseFault::ReadOnly;
      return DatabaseFault::Other;
    default: return DatabaseFault::Other;
  }
}

}  // namespace korindala::core
