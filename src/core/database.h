#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace korindala::core {

// One connection, closed when it goes out of scope.
class Connection {
 public:
  Connection() = default;
  explicit Connection(sqlite3* db) : db_(db) {}
  Connection(Connection&& o) noexcept : db_(o.db_) { o.db_ = nullptr; }
  Connection& operator=(Connection&& o) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  sqlite3* get() const { return db_; }
  std::string last_error() const;
  // Runs a script of statements; returns false and leaves the message in last_error().
  bool exec(const char* sql);

 private:
  sqlite3* db_ = nullptr;
};

// Prepared statement, finalized when it goes out of scope.
class StatementHandle {
 public:
  StatementHandle() = default;
  StatementHandle(StatementHandle&& o) noexcept : stmt_(o.stmt_) { o.stmt_ = nullptr; }
  StatementHandle& operator=(StatementHandle&& o) noexcept {
    std::swap(stmt_, o.stmt_);
    return *this;
  }
  StatementHandle(const StatementHandle&) = delete;
  StatementHandle& operator=(const StatementHandle&) = delete;
  ~StatementHandle();
  sqlite3_stmt* get() const { return stmt_; }
  sqlite3_stmt** out() { return &stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Opens the live database with the busy wait and the connection pragmas. An existing file of
// zero bytes is refused (code kEmptyDatabaseFile): it is a lost register, never a new one.
Connection open_database();
// Same settings on any file (the live path, or a test's own file).
Connection open_database_at(const std::filesystem::path& path);
// Opens any file for reading only, with the busy wait and no pragma that writes.
Connection open_read_only(const std::filesystem::path& path);

// Adds a column when the table lacks it. Names come from the fixed migration list only.
void ensure_column(Connection& db, std::string_view table, std::string_view column,
                   std::string_view declared_type);

// The level recorded in a file's app_meta against the program's: Older also for a file that
// records none (or has no app_meta yet). `stored` receives the stored text.
enum class SchemaLevel { Older, Same, Newer, Unreadable };
SchemaLevel schema_level_of(Connection& db, std::string* stored = nullptr);

// Creates or migrates the schema; safe to run at every start. Refuses an SQLite file of another
// application (code kForeignDatabase) rather than adding our tables to it.
void init_database();
// The schema script, the column migrations, the version row and the level on an open
// connection. Refuses a file of a newer or unreadable level (code kNewerDatabase).
void migrate_schema(Connection& db);

// The first row of PRAGMA quick_check on a database file, opened read-only ("ok" when sound).
std::string quick_check_database(const std::filesystem::path& path);

// The busy wait of every connection; tests shorten it.
inline constexpr int kBusyTimeoutMs = 8000;
namespace test_hooks {
extern int busy_timeout_ms;
}  // namespace test_hooks

}  // namespace korindala::core
