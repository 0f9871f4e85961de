/*
 * Checks what init_database makes of the data folder: a first start, a repeated one, an older
 * database, a file that is no database, and a folder that cannot be created. The tests work
 * through the command channel and read the layout back from SQLite's own catalogue, turned into
 * lists of names whose order counts. Where a starting state is needed, it is put in place before
 * init_database runs, either by a direct connection or by plain file writes. The last tests insert
 * rows into the finished schema to see which deletions and duplicates it refuses.
 */
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "core/data_dir.h"
#include "core/database.h"
#include "core_test_util.h"
#include "support/temp_data_dir.h"

namespace korindala::testing {
namespace {
namespace fs = std::filesystem;

class SchemaTest : public TempDataDir {};

// Keeps the order of the rows, so a comparison checks order as well as content. A missing key or a
// NULL value throws and ends the test.
std::vector<std::string> names_of(const json& rows, const char* key) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.at(key).get<std::string>());
  return out;
}

// An unknown table gives an empty list, not an error. Callers that step back four from end() rely
// on the table having at least that many columns.
std::vector<std::string> columns_of(const std::string& table) {
  return names_of(query("SELECT name FROM pragma_table_info(?) ORDER BY cid", {table}), "name");
}

TEST_F(SchemaTest, FirstStartCreatesFolderFileTablesIndexesAndVersion) {
  const fs::path dir = home() / "mg.korindala.app";
  // Shows that the folder is not there beforehand, so its presence afterwards is the work of the
  // command.
  ASSERT_FALSE(fs::exists(dir));
  call("init_database");
  EXPECT_TRUE(fs::exists(dir / "fokontany.sqlite"));

  // The list follows the order of creation, since the query sorts the catalogue by rowid. A new
  // table belongs here at the place where the schema creates it, not simply at the end.
  const std::vector<std::string> tables = {
      "settings", "app_meta", "users", "audit_logs", "households", "residents",
      "movements", "census_campaigns", "document_templates", "documents", "aid_programs",
      "aid_beneficiaries", "meetings", "agenda_events", "incidents", "infrastructures",
      "service_catalog", "cash_entries", "cash_closings"};
  // SQLite adds tables of its own, such as sqlite_sequence for AUTOINCREMENT; the name filter
  // leaves them out.
  EXPECT_EQ(names_of(query("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                           "'sqlite_%' ORDER BY rowid"),
                     "name"),
            tables);
  const std::vector<std::string> indexes = {
      "idx_residents_household", "idx_residents_name", "idx_residents_status",
      "idx_households_sector", "idx_movements_date", "idx_documents_date",
      "idx_documents_resident", "idx_aid_benefit_date", "idx_agenda_reminder",
      "idx_agenda_event_date", "idx_incidents_date", "idx_service_catalog_type", "idx_cash_date",
      "idx_audit_date", "idx_audit_deletions", "idx_residents_created_day", "idx_households_registered_day"};
  // The idx_ prefix keeps out the automatic indexes that SQLite makes for UNIQUE and primary key
  // constraints.
  EXPECT_EQ(names_of(query("SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'idx_%' "
                           "ORDER BY rowid"),
                     "name"),
            indexes);
  EXPECT_EQ(query("SELECT value FROM app_meta WHERE key='schema_version'"),
            json::parse(R"([{"value":"1.3.0"}])"));
  // WAL mode is recorded in the file itself, so a separate connection opened afterwards finds it.
  EXPECT_EQ(journal_mode(core::resolve_database_path()), "wal");
}

TEST_F(SchemaTest, ColumnsKeepTheirOrderAndDefaults) {
  call("init_database");
  EXPECT_EQ(columns_of("users"),
            (std::vector<std::string>{"id", "username", "full_name", "password_hash", "role", "active",
                                      "must_change_password", "created_at", "last_login_at"}));
  EXPECT_EQ(columns_of("residents").size(), 36u);
  EXPECT_EQ(columns_of("households").size(), 30u);
  EXPECT_EQ(columns_of("cash_entries").back(), "cancels_entry_id");
  const auto journal = columns_of("audit_logs");
  EXPECT_EQ(std::vector<std::string>(journal.end() - 4, journal.end()),
            (std::vector<std::string>{"record_id", "record_hash", "record_json", "chain_hash"}));

  // The inserts name only a few columns, so what is read back for the others comes from the
  // defaults.
  execute("INSERT INTO users(username, full_name, password_hash) VALUES('a','A','x')");
  execute("INSERT INTO households(code) VALUES('MEN-1')");
  execute("INSERT INTO document_templates(code, name, body) VALUES('T','T','b')");
  const json u = query("SELECT role, active, must_change_password, created_at FROM users")[0];
  EXPECT_EQ(u["role"], "AGENT");
  EXPECT_EQ(u["active"], 1);
  EXPECT_EQ(u["must_change_password"], 0);
  // Only the length is compared, as the value depends on the clock: 10 characters of date, a space
  // and 8 of time make 19.
  EXPECT_EQ(u["created_at"].get<std::string>().size(), 19u);
  EXPECT_EQ(query("SELECT address, active FROM households")[0], json::parse(R"({"address":"","active":1})"));
  EXPECT_EQ(query("SELECT fee, validity_days, header_mode, active FROM document_templates")[0],
            json::parse(R"({"fee":0.0,"validity_days":0,"header_mode":"AUTO","active":1})"));
}

TEST_F(SchemaTest, SecondInitChangesNothing) {
  call("init_database");
  execute("INSERT INTO settings(key, value) VALUES('k','v')");
  // The sql column holds each CREATE text, so a table rebuilt with another definition would show,
  // not just one added or dropped.
  const json before = query("SELECT type, name, sql FROM sqlite_master ORDER BY name");
  call("init_database");
  EXPECT_EQ(query("SELECT type, name, sql FROM sqlite_master ORDER BY name"), before);
  EXPECT_EQ(query("SELECT value FROM settings WHERE key='k'")[0]["value"], "v");
}

TEST_F(SchemaTest, OlderDatabaseGainsTheAddedColumnsAtTheEndInOrder) {
  {
    core::Connection db = core::open_database();
    // Both tables lack the later columns, and one template row is already present to show what
    // such rows receive. The block closes the connection before init_database runs.
    ASSERT_TRUE(db.exec(
        "CREATE TABLE cash_entries (id INTEGER PRIMARY KEY AUTOINCREMENT, entry_type TEXT NOT NULL,"
        " entry_date TEXT NOT NULL, label TEXT NOT NULL, amount REAL NOT NULL DEFAULT 0);"
        "CREATE TABLE document_templates (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL "
        "UNIQUE, name TEXT NOT NULL, body TEXT NOT NULL);"
        "INSERT INTO document_templates(code, name, body) VALUES('OLD','Ancien','texte');"
        "CREATE TABLE app_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL DEFAULT '');"
        "INSERT INTO app_meta VALUES('schema_version','1.0.0');"));
  }
  call("init_database");
  const auto cash = columns_of("cash_entries");
  // An older file must end with the same columns in the same order as a new one, where
  // cancels_entry_id is also last.
  EXPECT_EQ(std::vector<std::string>(cash.end() - 4, cash.end()),
            (std::vector<std::string>{"payer_address", "payment_date", "items_json", "cancels_entry_id"}));
  const auto tpl = columns_of("document_templates");
  EXPECT_EQ(std::vector<std::string>(tpl.end() - 4, tpl.end()),
            (std::vector<std::string>{"header_mode", "header_left", "header_center", "header_right"}));
  // The row was written before the column existed, yet it must read the default and not NULL.
  EXPECT_EQ(query("SELECT header_mode FROM document_templates WHERE code='OLD'")[0]["header_mode"], "AUTO");
  // The version already recorded stays: 1.3.0 is written for a new file, but does not replace
  // 1.0.0 here.
  EXPECT_EQ(query("SELECT value FROM app_meta WHERE key='schema_version'")[0]["value"], "1.0.0");
}

TEST_F(SchemaTest, FileThatIsNotADatabaseFailsAtConfiguration) {
  const fs::path dir = home() / "mg.korindala.app";
  fs::create_directories(dir);
  // The content must not be empty, because SQLite takes an empty file for a new database. It opens
  // files lazily, so the wrong header is noticed only when a statement first reads it, here during
  // configuration.
  std::ofstream(dir / "fokontany.sqlite") << std::string(4096, 'x');
  EXPECT_EQ(failure("init_database"), "Configuration SQLite impossible : file is not a database");
}

TEST_F(SchemaTest, DataFolderThatCannotBeCreatedIsReported) {
  // A plain file takes the folder's name, so creating the directory has to fail.
  std::ofstream(home() / "mg.korindala.app") << "a file where the folder should be";
  EXPECT_TRUE(starts_with(failure("init_database"), "Impossible de créer le dossier de données : "));
  // Asking for the path goes through the same folder creation, so it reports the same failure.
  // Only the prefix is compared, as the system's reason comes after it.
  EXPECT_TRUE(starts_with(failure("get_database_path"), "Impossible de créer le dossier de données : "));
}

TEST_F(SchemaTest, DeletedDataFolderIsRecreatedByTheNextCommand) {
  call("init_database");
  fs::remove_all(home() / "mg.korindala.app");
  // The command recreates the folder and an empty database, but not the tables, so the query
  // itself still fails. Only the start command builds the schema.
  EXPECT_EQ(failure("db_query", {{"sql", "SELECT * FROM settings"}, {"params", json::array()}}),
            "Requête SQLite invalide : no such table: settings");
  EXPECT_TRUE(fs::exists(home() / "mg.korindala.app" / "fokontany.sqlite"));
}

TEST_F(SchemaTest, ForeignKeyRules) {
  call("init_database");
  // Fixed ids let the rows below point at this user, template and programme, and let the deletions
  // name them.
  execute("INSERT INTO users(id, username, full_name, password_hash) VALUES(7,'u','U','h')");
  execute("INSERT INTO document_templates(id, code, name, body) VALUES(3,'T','T','b')");
  execute("INSERT INTO documents(document_number, sequence_no, document_year, template_id, issue_date,"
          " issued_by) VALUES('FKT/2026/00001', 1, '2026', 3, '2026-01-02', 7)");
  execute("INSERT INTO audit_logs(user_id, action, entity) VALUES(7,'CREATION','MENAGE')");
  execute("INSERT INTO agenda_events(title, event_date, event_time, next_reminder_at, created_by)"
          " VALUES('R','2026-01-01','10:00','2026-01-01T09:00',7)");
  execute("INSERT INTO cash_entries(entry_type, entry_date, label, created_by) VALUES('RECETTE','2026-01-01','x',7)");
  execute("INSERT INTO aid_programs(id, name) VALUES(5,'P')");
  execute("INSERT INTO aid_beneficiaries(program_id) VALUES(5)");

  // The document still refers to template 3, so the deletion is refused. This has to run while
  // that document exists.
  EXPECT_EQ(failure("db_execute", {{"sql", "DELETE FROM document_templates WHERE id=3"}, {"params", json::array()}}),
            "Écriture SQLite impossible : FOREIGN KEY constraint failed");
  // Deleting a programme takes its beneficiaries with it.
  execute("DELETE FROM aid_programs WHERE id=5");
  EXPECT_EQ(query("SELECT COUNT(*) AS n FROM aid_beneficiaries")[0]["n"], 0);
  // Deleting a user is allowed: the four records stay and lose only their reference, which becomes
  // NULL.
  execute("DELETE FROM users WHERE id=7");
  for (const char* sql : {"SELECT user_id AS v FROM audit_logs", "SELECT issued_by AS v FROM documents",
                          "SELECT created_by AS v FROM agenda_events", "SELECT created_by AS v FROM cash_entries"})
    EXPECT_TRUE(query(sql)[0]["v"].is_null()) << sql;
}

TEST_F(SchemaTest, DocumentNumbersAreUniqueBothWays) {
  call("init_database");
  execute("INSERT INTO document_templates(id, code, name, body) VALUES(1,'T','T','b')");
  const std::string insert =
      "INSERT INTO documents(document_number, sequence_no, document_year, template_id, issue_date)"
      " VALUES(?, ?, ?, 1, '2026-01-01')";
  // Number 1 is used in 2026 and again in 2025; both pass, because a sequence number is unique
  // only within its year.
  execute(insert, {"A/2026/00001", 1, "2026"});
  execute(insert, {"A/2025/00001", 1, "2025"});
  // The text B/2026/00001 is new but the pair 2026 and 1 is taken, so only the rule on year and
  // sequence can refuse it.
  EXPECT_EQ(failure("db_execute", {{"sql", insert}, {"params", {"B/2026/00001", 1, "2026"}}}),
            "Écriture SQLite impossible : UNIQUE constraint failed: documents.document_year, "
            "documents.sequence_no");
  // The reverse case: sequence 2 is free in 2026, but the printed number already exists.
  EXPECT_EQ(failure("db_execute", {{"sql", insert}, {"params", {"A/2026/00001", 2, "2026"}}}),
            "Écriture SQLite impossible : UNIQUE constraint failed: documents.document_number");
}

}  // namespace
}  // namespace korindala::testing
