#include "core/database.h"

#include <sqlite3.h>

#include "core/data_dir.h"
#include "core/error.h"
#include "core/schema.h"

namespace korindala::core {

Connection& Connection::operator=(Connection&& o) noexcept {
  if (this != &o) {
    if (db_) sqlite3_close_v2(db_);
    db_ = o.db_;
    o.db_ = nullptr;
  }
  return *this;
}

Connection::~Connection() {
  if (db_) sqlite3_close_v2(db_);
}

std::string Connection::last_error() const {
  return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

bool Connection::exec(const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (message) sqlite3_free(message);
  return rc == SQLITE_OK;
}

StatementHandle::~StatementHandle() {
  if (stmt_) sqlite3_finalize(stmt_);
}

Connection open_database_at(const std::filesystem::path& path) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  const std::u8string utf8 = path.u8string();
  int rc = sqlite3_open_v2(reinterpret_cast<const char*>(utf8.c_str()), &raw, flags, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) fail("Impossible d'ouvrir SQLite : " + db.last_error());
  if (sqlite3_busy_timeout(raw, 8000) != SQLITE_OK) fail(db.last_error());
  if (!db.exec("PRAGMA foreign_keys=ON; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"))
    fail("Configuration SQLite impossible : " + db.last_error());
  return db;
}

Connection open_database() { return open_database_at(resolve_database_path()); }

void ensure_column(Connection& db, std::string_view table, std::string_view column,
                   std::string_view declared_type) {
  const std::string pragma = "PRAGMA table_info(" + std::string(table) + ")";
  StatementHandle st;
  if (sqlite3_prepare_v2(db.get(), pragma.c_str(), -1, st.out(), nullptr) != SQLITE_OK)
    fail(db.last_error());
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
    const int len = sqlite3_column_bytes(st.get(), 1);
    if (name && std::string_view(name, static_cast<std::size_t>(len)) == column) return;
  }
  if (rc != SQLITE_DONE) fail(db.last_error());

  const std::string alter = "ALTER TABLE " + std::string(table) + " ADD COLUMN " +
                            std::string(column) + " " + std::string(declared_type) + ";";
  if (!db.exec(alter.c_str()))
    fail("Migration SQLite impossible (" + std::string(table) + "." + std::string(column) +
         ") : " + db.last_error());
}

void init_database() {
  Connection db = open_database();
  if (!db.exec(kSchemaScript)) fail("Initialisation de la base impossible : " + db.last_error());
  for (const auto& m : kColumnMigrations) ensure_column(db, m.table, m.column, m.declared_type);
  const std::string version = std::string("INSERT OR IGNORE INTO app_meta(key,value) VALUES('schema_version','") +
                              kSchemaVersion + "')";
  if (!db.exec(version.c_str())) fail(db.last_error());
}

}  // namespace korindala::core
