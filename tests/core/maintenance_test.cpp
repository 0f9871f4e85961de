#include "core/maintenance.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/bridge.h"
#include "core/data_dir.h"
#include "core/database.h"
#include "core/files.h"
#include "core_test_util.h"
#include "support/temp_data_dir.h"

namespace korindala::testing {
namespace {
namespace fs = std::filesystem;

// Makes the named file step fail once, as a full disk or a locked file would.
struct FailStep {
  explicit FailStep(std::string step) {
    core::test_hooks::before_file_step = [step](std::string_view s) {
      if (s == step) throw std::system_error(std::make_error_code(std::errc::io_error));
    };
  }
  ~FailStep() { core::test_hooks::before_file_step = nullptr; }
};

class MaintenanceTest : public TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    call("init_database");
    execute("INSERT INTO households(code, address) VALUES('MEN-2026-0001', 'Lot II')");
    execute("INSERT INTO settings VALUES('fokontany_name', 'Ambohitsoa')");
  }
  fs::path live() const { return core::resolve_database_path(); }
  json backup(const fs::path& p) { return call("backup_database", {{"destination", p.string()}}); }
  std::string backup_failure(const fs::path& p) { return failure("backup_database", {{"destination", p.string()}}); }
  json restore(const fs::path& p) { return call("restore_database", {{"source", p.string()}}); }
  std::string restore_failure(const fs::path& p) { return failure("restore_database", {{"source", p.string()}}); }
  std::string household_codes() { return query("SELECT group_concat(code) AS c FROM households")[0]["c"].dump(); }
};

TEST_F(MaintenanceTest, BackupWritesAWholeCopyAtAnyPath) {
  for (const char* name : {"nouveau/dossier/SAUVEGARDE.sqlite", "Sauvegardes d'avril/copie.sqlite",
                           "avec\\barre.sqlite"}) {
    const fs::path dest = scratch() / name;
    EXPECT_TRUE(backup(dest).is_null());
    core::Connection copy = core::open_database_at(dest);
    const core::RowSet rows = core::query_on(copy, "SELECT code FROM households", {});
    ASSERT_EQ(rows.row_count(), 1u) << name;
    EXPECT_EQ(rows.cell(0, 0).text(), "MEN-2026-0001");
    EXPECT_FALSE(fs::exists(core::temporary_beside(dest))) << name;
  }
}

TEST_F(MaintenanceTest, BackupReplacesAnEarlierFile) {
  const fs::path dest = scratch() / "b.sqlite";
  std::ofstream(dest) << "older content";
  backup(dest);
  // The copy is a sound database with the live rows.
  {
    core::Connection copy = core::open_database_at(dest);
    EXPECT_EQ(core::query_on(copy, "PRAGMA integrity_check", {}).cell(0, 0).text(), "ok");
    EXPECT_EQ(core::query_on(copy, "SELECT value FROM settings", {}).cell(0, 0).text(), "Ambohitsoa");
  }
  EXPECT_EQ(call("check_database_integrity"), "OK");
}

TEST_F(MaintenanceTest, FailedBackupKeepsTheEarlierFile) {
  const fs::path dest = scratch() / "b.sqlite";
  std::ofstream(dest) << "earlier backup";
  {
    FailStep fail("backup-rename");
    EXPECT_TRUE(starts_with(backup_failure(dest), "Remplacement de l'ancienne sauvegarde impossible : "));
  }
  EXPECT_EQ(read_all(dest), "earlier backup");
  EXPECT_FALSE(fs::exists(core::temporary_beside(dest)));
}

TEST_F(MaintenanceTest, BackupOntoTheLiveDatabaseIsRefused) {
  const std::string before = read_all(live());
  for (const fs::path& dest : {live(), fs::path(live().string() + "-wal"),
                               live().parent_path() / "." / "fokontany.sqlite"}) {
    EXPECT_TRUE(starts_with(backup_failure(dest), "Sauvegarde impossible : la destination est la base"))
        << dest;
  }
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
}

TEST_F(MaintenanceTest, RestoreReplacesTheLiveDataAndKeepsThePrevious) {
  const fs::path dest = scratch() / "b.sqlite";
  backup(dest);
  execute("INSERT INTO households(code) VALUES('MEN-2026-0002')");
  EXPECT_TRUE(restore(dest).is_null());
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
  EXPECT_FALSE(fs::exists(core::restore_temporary_path(live())));
  core::Connection previous = core::open_database_at(core::previous_database_path(live()));
  EXPECT_EQ(core::query_on(previous, "SELECT COUNT(*) FROM households", {}).cell(0, 0).integer(), 2);
}

TEST_F(MaintenanceTest, RestoreOfTheLiveFileKeepsTheData) {
  execute("INSERT INTO households(code) VALUES('MEN-2026-0002')");
  restore(live());
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001,MEN-2026-0002\"");
}

TEST_F(MaintenanceTest, RestoreRefusesWhatIsNotABackup) {
  const fs::path garbage = scratch() / "notes.sqlite";
  std::ofstream(garbage) << std::string(2048, 'z');
  EXPECT_EQ(restore_failure(garbage), "Vérification de la sauvegarde impossible : file is not a database");

  const fs::path foreign = scratch() / "other.sqlite";
  {
    core::Connection db = core::open_database_at(foreign);
    db.exec("CREATE TABLE settings(key TEXT); CREATE TABLE residents(id INTEGER)");
  }
  EXPECT_EQ(restore_failure(foreign), "Ce fichier SQLite ne correspond pas à une sauvegarde de Korindala.");
  EXPECT_EQ(restore_failure(scratch()), "Le fichier de sauvegarde sélectionné est introuvable.");
  EXPECT_EQ(restore_failure(scratch() / "gone.sqlite"), "Le fichier de sauvegarde sélectionné est introuvable.");
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
}

TEST_F(MaintenanceTest, OlderBackupIsAcceptedAndMigratedByTheNextInit) {
  const fs::path old = scratch() / "old.sqlite";
  {
    core::Connection db = core::open_database_at(old);
    db.exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL DEFAULT '');"
            "CREATE TABLE households(id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL UNIQUE,"
            " sector TEXT);"
            "CREATE TABLE residents(id INTEGER PRIMARY KEY AUTOINCREMENT, household_id INTEGER,"
            " code TEXT NOT NULL UNIQUE, last_name TEXT, first_names TEXT, status TEXT);"
            "CREATE TABLE cash_entries(id INTEGER PRIMARY KEY AUTOINCREMENT, entry_type TEXT NOT NULL,"
            " entry_date TEXT NOT NULL, label TEXT NOT NULL);"
            "INSERT INTO households(code) VALUES('MEN-2019-0001');");
  }
  restore(old);
  call("init_database");
  EXPECT_EQ(household_codes(), "\"MEN-2019-0001\"");
  EXPECT_EQ(query("SELECT COUNT(*) AS n FROM pragma_table_info('cash_entries') WHERE name='items_json'")[0]["n"], 1);
}

TEST_F(MaintenanceTest, BrokenLiveFileDoesNotBlockItsRestore) {
  const fs::path dest = scratch() / "b.sqlite";
  backup(dest);
  fs::remove(fs::path(live().string() + "-wal"));
  fs::remove(fs::path(live().string() + "-shm"));
  std::ofstream(live(), std::ios::trunc) << std::string(4096, 'x');
  restore(dest);
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
  EXPECT_EQ(read_all(core::previous_database_path(live())), std::string(4096, 'x'));
}

TEST_F(MaintenanceTest, FailureAtAnyFileStepLeavesTheLiveDatabaseUsable) {
  const fs::path dest = scratch() / "b.sqlite";
  backup(dest);
  execute("INSERT INTO households(code) VALUES('MEN-2026-0002')");
  for (const char* step : {"restore-copy", "keep-previous", "remove-companions", "restore-rename"}) {
    FailStep fail(step);
    const std::string e = restore_failure(dest);
    EXPECT_NE(e.find("La base actuelle n’a pas été modifiée."), std::string::npos) << step << ": " << e;
    EXPECT_EQ(household_codes(), "\"MEN-2026-0001,MEN-2026-0002\"") << step;
    EXPECT_FALSE(fs::exists(core::restore_temporary_path(live()))) << step;
  }
}

TEST_F(MaintenanceTest, IntegrityAndPath) {
  EXPECT_EQ(call("check_database_integrity"), "OK");
  EXPECT_EQ(call("get_database_path"), (home() / "mg.korindala.app" / "fokontany.sqlite").string());
}

}  // namespace
}  // namespace korindala::testing
