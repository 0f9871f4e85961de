/*
 * Runs SQL text with bound values on SQLite, either on a connection the caller holds or on one
 * opened for the call. Reads go through query_on, which refuses statements that write; writes go
 * through run_modifying, which refuses statements that return rows. The inner steps throw
 * StepError, and the public functions catch it to add a prefix naming the stage that failed.
 * db_batch calls run_modifying directly so that one failure undoes the whole list.
 */
#include "core/bridge.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/error.h"

namespace korindala::core {
namespace {

// A failure of one step, before the command adds its prefix.
struct StepError {
  std::string message;
  // Stays 0 when the refusal comes from this code and not from SQLite, as for a wrong parameter
  // count.
  int code = 0;  // SQLite's extended result code, kept so the start-up can tell damage from a lock
};

// Must be called right after the failing call, because the next call on the same connection
// replaces both the message and the code.
StepError sqlite_error(Connection& db) { return {db.last_error(), sqlite3_extended_errcode(db.get())}; }

// Empty text or a lone comment compiles to a null statement with SQLITE_OK, so callers test the
// handle before stepping it.
StatementHandle prepare(Connection& db, std::string_view sql) {
  StatementHandle st;
  if (sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw StepError{"requête trop longue"};
  if (sqlite3_prepare_v2(db.get(), sql.data(), static_cast<int>(sql.size()), st.out(), nullptr) !=
      SQLITE_OK)
    throw sqlite_error(db);
  return st;
}

// Values are matched by position: params[0] goes to SQLite's parameter 1. A null statement expects
// none, so passing it a value is an error. Text and blobs are bound with SQLITE_STATIC, without a
// copy, so params must stay alive and unchanged until the statement has finished stepping.
void bind_all(Connection& db, sqlite3_stmt* st, const std::vector<Value>& params) {
  const int expected = st ? sqlite3_bind_parameter_count(st) : 0;
  if (static_cast<std::size_t>(expected) != params.size())
    throw StepError{"nombre de paramètres incorrect : " + std::to_string(params.size()) +
                    " valeur(s) reçue(s), " + std::to_string(expected) + " attendue(s)"};
  for (int i = 0; i < expected; ++i) {
    const Value& v = params[static_cast<std::size_t>(i)];
    int rc = SQLITE_OK;
    switch (type_of(v)) {
      case ValueType::Null: rc = sqlite3_bind_null(st, i + 1); break;
      case ValueType::Integer: rc = sqlite3_bind_int64(st, i + 1, std::get<std::int64_t>(v)); break;
      case ValueType::Real: rc = sqlite3_bind_double(st, i + 1, std::get<double>(v)); break;
      case ValueType::Text: {
        const auto& s = std::get<std::string>(v);
        rc = sqlite3_bind_text64(st, i + 1, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        break;
      }
      case ValueType::Blob: {
        const auto& b = std::get<Blob>(v);
        rc = sqlite3_bind_blob64(st, i + 1, b.data(), b.size(), SQLITE_STATIC);
        break;
      }
    }
    if (rc != SQLITE_OK) throw sqlite_error(db);
  }
}

void read_row(sqlite3_stmt* st, int columns, RowSet& out) {
  for (int c = 0; c < columns; ++c) {
    switch (sqlite3_column_type(st, c)) {
      case SQLITE_INTEGER: out.add_integer(sqlite3_column_int64(st, c)); break;
      case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, c);
        // Infinity has no counterpart among the finite numbers callers expect, so it is handed
        // over as null.
        if (std::isfinite(d)) out.add_real(d);
        else out.add_null();
        break;
      }
      case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        // The length comes from SQLite and not from a terminator, so text holding a zero byte is
        // kept whole. It is asked for after sqlite3_column_text, which may convert the value and
        // change its size.
        out.add_text(std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, c))));
        break;
      }
      case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(st, c);
        out.add_blob(p, static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
        break;
      }
      default: out.add_null(); break;
    }
  }
}

// Steps a modifying statement to completion. A statement that yields a row is refused,
// and what it may have written (INSERT … RETURNING) is undone.
std::int64_t run_modifying(Connection& db, std::string_view sql, const std::vector<Value>& params) {
  StatementHandle st = prepare(db, sql);
  bind_all(db, st.get(), params);
  if (!st.get()) return 0;
  // True for a writing statement that has result columns, such as INSERT … RETURNING. A plain
  // SELECT is read-only and needs nothing undone. A savepoint works both alone and inside
  // db_batch's transaction, where BEGIN would fail.
  const bool own_savepoint =
      sqlite3_column_count(st.get()) > 0 && !sqlite3_stmt_readonly(st.get());
  if (own_savepoint && !db.exec("SAVEPOINT korindala_execute")) throw sqlite_error(db);
  int rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) {
    // The statement is reset first so that it is no longer running when its work is undone.
    // ROLLBACK TO leaves the savepoint on the stack, hence the RELEASE that follows.
    sqlite3_reset(st.get());
    if (own_savepoint) {
      db.exec("ROLLBACK TO korindala_execute");
      db.exec("RELEASE korindala_execute");
    }
    throw StepError{"cette instruction renvoie des lignes ; utilisez une requête de lecture"};
  }
  if (rc != SQLITE_DONE) {
    // Copied before the rollback, whose own statements would overwrite the connection's error.
    StepError error = sqlite_error(db);
    if (own_savepoint) {
      db.exec("ROLLBACK TO korindala_execute");
      db.exec("RELEASE korindala_execute");
    }
    throw error;
  }
  const std::int64_t changes = sqlite3_changes64(db.get());
  if (own_savepoint && !db.exec("RELEASE korindala_execute")) throw sqlite_error(db);
  return changes;
}

}  // namespace

RowSet query_on(Connection& db, std::string_view sql, const std::vector<Value>& params) {
  StatementHandle st;
  try {
    st = prepare(db, sql);
  } catch (const StepError& e) {
    fail("Requête SQLite invalide : " + e.message, e.code);
  }
  // A query only reads: a write sent here would bypass what db_execute and db_batch check.
  if (st.get() && !sqlite3_stmt_readonly(st.get()))
    fail("Requête SQLite invalide : cette instruction modifie la base ; une requête de lecture est attendue");
  RowSet rows;
  const int columns = st.get() ? sqlite3_column_count(st.get()) : 0;
  {
    // Names are set before any step, so a result without rows still carries its columns.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      const char* n = sqlite3_column_name(st.get(), c);
      names.emplace_back(n ? n : "");
    }
    rows.set_columns(std::move(names));
  }
  try {
    bind_all(db, st.get(), params);
  } catch (const StepError& e) {
    fail("Exécution SQLite impossible : " + e.message, e.code);
  }
  if (!st.get()) return rows;
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) read_row(st.get(), columns, rows);
  if (rc != SQLITE_DONE) fail(db.last_error(), sqlite3_extended_errcode(db.get()));
  return rows;
}

std::int64_t execute_on(Connection& db, std::string_view sql, const std::vector<Value>& params) {
  try {
    return run_modifying(db, sql, params);
  } catch (const StepError& e) {
    fail("Écriture SQLite impossible : " + e.message, e.code);
  }
}

RowSet db_query(std::string_view sql, const std::vector<Value>& params) {
  Connection db = open_database();
  return query_on(db, sql, params);
}

std::int64_t db_execute(std::string_view sql, const std::vector<Value>& params) {
  Connection db = open_database();
  return execute_on(db, sql, params);
}

std::int64_t db_insert(std::string_view sql, const std::vector<Value>& params) {
  Connection db = open_database();
  const std::int64_t changes = execute_on(db, sql, params);
  // SQLite keeps the last rowid per connection, so it is read on the one that inserted. An INSERT
  // OR IGNORE that adds nothing changes 0 rows and gives 0.
  return changes > 0 ? sqlite3_last_insert_rowid(db.get()) : 0;
}

// Runs the statements in order in one transaction and returns the sum of their changes.
// insert_ids, when given, gets one slot per statement, 0 where no new rowid was seen.
std::int64_t db_batch(const std::vector<Statement>& statements, std::vector<std::int64_t>* insert_ids) {
  Connection db = open_database();
  if (!db.exec("BEGIN DEFERRED")) fail(db.last_error(), sqlite3_extended_errcode(db.get()));
  std::int64_t total = 0;
  if (insert_ids) insert_ids->assign(statements.size(), 0);
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const Statement& s = statements[i];
    try {
      const std::int64_t before = sqlite3_last_insert_rowid(db.get());
      const std::int64_t changes = run_modifying(db, s.sql, s.params);
      total += changes;
      const std::int64_t after = sqlite3_last_insert_rowid(db.get());
      // An UPDATE leaves the last rowid as it was: after an insert that gave 7, before and after
      // are both 7 and its slot stays 0.
      if (insert_ids && changes > 0 && after != before) (*insert_ids)[i] = after;
    } catch (const StepError& e) {
      db.exec("ROLLBACK");
      fail("Transaction SQLite annulée : " + e.message, e.code);
    }
  }
  if (!db.exec("COMMIT")) {
    const StepError error = sqlite_error(db);
    // A COMMIT refused because the database is busy leaves the transaction open, while other
    // failures may already have ended it. Autocommit is off only while one is open, so ROLLBACK is
    // sent just then.
    if (!sqlite3_get_autocommit(db.get())) db.exec("ROLLBACK");
    fail("Validation SQLite impossible : " + error.message, error.code);
  }
  return total;
}

}  // namespace korindala::core
