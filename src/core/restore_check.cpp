/*
 * Decides whether a backup may replace the live database, in two stages around the copy made by
 * the restore. check_backup_source only reads the candidate: version row, schema level, then
 * foreign objects. check_and_migrate_copy works on the temporary copy, which it changes by
 * migrating it, and then compares it with reference_schema. The order matters: the migration runs
 * on a copy whose source has already been shown to hold no foreign trigger. Both stages return
 * normally on success and throw at the first problem.
 */
#include "core/restore_check.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "core/schema.h"
#include "core/sqlite_copy.h"

namespace korindala::core {
namespace {

// For files that read correctly but have the wrong content; read errors call fail directly with
// another wording.
[[noreturn]] void refuse(const std::string& why) { fail(std::string(kNotOurBackup) + " " + why); }

// Triggers, views and tables outside our schema, named ("déclencheur « x », vue « y »"); SQLite's
// own tables (sqlite_sequence, sqlite_stat1…) and indexes are accepted.
std::string foreign_objects(Connection& db, std::string& error) {
  StatementHandle st;
  const char* sql = "SELECT type, name FROM sqlite_master WHERE type IN ('trigger','view','table') ORDER BY type, name";
  if (sqlite3_prepare_v2(db.get(), sql, -1, st.out(), nullptr) != SQLITE_OK) {
    error = db.last_error();
    return {};
  }
  std::string out;
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
    const std::string type = t ? t : "", name = n ? n : "";
    // rfind with position 0 is a prefix test, so sqlite_stat1 passes. The exemption covers tables
    // alone: a view or trigger is listed even if it bears the name of a schema table.
    if (type == "table" && (is_schema_table(name) || name.rfind("sqlite_", 0) == 0)) continue;
    const char* kind = type == "trigger" ? "déclencheur" : type == "view" ? "vue" : "table";
    out += (out.empty() ? "" : ", ") + std::string(kind) + " « " + name + " »";
  }
  // The loop stops on any code but SQLITE_ROW, and only SQLITE_DONE means the list is complete.
  // After an error the returned text may be partial, so the caller tests error before looking at
  // it.
  if (rc != SQLITE_DONE) error = db.last_error();
  return out;
}

}  // namespace

std::vector<std::string> column_names(Connection& db, std::string_view table) {
  std::vector<std::string> names;
  StatementHandle st;
  const std::string sql = "SELECT name FROM pragma_table_info(?)";
  if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, st.out(), nullptr) != SQLITE_OK) return names;
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text behind table must
  // stay alive until the last step. The explicit length means it needs no terminating zero.
  sqlite3_bind_text(st.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_STATIC);
  while (sqlite3_step(st.get()) == SQLITE_ROW) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    names.emplace_back(t ? t : "");
  }
  return names;
}

const std::vector<std::pair<std::string_view, std::vector<std::string>>>& reference_schema() {
  // Built once, on the first call, by running the schema script in a memory database. The column
  // names are copied out, so the result outlives that database.
  static const auto reference = [] {
    std::vector<std::pair<std::string_view, std::vector<std::string>>> out;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    db.exec(kSchemaScript);
    for (std::string_view table : kSchemaTables) out.emplace_back(table, column_names(db, table));
    return out;
  }();
  return reference;
}

void check_backup_source(Connection& source) {
  std::string error;
  // SQLite opens a file without reading its content; this first query is what reveals a file that
  // is not a database.
  first_text(source, "SELECT COUNT(*) FROM sqlite_master", error);
  if (!error.empty()) fail("Vérification de la sauvegarde impossible : " + error);
  const std::string has_meta =
      first_text(source, "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='app_meta'", error);
  if (!error.empty()) fail("Vérification de la sauvegarde impossible : " + error);
  // Counts arrive as text, hence the comparison with "1". A view called app_meta gives "0" because
  // the query asks for type 'table'.
  if (has_meta != "1") refuse("Il ne contient pas la table app_meta où Korindala inscrit la version de sa base.");
  const std::string version =
      first_text(source, "SELECT COUNT(*) FROM app_meta WHERE key='schema_version'", error);
  if (!error.empty()) fail("Vérification de la sauvegarde impossible : " + error);
  if (version == "0") refuse("Sa table app_meta n’indique aucune version de schéma (schema_version).");

  std::string level;
  SchemaLevel found;
  try {
    found = schema_level_of(source, &level);
  } catch (const CoreFailure& e) {
    fail(std::string("Vérification de la sauvegarde impossible : ") + e.what());
  }
  // level holds the text found in the file, so the message can quote it even when it could not be
  // read as a known level.
  if (found == SchemaLevel::Newer || found == SchemaLevel::Unreadable)
    fail("Cette sauvegarde a été créée par une version plus récente de Korindala (niveau de schéma « " + level +
         " », cette version connaît le niveau " + std::to_string(kSchemaLevel) +
         ") : installez la version à jour pour la restaurer.");

  const std::string foreign = foreign_objects(source, error);
  if (!error.empty()) fail("Vérification de la sauvegarde impossible : " + error);
  if (!foreign.empty())
    refuse("Il contient des éléments qui ne sont pas ceux de Korindala, refusés par sécurité : " + foreign + ".");
}

void check_and_migrate_copy(Connection& copy) {
  std::string error;
  const std::string report = first_text(copy, "PRAGMA integrity_check", error);
  if (!error.empty()) fail("Vérification de la sauvegarde impossible : " + error);
  if (report != "ok") fail("La sauvegarde est endommagée : " + report);

  try {
    // Migrating before the comparison lets an older backup be judged on its upgraded form, not
    // refused for columns the migration adds.
    migrate_schema(copy);
  } catch (const CoreFailure& e) {
    refuse(std::string("Sa mise à niveau a échoué : ") + e.what());
  }

  for (const auto& [table, columns] : reference_schema()) {
    const std::vector<std::string> present = column_names(copy, table);
    if (present.empty()) refuse("La table " + std::string(table) + " est absente.");
    // Only missing columns are refused; order and extras do not matter. If the reference has a and
    // b, a copy with b, a, c passes, while one with a and c fails on b.
    for (const std::string& column : columns) {
      bool found = false;
      for (const std::string& p : present) found = found || p == column;
      if (!found) refuse("La colonne " + column + " de la table " + std::string(table) + " est absente.");
    }
  }

  const std::string accounts = first_text(copy, "SELECT COUNT(*) FROM users", error);
  if (!error.empty()) fail("Vérification de la sauvegarde impossible : " + error);
  if (accounts == "0") refuse("Elle ne contient aucun compte utilisateur.");
}

}  // namespace korindala::core
