/*
 * Checks backup and restore from end to end on real files in temporary folders. The usual path is
 * to back up the fixture's register, change the live one, restore, then compare the live rows with
 * the copy set aside before the swap. Refused or interrupted operations are checked for what they
 * leave behind: the earlier file or live rows intact and no temporary file. Copies are opened in
 * inner scopes so that their connections close before the files are looked at again.
 */
#include "core/maintenance.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/bridge.h"
#include "core/data_dir.h"
#include "core/database.h"
#include "core/files.h"
#include "core/kept_copies.h"
#include "maintenance_fixture.h"

namespace korindala::testing {
namespace {
namespace fs = std::filesystem;

TEST_F(MaintenanceTest, BackupWritesAWholeSingleFileCopyAtAnyPath) {
  // The names cover missing folders, upper case, an apostrophe, spaces, accents and a backslash,
  // which is a separator on Windows and an ordinary character elsewhere.
  for (const fs::path& name : {fs::path("nouveau/dossier/SAUVEGARDE.sqlite"), fs::path("Sauvegardes d'avril/copie.sqlite"),
                              fs::path("avec\\barre.sqlite"), fs::path(u8"Fokontany Ambohimanarina été/copie.sqlite")}) {
    const fs::path dest = scratch() / name;
    EXPECT_TRUE(backup(dest).is_null());
    {
      core::Connection copy = core::open_database_at(dest);
      const core::RowSet rows = core::query_on(copy, "SELECT code FROM households", {});
      ASSERT_EQ(rows.row_count(), 1u) << utf8(name);
      EXPECT_EQ(rows.cell(0, 0).text(), "MEN-2026-0001");
    }
    EXPECT_FALSE(fs::exists(core::temporary_beside(dest))) << utf8(name);
  }
  // A backup carries no log: its header says rollback journal, whatever the live file uses.
  const fs::path dest = scratch() / "seul.sqlite";
  backup(dest);
  // Offsets 18 and 19 of an SQLite header hold the write and read versions: 1 is rollback journal,
  // 2 is WAL.
  EXPECT_EQ(read_all(dest).substr(18, 2), std::string("\x01\x01", 2));
  EXPECT_FALSE(fs::exists(fs::path(dest).concat("-wal")));
}

TEST_F(MaintenanceTest, BackupReplacesAnEarlierFile) {
  const fs::path dest = scratch() / "b.sqlite";
  // The earlier file is not a database, so the backup must replace it outright instead of opening
  // it and writing into it.
  std::ofstream(dest) << "older content";
  backup(dest);
  {
    core::Connection copy = core::open_database_at(dest);
    EXPECT_EQ(core::query_on(copy, "PRAGMA integrity_check", {}).cell(0, 0).text(), "ok");
    EXPECT_EQ(core::query_on(copy, "SELECT value FROM settings", {}).cell(0, 0).text(), "Ambohitsoa");
  }
  EXPECT_EQ(call("check_database_integrity"), "OK");
}

TEST_F(MaintenanceTest, BackupReportsItsProgress) {
  // 120 notes of 20,000 characters make about 2.4 MB, enough for the copy to report its progress
  // more than once.
  for (int i = 0; i < 120; ++i)
    execute("INSERT INTO residents(code, notes) VALUES(?, ?)", {"POP-" + std::to_string(i), std::string(20000, 'n')});
  std::vector<std::pair<int, int>> seen;
  core::backup_database(scratch() / "p.sqlite", [&seen](int done, int total) { seen.emplace_back(done, total); });
  ASSERT_GE(seen.size(), 2u);
  // The last report must have done equal to total. Earlier ones may repeat a value but never go
  // back, and total itself is not required to stay the same.
  EXPECT_EQ(seen.back().first, seen.back().second);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].first, seen[i - 1].first);
}

TEST_F(MaintenanceTest, FailedBackupKeepsTheEarlierFile) {
  const fs::path dest = scratch() / "b.sqlite";
  std::ofstream(dest) << "earlier backup";
  {
    // The step that fails is the final rename, when the new copy is already written beside the
    // destination. The earlier file must survive and the temporary one must go.
    FailStep fail("backup-rename");
    EXPECT_TRUE(starts_with(backup_failure(dest), "Remplacement de l'ancienne sauvegarde impossible : "));
  }
  EXPECT_EQ(read_all(dest), "earlier backup");
  EXPECT_FALSE(fs::exists(core::temporary_beside(dest)));
}

TEST_F(MaintenanceTest, BackupOntoTheLiveDatabaseIsRefused) {
  // The third path reaches the live file through a "." component, so comparing the path texts
  // alone would not catch it. The -wal file counts as part of the database too.
  for (const fs::path& dest : {live(), fs::path(live()).concat("-wal"), live().parent_path() / "." / "fokontany.sqlite"}) {
    EXPECT_TRUE(starts_with(backup_failure(dest), "Sauvegarde impossible : la destination est la base")) << utf8(dest);
  }
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
}

TEST_F(MaintenanceTest, RestoreReplacesTheLiveDataAndKeepsADatedCopy) {
  const fs::path dest = scratch() / "b.sqlite";
  backup(dest);
  // Added after the backup, this household tells the two registers apart: the restored one has 1
  // household and the copy set aside has 2.
  execute("INSERT INTO households(code) VALUES('MEN-2026-0002')");
  EXPECT_TRUE(restore(dest).is_null());
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
  EXPECT_FALSE(fs::exists(core::restore_temporary_path(live())));
  // The backup file is in rollback mode, yet the live database must be back in WAL mode once
  // restored.
  EXPECT_EQ(journal_mode(live()), "wal");
  const auto kept = core::previous_copies(live());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(households_in(kept[0]), 2);
}

TEST_F(MaintenanceTest, RestoreRefusesWhatIsNotABackup) {
  const fs::path garbage = scratch() / "notes.sqlite";
  // 2048 letters z lack the SQLite header, so SQLite's own reason ends the message. A folder given
  // as source gets the same text as a missing file.
  std::ofstream(garbage) << std::string(2048, 'z');
  EXPECT_EQ(restore_failure(garbage), "Vérification de la sauvegarde impossible : file is not a database");
  EXPECT_EQ(restore_failure(scratch()), "Le fichier de sauvegarde sélectionné est introuvable.");
  EXPECT_EQ(restore_failure(scratch() / "gone.sqlite"), "Le fichier de sauvegarde sélectionné est introuvable.");
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
  // A refused source must be caught before the live register is set aside, otherwise each refusal
  // would leave a copy.
  EXPECT_TRUE(core::previous_copies(live()).empty());
}

TEST_F(MaintenanceTest, OlderBackupIsAcceptedAndMigratedBeforeTheSwap) {
  const fs::path old = scratch() / "old.sqlite";
  {
    core::Connection db = core::open_database_at(old);
    // A register of an early shape is built by hand: few tables, no schema_level key, and
    // cash_entries without its items_json column.
    ASSERT_TRUE(db.exec(
        "CREATE TABLE app_meta(key TEXT PRIMARY KEY, value TEXT NOT NULL DEFAULT '');"
        "INSERT INTO app_meta VALUES('schema_version','1.0.0');"
        "CREATE TABLE users(id INTEGER PRIMARY KEY AUTOINCREMENT, username TEXT NOT NULL UNIQUE,"
        " full_name TEXT NOT NULL, password_hash TEXT NOT NULL, role TEXT NOT NULL DEFAULT 'AGENT',"
        " active INTEGER NOT NULL DEFAULT 1, must_change_password INTEGER NOT NULL DEFAULT 0,"
        " created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, last_login_at TEXT);"
        "INSERT INTO users(username, full_name, password_hash) VALUES('admin','A','x');"
        "CREATE TABLE cash_entries(id INTEGER PRIMARY KEY AUTOINCREMENT, entry_type TEXT NOT NULL,"
        " entry_date TEXT NOT NULL, category TEXT, label TEXT NOT NULL, amount REAL NOT NULL DEFAULT 0,"
        " payer_name TEXT, payment_method TEXT, reference TEXT, receipt_number TEXT, document_number TEXT,"
        " document_id INTEGER, notes TEXT, created_by INTEGER, created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);"));
  }
  restore(old);
  // Checked before init_database is called again, so the column has to come from the restore
  // itself.
  EXPECT_EQ(query("SELECT COUNT(*) AS n FROM pragma_table_info('cash_entries') WHERE name='items_json'")[0]["n"], 1);
  EXPECT_EQ(query("SELECT value FROM app_meta")[0]["value"], "1.0.0");
  call("init_database");
  EXPECT_EQ(query("SELECT username FROM users")[0]["username"], "admin");
}

TEST_F(MaintenanceTest, BrokenLiveFileDoesNotBlockItsRestore) {
  const fs::path dest = scratch() / "b.sqlite";
  backup(dest);
  // The log and its index are removed so that no earlier page can be recovered from them; the
  // register is then nothing but 4096 letters x.
  fs::remove(fs::path(live()).concat("-wal"));
  fs::remove(fs::path(live()).concat("-shm"));
  std::ofstream(live(), std::ios::trunc | std::ios::binary) << std::string(4096, 'x');
  restore(dest);
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
  // Its bytes are kept as they were; not being a register, they are not offered for a restore.
  EXPECT_TRUE(core::previous_copies(live()).empty());
  // previous_copies leaves this file out, so the folder is searched by name prefix for exactly one
  // copy.
  int kept = 0;
  for (const auto& e : fs::directory_iterator(live().parent_path()))
    if (utf8(e.path().filename()).starts_with("fokontany.before-restore.")) {
      EXPECT_EQ(read_all(e.path()), std::string(4096, 'x'));
      ++kept;
    }
  EXPECT_EQ(kept, 1);
}

TEST_F(MaintenanceTest, FailureAtAnyFileStepLeavesTheLiveDatabaseUsable) {
  const fs::path dest = scratch() / "b.sqlite";
  backup(dest);
  execute("INSERT INTO households(code) VALUES('MEN-2026-0002')");
  // The steps cover copying the backup in, setting the live register aside and the swap. The
  // backup has one household and the live register two, so seeing both codes after each failure
  // proves that nothing was swapped. The same live file then serves the next round.
  for (const char* step : {"restore-copy", "keep-previous", "restore-swap"}) {
    FailStep fail(step);
    const std::string e = restore_failure(dest);
    EXPECT_NE(e.find("La base actuelle n’a pas été modifiée."), std::string::npos) << step << ": " << e;
    EXPECT_EQ(household_codes(), "\"MEN-2026-0001,MEN-2026-0002\"") << step;
    EXPECT_FALSE(fs::exists(core::restore_temporary_path(live()))) << step;
  }
}

TEST_F(MaintenanceTest, IntegrityAndPath) {
  EXPECT_EQ(call("check_database_integrity"), "OK");
  // The path is rebuilt from the test's home folder, so the command must answer with the
  // redirected data folder.
  EXPECT_EQ(call("get_database_path"), utf8(home() / "mg.korindala.app" / "fokontany.sqlite"));
}

}  // namespace
}  // namespace korindala::testing
