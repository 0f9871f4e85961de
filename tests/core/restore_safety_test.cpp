// Restores that must never cost the register: look-alike files, a reader holding the database,
// read-only media, dated copies, temporaries left by a killed process.
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/kept_copies.h"
#include "core/maintenance.h"
#include "core/restore_check.h"
#include "core/schema.h"
#include "maintenance_fixture.h"
#include "support/child_process.h"

namespace korindala::testing {
namespace {
namespace fs = std::filesystem;

class RestoreSafetyTest : public MaintenanceTest {
 protected:
  // A database file made by `sql` alone.
  fs::path made_of(const std::string& name, const std::string& sql) {
    const fs::path p = scratch() / name;
    core::Connection db = core::open_database_at(p);
    EXPECT_TRUE(db.exec(sql.c_str())) << db.last_error();
    return p;
  }
  // A sound register of ours, then `sql` applied to it.
  fs::path korindala_file(const std::string& name, const std::string& sql) {
    const fs::path p = scratch() / name;
    core::Connection db = core::open_database_at(p);
    core::migrate_schema(db);
    EXPECT_TRUE(db.exec(sql.c_str())) << db.last_error();
    return p;
  }
};

TEST_F(RestoreSafetyTest, LookAlikeFileRestoredTwiceLeavesTheRegisterIntact) {
  const fs::path look_alike = made_of("look-alike.sqlite",
                                      "CREATE TABLE settings(key TEXT); CREATE TABLE residents(id INTEGER);"
                                      "CREATE TABLE households(id INTEGER);");
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::string e = restore_failure(look_alike);
    EXPECT_TRUE(starts_with(e, core::kNotOurBackup)) << e;
    EXPECT_NE(e.find("app_meta"), std::string::npos) << e;
  }
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
  EXPECT_TRUE(core::previous_copies(live()).empty());
}

TEST_F(RestoreSafetyTest, EachRefusalSaysWhatIsWrong) {
  struct Case {
    fs::path file;
    const char* says;
  };
  const std::vector<Case> cases = {
      {made_of("meta-sans-version.sqlite", "CREATE TABLE app_meta(key TEXT PRIMARY KEY, value TEXT)"),
       "aucune version de schéma"},
      {korindala_file("sans-compte.sqlite", "SELECT 1"), "aucun compte utilisateur"},
      {made_of("colonne.sqlite",
               "CREATE TABLE app_meta(key TEXT PRIMARY KEY, value TEXT); INSERT INTO app_meta VALUES('schema_version','1.3.0');"
               "CREATE TABLE households(id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL UNIQUE, sector TEXT);"
               "CREATE TABLE users(id INTEGER PRIMARY KEY, username TEXT, full_name TEXT, password_hash TEXT,"
               " role TEXT, active INTEGER, must_change_password INTEGER, created_at TEXT, last_login_at TEXT);"
               "INSERT INTO users(username) VALUES('a')"),
       "La colonne address de la table households est absente."},
      {made_of("index.sqlite",
               "CREATE TABLE app_meta(key TEXT PRIMARY KEY, value TEXT); INSERT INTO app_meta VALUES('schema_version','1.3.0');"
               "CREATE TABLE residents(id INTEGER PRIMARY KEY, code TEXT)"),
       "Sa mise à niveau a échoué"},
  };
  for (const Case& c : cases) {
    const std::string e = restore_failure(c.file);
    EXPECT_TRUE(starts_with(e, core::kNotOurBackup)) << e;
    EXPECT_NE(e.find(c.says), std::string::npos) << e;
  }
  // A damaged page is found on the copy, before anything is swapped.
  const fs::path damaged = korindala_file("abimee.sqlite", "INSERT INTO users(username, full_name, password_hash) VALUES('a','A','x')");
  {
    core::Connection db = core::open_database_at(damaged);
    for (int i = 0; i < 400; ++i)
      db.exec(("INSERT INTO households(code, notes) VALUES('H" + std::to_string(i) + "', '" + std::string(300, 'n') + "')").c_str());
    db.exec("PRAGMA journal_mode=DELETE");
  }
  overwrite_table_page(damaged, "households");
  EXPECT_TRUE(starts_with(restore_failure(damaged), "La sauvegarde est endommagée : "));
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
  EXPECT_TRUE(core::previous_copies(live()).empty());
}

// Five dated copies are kept; beyond them a copy goes only when another kept file holds the
// same register, so a copy whose register is nowhere else stays.
TEST_F(RestoreSafetyTest, DatedCopiesKeepFiveAndEveryRegisterHeldNowhereElse) {
  const fs::path dest = scratch() / "b.sqlite";
  backup(dest);
  for (int i = 2; i <= 8; ++i) {
    execute("INSERT INTO households(code) VALUES(?)", {"MEN-2026-000" + std::to_string(i)});
    restore(dest);
  }
  // Seven different registers were replaced: all seven are kept, newest first.
  auto kept = core::previous_copies(live());
  ASSERT_EQ(kept.size(), 7u);
  for (const fs::path& p : kept) {
    const std::string name = utf8(p.filename());
    EXPECT_TRUE(starts_with(name, "fokontany.before-restore.20")) << name;
    EXPECT_EQ(name.substr(name.size() - 7), ".sqlite") << name;
  }
  EXPECT_EQ(households_in(kept[0]), 2);
  EXPECT_EQ(households_in(kept[6]), 2);
  // Restoring the same file again keeps copies of the register the live file already holds:
  // those go first, beyond five.
  for (int i = 0; i < 3; ++i) restore(dest);
  kept = core::previous_copies(live());
  ASSERT_EQ(kept.size(), 8u);
  EXPECT_EQ(households_in(kept[0]), 1);
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
}

TEST_F(RestoreSafetyTest, AReaderHoldingTheDatabaseLosesNoCommittedRow) {
  const fs::path dest = scratch() / "b.sqlite";
  backup(dest);
  // A database viewer keeps a read transaction open on the live file.
  core::Connection viewer = core::open_database_at(live());
  ASSERT_TRUE(viewer.exec("BEGIN"));
  ASSERT_EQ(core::query_on(viewer, "SELECT COUNT(*) FROM households", {}).cell(0, 0).integer(), 1);
  execute("INSERT INTO households(code) VALUES('MEN-2026-0002')");

  // The live file restored onto itself keeps every committed row.
  restore(live());
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001,MEN-2026-0002\"");

  execute("INSERT INTO households(code) VALUES('MEN-2026-0003')");
  restore(dest);
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
  const auto kept = core::previous_copies(live());
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(households_in(kept[0]), 3);

  // The viewer's snapshot stays consistent; once it ends it sees the restored register.
  EXPECT_EQ(core::query_on(viewer, "SELECT COUNT(*) FROM households", {}).cell(0, 0).integer(), 1);
  viewer.exec("COMMIT");
  EXPECT_EQ(core::query_on(viewer, "SELECT COUNT(*) FROM households", {}).cell(0, 0).integer(), 1);
  EXPECT_EQ(call("check_database_integrity"), "OK");

  // And the kept copy brings the three rows back.
  restore(kept[0]);
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001,MEN-2026-0002,MEN-2026-0003\"");
}

TEST_F(RestoreSafetyTest, AWriterHoldingTheDatabaseMakesTheRestoreWaitThenRefuse) {
  const fs::path dest = scratch() / "b.sqlite";
  backup(dest);
  core::test_hooks::busy_timeout_ms = 200;
  core::Connection writer = core::open_database_at(live());
  ASSERT_TRUE(writer.exec("BEGIN IMMEDIATE; INSERT INTO households(code) VALUES('MEN-EN-COURS')"));
  const std::string e = restore_failure(dest);
  core::test_hooks::busy_timeout_ms = core::kBusyTimeoutMs;
  EXPECT_TRUE(starts_with(e, "Remplacement de la base impossible : database is locked")) << e;
  EXPECT_NE(e.find("La base actuelle n’a pas été modifiée."), std::string::npos);
  ASSERT_TRUE(writer.exec("COMMIT"));
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001,MEN-EN-COURS\"");
}

// Refuses every opening for writing inside one folder, as a locked USB stick or a CD does.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& folder) {
    folder_ = utf8(fs::absolute(folder));
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "korindala-read-only-folder";
    vfs_.xOpen = &ReadOnlyFolder::open;
    vfs_.pNext = nullptr;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~ReadOnlyFolder() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  static int writes_refused() { return refused_; }

 private:
  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
    if (name && std::strncmp(name, folder_.c_str(), folder_.size()) == 0 &&
        (flags & (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))) {
      ++refused_;
      return SQLITE_CANTOPEN;
    }
    return real_->xOpen(real_, name, file, flags, out);
  }
  static inline std::string folder_;
  static inline sqlite3_vfs* real_ = nullptr;
  static inline int refused_ = 0;
  sqlite3_vfs vfs_{};
};

TEST_F(RestoreSafetyTest, BackupOnReadOnlyMediaIsRestored) {
  const fs::path stick = scratch() / "CLE-USB";
  fs::create_directories(stick);
  backup(stick / "SAUVEGARDE.sqlite");
  execute("INSERT INTO households(code) VALUES('MEN-2026-0002')");
  const std::string before = read_all(stick / "SAUVEGARDE.sqlite");
  {
    ReadOnlyFolder read_only(stick);
    restore(stick / "SAUVEGARDE.sqlite");
  }
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
  EXPECT_EQ(read_all(stick / "SAUVEGARDE.sqlite"), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(stick), fs::directory_iterator()), 1);
}

TEST_F(RestoreSafetyTest, LeftoverTemporariesAreRemovedAtTheNextStart) {
  // What a killed restore, a killed backup and a killed file write leave behind.
  const fs::path restore_tmp = core::restore_temporary_path(live());
  const fs::path backup_tmp = core::temporary_beside(scratch() / u8"Sauvegardes été" / "b.sqlite");
  const fs::path unrelated = scratch() / "rapport.pdf";
  fs::create_directories(backup_tmp.parent_path());
  for (const fs::path& p : {restore_tmp, backup_tmp, unrelated}) std::ofstream(p) << "partiel";
  new core::PendingTemporary(backup_tmp);  // never destroyed, as in a killed process
  const auto removed = core::remove_leftover_temporaries();
  EXPECT_FALSE(fs::exists(restore_tmp));
  EXPECT_FALSE(fs::exists(backup_tmp));
  EXPECT_TRUE(fs::exists(unrelated));
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_TRUE(core::remove_leftover_temporaries().empty());
}

// A backup whose program ends just before the rename that would put it in place.
const ChildRole backup_killed_before_rename("backup-killed-before-rename",
                                            [](const std::vector<std::string>& a) -> int {
  core::test_hooks::before_file_step = [](std::string_view step) {
    if (step == "backup-rename") std::_Exit(9);
  };
  core::backup_database(core::platform::from_utf8(a.at(0)));
  return 0;
});

TEST_F(RestoreSafetyTest, BackupKilledBeforeItsRenameLeavesNothingAfterTheNextStart) {
  const fs::path dest = scratch() / "b.sqlite";
  std::ofstream(dest) << "sauvegarde précédente";
  ChildProcess backup(backup_killed_before_rename, {core::platform::to_utf8(dest)});
  ASSERT_EQ(backup.wait_for_exit(), 9);
  EXPECT_TRUE(fs::exists(core::temporary_beside(dest)));
  core::remove_leftover_temporaries();
  EXPECT_FALSE(fs::exists(core::temporary_beside(dest)));
  EXPECT_EQ(read_all(dest), "sauvegarde précédente");
}

}  // namespace
}  // namespace korindala::testing
