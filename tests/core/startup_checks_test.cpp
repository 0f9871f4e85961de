// What the start-up finds in the data folder: an emptied file, another application's file,
// damaged pages, a lock held elsewhere; and how each failure is told apart.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "core/faults.h"
#include "maintenance_fixture.h"
#include "support/child_process.h"

namespace korindala::testing {
namespace {
namespace fs = std::filesystem;

// Failures are read in two steps: init_failure runs the start and keeps the thrown CoreFailure,
// then fault_of turns its code and the live path into a DatabaseFault. Message and fault are
// checked apart because different messages can share a fault: a foreign schema and a garbage file
// both give NotKorindala.
class StartupChecksTest : public TempDataDir {
 protected:
  fs::path live() const { return core::resolve_database_path(); }
  // The failure of init_database with its code.
  core::CoreFailure init_failure() {
    try {
      core::init_database();
    } catch (const core::CoreFailure& e) {
      return e;
    }
    ADD_FAILURE() << "init_database succeeded";
    return core::CoreFailure("");
  }
  core::DatabaseFault fault_of(const core::CoreFailure& e) { return core::classify_database_failure(e.code(), live()); }
};

TEST_F(StartupChecksTest, AnEmptiedFileIsAnErrorNeverANewRegister) {
  fs::create_directories(live().parent_path());
  // Opening for output and closing leaves a file of zero bytes. SQLite itself accepts such a file
  // as an empty database, so SELECT 1 would work on it if the core did not refuse it first.
  std::ofstream(live()).close();
  const core::CoreFailure e = init_failure();
  EXPECT_TRUE(starts_with(e.what(), "Base de données vide : le fichier ")) << e.what();
  EXPECT_EQ(fault_of(e), core::DatabaseFault::Empty);
  EXPECT_TRUE(starts_with(failure("db_query", {{"sql", "SELECT 1"}, {"params", json::array()}}), "Base de données vide"));
  EXPECT_EQ(fs::file_size(live()), 0u);
  // A missing file is still a first start.
  fs::remove(live());
  call("init_database");
}

TEST_F(StartupChecksTest, AnotherApplicationsDatabaseIsLeftUntouched) {
  {
    core::Connection db = core::open_database_at(live());
    ASSERT_TRUE(db.exec("CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES('Rakoto')"));
  }
  const core::CoreFailure e = init_failure();
  EXPECT_TRUE(starts_with(e.what(), "Ce fichier SQLite n’est pas une base de Korindala")) << e.what();
  EXPECT_EQ(fault_of(e), core::DatabaseFault::NotKorindala);
  // The contacts table has no index, so it is the single row of sqlite_master; one more would mean
  // that the refused start had created something.
  EXPECT_EQ(query("SELECT COUNT(*) AS n FROM sqlite_master")[0]["n"], 1);

  // A file that is no database at all is told the same way.
  fs::remove(live());
  // 4096 bytes without SQLite's header: too long for the empty-file case, so the refusal comes
  // from SQLite, whose own text ends the message.
  std::ofstream(live(), std::ios::binary) << std::string(4096, 'x');
  const core::CoreFailure garbage = init_failure();
  EXPECT_EQ(std::string(garbage.what()), "Configuration SQLite impossible : file is not a database");
  EXPECT_EQ(fault_of(garbage), core::DatabaseFault::NotKorindala);
}

TEST_F(StartupChecksTest, AnInterruptedFirstStartIsCompleted) {
  {
    core::Connection db = core::open_database_at(live());
    // A lone settings table, as if the first start had stopped after creating it. Unlike contacts
    // above, it is not taken for a foreign schema.
    ASSERT_TRUE(db.exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL DEFAULT '')"));
  }
  call("init_database");
  EXPECT_EQ(query("SELECT value FROM app_meta")[0]["value"], "1.3.0");
}

TEST_F(StartupChecksTest, DamagedPagesAreFoundByTheQuickCheck) {
  call("init_database");
  // 300 notes of 300 bytes make 90 000 bytes, more than SQLite's largest page of 65 536, so the
  // table covers several pages before one is overwritten.
  for (int i = 0; i < 300; ++i)
    execute("INSERT INTO households(code, notes) VALUES(?, ?)", {"MEN-" + std::to_string(i), std::string(300, 'n')});
  EXPECT_EQ(core::quick_check_database(live()), "ok");
  overwrite_table_page(live(), "households");
  // The start itself does not read the register's pages; the check that follows it does.
  call("init_database");
  const std::string report = core::quick_check_database(live());
  EXPECT_NE(report, "ok");
  EXPECT_FALSE(report.empty());
  EXPECT_TRUE(starts_with(failure("check_database_integrity"), "Intégrité SQLite : "));
}

TEST_F(StartupChecksTest, ALockHeldElsewhereIsToldAsSuch) {
  call("init_database");
  core::test_hooks::busy_timeout_ms = 200;
  {
    core::Connection other = core::open_database_at(live());
    // BEGIN EXCLUSIVE takes the lock at once. Nothing is committed, so SQLite rolls the insert
    // back when the connection closes and the last init_database can go through.
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE; INSERT INTO settings VALUES('x','y')"));
    const core::CoreFailure e = init_failure();
    EXPECT_EQ(std::string(e.what()), "database is locked");
    EXPECT_EQ(fault_of(e), core::DatabaseFault::Locked);
  }
  core::test_hooks::busy_timeout_ms = core::kBusyTimeoutMs;
  call("init_database");
}

// Another program holds the register's write lock, then dies without letting it go.
const ChildRole hold_write_lock("hold-write-lock", [](const std::vector<std::string>&) -> int {
  core::Connection db = core::open_database_at(core::resolve_database_path());
  if (!db.exec("BEGIN EXCLUSIVE; INSERT INTO settings VALUES('x','y')")) return 1;
  // Sent once the lock is taken, so a parent that has read it is sure to meet the lock.
  tell_parent("locked");
  wait_to_be_killed();
});

TEST_F(StartupChecksTest, ALockHeldByAnotherProcessEndsWithThatProcess) {
  // Must come before the child starts: its insert needs the settings table.
  call("init_database");
  ChildProcess holder(hold_write_lock);
  ASSERT_TRUE(holder.wait_for("locked"));
  core::test_hooks::busy_timeout_ms = 200;
  EXPECT_EQ(fault_of(init_failure()), core::DatabaseFault::Locked);
  // The system drops a dead process's file locks and SQLite discards the unfinished transaction,
  // hence no row with key x below.
  holder.kill();
  core::test_hooks::busy_timeout_ms = core::kBusyTimeoutMs;
  call("init_database");
  EXPECT_EQ(query("SELECT COUNT(*) AS n FROM settings WHERE key='x'")[0]["n"], 0);
}

TEST_F(StartupChecksTest, EveryCodeHasItsCause) {
  call("init_database");
  using F = core::DatabaseFault;
  // Extended codes carry the primary code in their low byte and must give the same fault:
  // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 255 is 5, SQLITE_BUSY.
  const std::vector<std::pair<int, F>> cases = {
      {core::kEmptyDatabaseFile, F::Empty},   {core::kForeignDatabase, F::NotKorindala},
      {SQLITE_NOTADB, F::NotKorindala},       {SQLITE_CORRUPT, F::Damaged},
      {SQLITE_CORRUPT_INDEX, F::Damaged},     {SQLITE_FULL, F::DiskFull},
      {SQLITE_BUSY, F::Locked},               {SQLITE_BUSY_SNAPSHOT, F::Locked},
      {SQLITE_LOCKED, F::Locked},             {SQLITE_READONLY, F::ReadOnly},
      {SQLITE_READONLY_DIRECTORY, F::ReadOnly}, {SQLITE_PERM, F::ReadOnly},
      {SQLITE_IOERR_WRITE, F::Other},         {SQLITE_CANTOPEN, F::Other},
      {SQLITE_ERROR, F::Other},               {0, F::Other},
  };
  for (const auto& [code, fault] : cases)
    EXPECT_EQ(core::classify_database_failure(code, live()), fault) << code;
}

TEST_F(StartupChecksTest, CommitsWaitForTheDisk) {
  call("init_database");
  EXPECT_EQ(query("PRAGMA synchronous")[0]["synchronous"], 2);  // FULL
}

}  // namespace
}  // namespace korindala::testing
