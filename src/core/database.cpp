#include "core/database.h"

#include <sqlite3.h>

#include <optional>

#include "core/data_dir.h"
#include "core/error.h"
#include "core/journal_chain.h"
#include "core/platform.h"
#include "core/schema.h"

namespace korindala::core {
namespace fs = std::filesystem;

namespace test_hooks {
// Read each time a connection is opened, so a change affects later connections only.
int busy_timeout_ms = kBusyTimeoutMs;
}

namespace {

// Without a handle there is no error code to ask for; SQLite leaves it null when it could not
// allocate one, hence SQLITE_NOMEM.
[[noreturn]] void fail_sqlite(const std::string& prefix, const Connection& db) {
  fail(prefix + db.last_error(), db.get() ? sqlite3_extended_errcode(db.get()) : SQLITE_NOMEM);
}

Connection open_with_flags(const fs::path& path, int flags) {
  sqlite3* raw = nullptr;
  const std::string utf8 = platform::to_utf8(path);
  const int rc = sqlite3_open_v2(utf8.c_str(), &raw, flags, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) fail_sqlite("Impossible d'ouvrir SQLite : ", db);
  sqlite3_extended_result_codes(raw, 1);
  if (sqlite3_busy_timeout(raw, test_hooks::busy_timeout_ms) != SQLITE_OK) fail_sqlite("", db);
  // The journal's writer and its verification hash inside SQL, on every connection.
  if (!register_hash_functions(raw)) fail_sqlite("Configuration SQLite impossible : ", db);
  return db;
}

// One integer from a query; throws the bare SQLite message.
std::int64_t single_integer(Connection& db, const char* sql) {
  StatementHandle st;
  if (sqlite3_prepare_v2(db.get(), sql, -1, st.out(), nullptr) != SQLITE_OK) fail_sqlite("", db);
  const int rc = sqlite3_step(st.get());
  // A NULL reads as 0, the same result as a query without rows.
  if (rc == SQLITE_ROW) return sqlite3_column_int64(st.get(), 0);
  if (rc != SQLITE_DONE) fail_sqlite("", db);
  return 0;
}

// A file that holds tables but neither our version row nor only tables of ours was written by
// another application: adding our tables to it would hide the mistake.
void refuse_foreign_database(Connection& db) {
  // The table is looked up first because preparing a query on a missing app_meta would be an
  // error; && skips the second query in that case.
  if (single_integer(db, "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='app_meta'") > 0 &&
      single_integer(db, "SELECT COUNT(*) FROM app_meta WHERE key='schema_version'") > 0)
    return;
  StatementHandle st;
  // The backslash makes the underscore literal, as LIKE otherwise matches any character there.
  // Names starting with sqlite_ are SQLite's own tables. A database without tables passes, which
  // lets a new file be initialized.
  if (sqlite3_prepare_v2(db.get(),
                         "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                         -1, st.out(), nullptr) != SQLITE_OK)
    fail_sqlite("", db);
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    if (!name || !is_schema_table(name))
      fail("Ce fichier SQLite n’est pas une base de Korindala : il contient la table « " +
               std::string(name ? name : "") + " », inconnue de Korindala.",
           kForeignDatabase);
  }
  if (rc != SQLITE_DONE) fail_sqlite("", db);
}

// The stored text of `key` in app_meta, nothing when the table or the row is missing.
std::optional<std::string> meta_text(Connection& db, const char* key) {
  if (single_integer(db, "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='app_meta'") == 0)
    return std::nullopt;
  StatementHandle st;
  if (sqlite3_prepare_v2(db.get(), "SELECT value FROM app_meta WHERE key=?", -1, st.out(), nullptr) != SQLITE_OK)
    fail_sqlite("", db);
  sqlite3_bind_text(st.get(), 1, key, -1, SQLITE_STATIC);
  const int rc = sqlite3_step(st.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) fail_sqlite("", db);
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
  return std::string(t ? t : "");
}

}  // namespace

// A missing level counts as Older and an empty one as Unreadable, though `stored` receives '' in
// both cases; rely on the returned level to tell them apart.
SchemaLevel schema_level_of(Connection& db, std::string* stored) {
  const std::optional<std::string> text = meta_text(db, kSchemaLevelKey);
  if (stored) *stored = text.value_or("");
  if (!text) return SchemaLevel::Older;
  // Digits only: anything else was not written by this program's rule.
  if (text->empty() || text->size() > 18 || text->find_first_not_of("0123456789") != std::string::npos)
    return SchemaLevel::Unreadable;
  // The limit of 18 digits above keeps std::stoll within range: the largest value is
  // 999999999999999999.
  const long long level = std::stoll(*text);
  return level < kSchemaLevel ? SchemaLevel::Older : level == kSchemaLevel ? SchemaLevel::Same : SchemaLevel::Newer;
}

// Closes the handle held so far, then empties the source so that its destructor does not close the
// same handle again. The self-assignment test prevents closing the handle that is about to be
// kept.
Connection& Connection::operator=(Connection&& o) noexcept {
  if (this != &o) {
    if (db_) sqlite3_close_v2(db_);
    db_ = o.db_;
    o.db_ = nullptr;
  }
  return *this;
}

// With sqlite3_close_v2, a connection that still has unfinalized statements is released once the
// last of them is finalized.
Connection::~Connection() {
  if (db_) sqlite3_close_v2(db_);
}

std::string Connection::last_error() const {
  return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

// Drops the returned message because last_error still gives it until the next call on the
// connection. A script stops at its first error; what earlier statements committed stays.
bool Connection::exec(const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (message) sqlite3_free(message);
  return rc == SQLITE_OK;
}

StatementHandle::~StatementHandle() {
  if (stmt_) sqlite3_finalize(stmt_);
}

// Foreign keys are a setting of the connection and are switched on at each opening, while WAL mode
// is recorded in the file. NOMUTEX means that a connection must not be used by two threads at
// once.
Connection open_database_at(const fs::path& path) {
  Connection db = open_with_flags(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI |
                                            SQLITE_OPEN_NOMUTEX);
  // FULL: a commit waits for its log to reach the disk, so a power cut keeps every saved record.
  if (!db.exec("PRAGMA foreign_keys=ON; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"))
    fail_sqlite("Configuration SQLite impossible : ", db);
  return db;
}

// Without the CREATE flag a missing file is an error, so a mistyped path does not leave a new
// empty database behind.
Connection open_read_only(const fs::path& path) {
  return open_with_flags(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
}

Connection open_database() {
  const fs::path path = resolve_database_path();
  std::error_code ec;
  // SQLite takes a file of zero bytes for a new database, and migration would then fill it with
  // empty tables, hiding the loss of the data. A missing file is not refused: it is created as on
  // a first start.
  if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec)
    fail("Base de données vide : le fichier " + platform::to_utf8(path) +
             " existe mais ne contient aucune donnée.",
         kEmptyDatabaseFile);
  return open_database_at(path);
}

// SQL parameters cannot stand for identifiers, so table, column and type are pasted into the text
// and must come from the program's constants. The table must exist already: table_info returns no
// rows for an unknown one, and ALTER TABLE then fails.
void ensure_column(Connection& db, std::string_view table, std::string_view column,
                   std::string_view declared_type) {
  const std::string pragma = "PRAGMA table_info(" + std::string(table) + ")";
  StatementHandle st;
  if (sqlite3_prepare_v2(db.get(), pragma.c_str(), -1, st.out(), nullptr) != SQLITE_OK)
    fail_sqlite("", db);
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    // Field 1 of a table_info row is the column name; the comparison is exact, including case.
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
    const int len = sqlite3_column_bytes(st.get(), 1);
    if (name && std::string_view(name, static_cast<std::size_t>(len)) == column) return;
  }
  if (rc != SQLITE_DONE) fail_sqlite("", db);

  const std::string alter = "ALTER TABLE " + std::string(table) + " ADD COLUMN " +
                            std::string(column) + " " + std::string(declared_type) + ";";
  if (!db.exec(alter.c_str()))
    fail_sqlite("Migration SQLite impossible (" + std::string(table) + "." + std::string(column) + ") : ", db);
}

void migrate_schema(Connection& db) {
  std::string stored;
  const SchemaLevel level = schema_level_of(db, &stored);
  if (level == SchemaLevel::Newer || level == SchemaLevel::Unreadable)
    fail("Cette base a été créée par une version plus récente de Korindala (niveau de schéma « " + stored +
             " », cette version connaît le niveau " + std::to_string(kSchemaLevel) +
             ") : installez la version à jour pour l’ouvrir.",
         kNewerDatabase);
  // The tables, their added columns and the version in one transaction: a first start then
  // waits for the disk once instead of once a table, and a failure leaves nothing half made.
  if (!db.exec("BEGIN IMMEDIATE")) fail_sqlite("", db);
  try {
    if (!db.exec(kSchemaScript)) fail_sqlite("Initialisation de la base impossible : ", db);
    for (const auto& m : kColumnMigrations) ensure_column(db, m.table, m.column, m.declared_type);
    const std::string version =
        std::string("INSERT OR IGNORE INTO app_meta(key,value) VALUES('schema_version','") + kSchemaVersion + "')";
    if (!db.exec(version.c_str())) fail_sqlite("", db);
    if (level != SchemaLevel::Same) {
      // The journal is chained and the level raised together, so the chaining happens once.
      chain_existing_journal(db);
      const std::string raise = std::string("INSERT OR REPLACE INTO app_meta(key,value) VALUES('") +
                                kSchemaLevelKey + "','" + std::to_string(kSchemaLevel) + "')";
      if (!db.exec(raise.c_str())) fail_sqlite("", db);
    }
    if (!db.exec("COMMIT")) fail_sqlite("", db);
  } catch (...) {
    if (!sqlite3_get_autocommit(db.get())) db.exec("ROLLBACK");
    throw;
  }
  // Speed only: a file that lacks one of their columns is refused by the checks that follow
  // with the column's name, not here.
  (void)db.exec(kLateIndexScript);
}

void init_database() {
  Connection db = open_database();
  refuse_foreign_database(db);
  migrate_schema(db);
}

// Returns the first result row only: "ok" when SQLite finds nothing wrong, otherwise the first
// problem it reports. Opening or reading failures throw instead, so callers have to handle both.
std::string quick_check_database(const fs::path& path) {
  Connection db = open_read_only(path);
  StatementHandle st;
  if (sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, st.out(), nullptr) != SQLITE_OK)
    fail_sqlite("", db);
  if (sqlite3_step(st.get()) != SQLITE_ROW) fail_sqlite("", db);
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
  return t ? t : "";
}

}  // namespace korindala::core
