/*
 * Prepares a small live register for the maintenance tests and gives them short calls for backup,
 * restore and their failures. Requests go through the command channel, while files other than the
 * live one are read on a separate read-only connection. FailStep plugs into the shared
 * before_file_step hook to break one named step.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/bridge.h"
#include "core/data_dir.h"
#include "core/database.h"
#include "core/files.h"
#include "core_test_util.h"
#include "support/damaged_file.h"
#include "support/temp_data_dir.h"

namespace korindala::testing {

// Makes the named file step fail while it lives, as a full disk or a locked file would.
struct FailStep {
  // There is a single hook, so keep one FailStep alive at a time: a second replaces the first, and
  // the end of either clears the hook for both.
  explicit FailStep(std::string step) {
    core::test_hooks::before_file_step = [step](std::string_view s) {
      if (s == step) throw std::system_error(std::make_error_code(std::errc::io_error));
    };
  }
  ~FailStep() { core::test_hooks::before_file_step = nullptr; }
};


// A live register with one account, one household and one setting.
class MaintenanceTest : public TempDataDir {
 protected:
  void SetUp() override {
    // The base set-up comes first: init_database needs the temporary data folder in place.
    TempDataDir::SetUp();
    call("init_database");
    execute("INSERT INTO users(username, full_name, password_hash) VALUES('admin', 'Admin', 'x')");
    execute("INSERT INTO households(code, address) VALUES('MEN-2026-0001', 'Lot II')");
    execute("INSERT INTO settings VALUES('fokontany_name', 'Ambohitsoa')");
  }
  std::filesystem::path live() const { return core::resolve_database_path(); }
  json backup(const std::filesystem::path& p) { return call("backup_database", {{"destination", utf8(p)}}); }
  std::string backup_failure(const std::filesystem::path& p) {
    return failure("backup_database", {{"destination", utf8(p)}});
  }
  json restore(const std::filesystem::path& p) { return call("restore_database", {{"source", utf8(p)}}); }
  std::string restore_failure(const std::filesystem::path& p) {
    return failure("restore_database", {{"source", utf8(p)}});
  }
  // The inner ORDER BY fixes the order of the joined codes. dump() leaves JSON quotes around the
  // text, so expected values look like "\"MEN-2026-0001\"".
  std::string household_codes() {
    return query("SELECT group_concat(code) AS c FROM (SELECT code FROM households ORDER BY id)")[0]["c"].dump();
  }
  static std::int64_t households_in(const std::filesystem::path& file) {
    core::Connection db = core::open_read_only(file);
    return core::query_on(db, "SELECT COUNT(*) FROM households", {}).cell(0, 0).integer();
  }
};

}  // namespace korindala::testing
