// What a restore may bring in and what it must keep: only our schema and level, backups never
// written into the data folder, rows committed during a restore, the newest register kept
// whatever the number of restores, and a line in the log for each restore.
#include <filesystem>
#include <fstream>
#include <map>

#include "core/kept_copies.h"
#include "core/maintenance.h"
#include "core/restore_check.h"
#include "core/schema.h"
#include "maintenance_fixture.h"

namespace korindala::testing {
namespace {
namespace fs = std::filesystem;

// Adds two tools to the maintenance fixture: backups altered by a piece of SQL, and a snapshot of
// the data folder to compare before and after.
class RegisterKeepingTest : public MaintenanceTest {
 protected:
  // A sound backup of the live register, then `sql` run on the backup alone.
  fs::path backup_with(const std::string& name, const std::string& sql) {
    const fs::path p = scratch() / name;
    backup(p);
    // The SQL runs on the copy's own connection, since the command channel would change the live
    // register.
    core::Connection db = core::open_database_at(p);
    EXPECT_TRUE(db.exec(sql.c_str())) << db.last_error();
    // Leaving WAL mode folds any log into the main file. Without this the change could sit in a
    // -wal file beside the backup and be missed by a restore that reads the backup alone.
    db.exec("PRAGMA journal_mode=DELETE");
    return p;
  }
  fs::path data_dir() const { return live().parent_path(); }
  // Every file of the data folder and of copies/ with its bytes.
  std::map<fs::path, std::string> data_folder_files() const {
    // Keyed by path with the bytes as value, so comparing two snapshots shows a file added,
    // removed or altered. Empty folders do not appear.
    std::map<fs::path, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(data_dir()))
      if (e.is_regular_file()) out[e.path()] = read_all(e.path());
    return out;
  }
};

TEST_F(RegisterKeepingTest, ARestoredFileHoldsOnlyOurSchema) {
  struct Case {
    const char* sql;
    const char* named;  // what the refusal names
  };
  // Two triggers that would falsify the register without a word, a harmless view and an extra
  // table: each is refused, whatever it does, and the message names the object.
  const Case cases[] = {
      {"CREATE TRIGGER efface_journal AFTER INSERT ON audit_logs BEGIN DELETE FROM audit_logs WHERE id=new.id; END",
       "efface_journal"},
      {"CREATE TRIGGER caisse_a_zero AFTER INSERT ON cash_entries BEGIN "
       "UPDATE cash_entries SET amount=0 WHERE id=new.id; END",
       "caisse_a_zero"},
      {"CREATE VIEW vue_menages AS SELECT code FROM households", "vue_menages"},
      {"CREATE TABLE contacts(nom TEXT)", "contacts"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The counter gives each case its own file, b1.sqlite to b4.sqlite.
    const std::string e = restore_failure(backup_with("b" + std::to_string(++n) + ".sqlite", c.sql));
    EXPECT_TRUE(starts_with(e, core::kNotOurBackup)) << e;
    EXPECT_NE(e.find(c.named), std::string::npos) << e;
  }
  EXPECT_TRUE(core::previous_copies(live()).empty());
  // The register's own schema has no trigger or view, so the expected count is 0.
  EXPECT_EQ(query("SELECT COUNT(*) AS n FROM sqlite_master WHERE type IN ('trigger','view')")[0]["n"], 0);

  // SQLite's own tables ride along: statistics and the AUTOINCREMENT counters.
  restore(backup_with("stat.sqlite", "ANALYZE"));
  // The insert uses the AUTOINCREMENT counter that came with the restored file. An amount still at
  // 500 also shows that nothing rewrites it on the way in.
  execute("INSERT INTO cash_entries(entry_type, entry_date, label, amount) VALUES('RECETTE','2026-03-05','x',500)");
  EXPECT_EQ(query("SELECT amount FROM cash_entries")[0]["amount"], 500.0);
}

TEST_F(RegisterKeepingTest, ARegisterOfANewerLevelIsRefused) {
  // Every start records the level of the schema it has brought the file to.
  const json level = query("SELECT value FROM app_meta WHERE key='schema_level'");
  ASSERT_EQ(level.size(), 1u);
  // The stored level is text. Reading it here instead of writing a number keeps the test valid
  // when the schema level rises.
  const int ours = std::stoi(level[0]["value"].get<std::string>());
  EXPECT_GE(ours, 1);

  // One level above ours, a word and an empty text get the same refusal: a level that cannot be
  // read as a number is treated as newer, not as missing.
  for (const std::string& stored : {std::to_string(ours + 1), std::string("deux"), std::string("")}) {
    const fs::path newer = backup_with("newer.sqlite", "UPDATE app_meta SET value='" + stored + "' WHERE key='schema_level'");
    const std::string e = restore_failure(newer);
    EXPECT_NE(e.find("créée par une version plus récente de Korindala"), std::string::npos) << stored << ": " << e;
    fs::remove(newer);
  }
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
  EXPECT_TRUE(core::previous_copies(live()).empty());

  // A register older than the level (no key yet) is brought up to it.
  restore(backup_with("older.sqlite", "DELETE FROM app_meta WHERE key='schema_level'"));
  // The whole query result is compared, so the key must be back exactly once and with the same
  // value.
  EXPECT_EQ(query("SELECT value FROM app_meta WHERE key='schema_level'"), level);
}

TEST_F(RegisterKeepingTest, ABackupNeverWritesIntoTheDataFolder) {
  backup(scratch() / "b.sqlite");
  execute("INSERT INTO households(code) VALUES('MEN-2026-0002')");
  // This restore is there to produce a kept copy, which then serves as one of the forbidden
  // destinations.
  restore(scratch() / "b.sqlite");
  const fs::path kept = core::previous_copies(live()).at(0);
  fs::create_directories(data_dir() / "copies");
  std::ofstream(data_dir() / "korindala.lock") << "4242";
  // Taken once the lock file and the copies folder are in place, so any later difference comes
  // from the refused backups.
  const auto before = data_folder_files();
  // The list mixes existing files with new names, since a new file in the data folder is refused
  // as well. The last path passes through copies/.. and still ends in the data folder.
  for (const fs::path& dest : {kept, data_dir() / "korindala.lock", fs::path(live()).concat("-shm"),
                               data_dir() / "nouvelle.sqlite", data_dir() / "copies" / "fokontany.2026-03-05.sqlite",
                               data_dir() / "copies" / ".." / "autre.sqlite"}) {
    const std::string e = backup_failure(dest);
    EXPECT_TRUE(starts_with(e, "Sauvegarde impossible : ")) << utf8(dest) << ": " << e;
  }
  EXPECT_EQ(data_folder_files(), before);
}

TEST_F(RegisterKeepingTest, ARowCommittedDuringARestoreIsKept) {
  const fs::path dest = scratch() / "b.sqlite";
  backup(dest);
  // Another program commits while the replaced register is being kept, and again just before
  // the swap.
  std::map<std::string, std::string> rows = {{"keep-previous", "MEN-PENDANT-COPIE"}, {"restore-swap", "MEN-AVANT-BASCULE"}};
  const fs::path live_path = live();
  core::test_hooks::before_file_step = [&](std::string_view step) {
    // A code is emptied once inserted, so a step reached again does not insert its row twice.
    // Other steps pass through untouched.
    auto it = rows.find(std::string(step));
    if (it == rows.end() || it->second.empty()) return;
    // A separate connection stands for the other program; it closes at the end of the hook, before
    // the restore goes on.
    core::Connection other = core::open_database_at(live_path);
    const std::string sql = "INSERT INTO households(code) VALUES('" + it->second + "')";
    ASSERT_TRUE(other.exec(sql.c_str())) << other.last_error();
    it->second.clear();
  };
  restore(dest);
  // The hook refers to local variables of this test, so it must be cleared before they go out of
  // scope.
  core::test_hooks::before_file_step = nullptr;

  const auto kept = core::previous_copies(live());
  ASSERT_FALSE(kept.empty());
  core::Connection copy = core::open_read_only(kept[0]);
  for (const char* code : {"MEN-PENDANT-COPIE", "MEN-AVANT-BASCULE"}) {
    const auto in_copy = core::query_on(copy, "SELECT COUNT(*) FROM households WHERE code=?", {std::string(code)});
    const json in_live = query("SELECT COUNT(*) AS n FROM households WHERE code=?", {code});
    // Each row must be in exactly one place: a sum of 0 means it was lost, 2 that it is in both.
    // As the live register ends with MEN-2026-0001 alone, the sum here is 1 in the kept copy plus
    // 0 in the live file.
    EXPECT_EQ(in_copy.cell(0, 0).integer() + in_live[0]["n"].get<int>(), 1) << code;
  }
  EXPECT_EQ(household_codes(), "\"MEN-2026-0001\"");
}

TEST_F(RegisterKeepingTest, RestoringAnOldBackupAgainAndAgainKeepsTheNewestRegister) {
  const fs::path old = scratch() / "ancienne.sqlite";
  backup(old);
  // i runs from 2 to 41 and adds 40 households, MEN-2026-1002 to MEN-2026-1041; with the fixture's
  // own that makes 41.
  for (int i = 2; i <= 41; ++i) execute("INSERT INTO households(code) VALUES(?)", {"MEN-2026-" + std::to_string(1000 + i)});
  // The first restore sets aside the register of 41 households, the next five set aside registers
  // of one. Pruning by age alone could push out the one copy that matters.
  for (int i = 0; i < 6; ++i) restore(old);
  int newest = 0;
  // The household count identifies the register: a highest count of 41 proves that the full one is
  // still among the kept copies.
  for (const fs::path& p : core::previous_copies(live())) newest = std::max<int>(newest, int(households_in(p)));
  EXPECT_EQ(newest, 41);
  EXPECT_LE(core::previous_copies(live()).size(), core::kKeptPreviousCopies);
}

TEST_F(RegisterKeepingTest, EveryRestoreWritesALineToTheLog) {
  const fs::path dest = scratch() / "b.sqlite";
  backup(dest);
  restore(dest);
  const fs::path garbage = scratch() / "notes.sqlite";
  std::ofstream(garbage) << std::string(2048, 'z');
  // A refused restore must be logged too, with the path of its source and the reason.
  restore_failure(garbage);
  const std::string log = read_all(data_dir() / "korindala.log");
  // The log must give the file name of the copy set aside, so that a reader can find the replaced
  // register.
  const std::string kept = utf8(core::previous_copies(live()).at(0).filename());
  EXPECT_NE(log.find("RESTAURATION"), std::string::npos) << log;
  EXPECT_NE(log.find(utf8(dest)), std::string::npos) << log;
  EXPECT_NE(log.find(kept), std::string::npos) << log;
  EXPECT_NE(log.find(utf8(garbage)), std::string::npos) << log;
  EXPECT_NE(log.find("file is not a database"), std::string::npos) << log;
}

}  // namespace
}  // namespace korindala::testing
