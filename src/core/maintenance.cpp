#include "core/maintenance.h"

#include <sqlite3.h>

#include <system_error>

#include "core/data_dir.h"
#include "core/database.h"
#include "core/error.h"
#include "core/files.h"

namespace korindala::core {
namespace fs = std::filesystem;

namespace {

const char* const kLiveUntouched = " La base actuelle n’a pas été modifiée.";

fs::path with_suffix(const fs::path& p, const char* suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

std::string utf8(const fs::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

// Same file, or the live file's log companions, even through another spelling of the path.
bool names_live_database(const fs::path& candidate, const fs::path& live) {
  std::error_code ec;
  const fs::path c = fs::weakly_canonical(candidate, ec);
  if (ec) return false;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const fs::path target = with_suffix(live, suffix);
    std::error_code ec2;
    if (fs::weakly_canonical(target, ec2) == c && !ec2) return true;
    if (fs::exists(c, ec2) && fs::exists(target, ec2) && fs::equivalent(c, target, ec2)) return true;
  }
  return false;
}

// Runs VACUUM INTO with the path bound as a parameter; returns SQLite's message on failure.
bool vacuum_into(Connection& db, const fs::path& target, std::string& error) {
  StatementHandle st;
  const std::string path = utf8(target);
  if (sqlite3_prepare_v2(db.get(), "VACUUM INTO ?", -1, st.out(), nullptr) != SQLITE_OK ||
      sqlite3_bind_text(st.get(), 1, path.c_str(), static_cast<int>(path.size()), SQLITE_TRANSIENT) !=
          SQLITE_OK ||
      sqlite3_step(st.get()) != SQLITE_DONE) {
    error = db.last_error();
    return false;
  }
  return true;
}

// First row of PRAGMA integrity_check; throws the bare SQLite message when it cannot run.
std::string integrity_report(Connection& db, std::string& error) {
  StatementHandle st;
  if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, st.out(), nullptr) != SQLITE_OK) {
    error = db.last_error();
    return {};
  }
  const int rc = sqlite3_step(st.get());
  if (rc != SQLITE_ROW) {
    error = db.last_error();
    return {};
  }
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
  return t ? t : "";
}

void remove_quietly(const fs::path& p) {
  std::error_code ignored;
  fs::remove(p, ignored);
}

// Keeps the current live file beside it before it is replaced. A consistent copy when the file
// reads as a database; its bytes otherwise, so that a broken file never blocks its own restore.
void keep_previous_database(const fs::path& live) {
  std::error_code ec;
  if (!fs::exists(live, ec)) return;
  const fs::path keep = previous_database_path(live);
  const fs::path tmp = temporary_beside(keep);
  remove_quietly(tmp);
  bool copied = false;
  try {
    Connection db = open_database_at(live);
    std::string error;
    copied = vacuum_into(db, tmp, error);
  } catch (const CoreFailure&) {
    copied = false;
  }
  if (!copied) {
    remove_quietly(tmp);
    fs::copy_file(live, tmp, fs::copy_options::overwrite_existing);
  }
  flush_file_to_disk(tmp);
  test_hooks::run("keep-previous");
  fs::rename(tmp, keep);
}

// Folds the live log into the file, then removes the companions so none is replayed later.
void retire_live_companions(const fs::path& live) {
  std::error_code ec;
  if (fs::exists(live, ec)) {
    try {
      Connection db = open_database_at(live);
      db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const CoreFailure&) {
      // A broken live file has nothing to fold in.
    }
  }
  test_hooks::run("remove-companions");
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path companion = with_suffix(live, suffix);
    fs::remove(companion);  // throws when it exists and cannot go
  }
}

}  // namespace

fs::path previous_database_path(const fs::path& live) {
  return live.parent_path() / "fokontany.before-restore.sqlite";
}

fs::path restore_temporary_path(const fs::path& live) {
  fs::path tmp = live;
  tmp.replace_extension("restore.tmp");
  return tmp;
}

void backup_database(const fs::path& destination) {
  create_parent_folder(destination);
  const fs::path live = resolve_database_path();
  if (names_live_database(destination, live))
    fail("Sauvegarde impossible : la destination est la base de données active elle-même. "
         "Choisissez un autre fichier.");

  Connection db = open_database();
  if (!db.exec("PRAGMA wal_checkpoint(FULL);")) fail(db.last_error());

  const fs::path tmp = temporary_beside(destination);
  remove_quietly(tmp);
  std::string error;
  if (!vacuum_into(db, tmp, error)) {
    remove_quietly(tmp);
    fail("Sauvegarde SQLite impossible : " + error);
  }
  try {
    flush_file_to_disk(tmp);
    test_hooks::run("backup-rename");
    fs::rename(tmp, destination);
  } catch (const std::system_error& e) {
    remove_quietly(tmp);
    fail("Remplacement de l'ancienne sauvegarde impossible : " + os_error_text(e.code()));
  }
}

void restore_database(const fs::path& source) {
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) fail("Le fichier de sauvegarde sélectionné est introuvable.");

  {
    sqlite3* raw = nullptr;
    const std::string path = utf8(source);
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection candidate(raw);
    if (rc != SQLITE_OK) fail("Sauvegarde SQLite illisible : " + candidate.last_error());
    sqlite3_busy_timeout(raw, 8000);

    std::string error;
    const std::string report = integrity_report(candidate, error);
    if (!error.empty()) fail("Vérification de la sauvegarde impossible : " + error);
    if (report != "ok") fail("La sauvegarde est endommagée : " + report);

    StatementHandle st;
    if (sqlite3_prepare_v2(candidate.get(),
                           "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name IN "
                           "('settings','residents','households')",
                           -1, st.out(), nullptr) != SQLITE_OK ||
        sqlite3_step(st.get()) != SQLITE_ROW)
      fail(candidate.last_error());
    if (sqlite3_column_int(st.get(), 0) < 3)
      fail("Ce fichier SQLite ne correspond pas à une sauvegarde de Korindala.");
    // A source still in WAL mode (the live file itself, say) is copied whole only once folded.
    candidate.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }

  const fs::path live = resolve_database_path();
  const fs::path tmp = restore_temporary_path(live);

  try {
    test_hooks::run("restore-copy");
    fs::copy_file(source, tmp, fs::copy_options::overwrite_existing);
    flush_file_to_disk(tmp);
  } catch (const std::system_error& e) {
    remove_quietly(tmp);
    fail("Copie de restauration impossible : " + os_error_text(e.code()) + "." + kLiveUntouched);
  }

  try {
    keep_previous_database(live);
  } catch (const std::system_error& e) {
    remove_quietly(tmp);
    fail("Conservation de la base actuelle impossible : " + os_error_text(e.code()) + "." +
         kLiveUntouched);
  }

  try {
    retire_live_companions(live);
  } catch (const std::system_error& e) {
    remove_quietly(tmp);
    fail("Remplacement de la base impossible : " + os_error_text(e.code()) + "." + kLiveUntouched);
  }

  try {
    test_hooks::run("restore-rename");
    fs::rename(tmp, live);
  } catch (const std::system_error& e) {
    remove_quietly(tmp);
    fail("Finalisation de la restauration impossible : " + os_error_text(e.code()) + "." +
         kLiveUntouched);
  }
}

std::string check_database_integrity() {
  Connection db = open_database();
  std::string error;
  const std::string report = integrity_report(db, error);
  if (!error.empty()) fail(error);
  if (report != "ok") fail("Intégrité SQLite : " + report);
  return "OK";
}

fs::path get_database_path() { return resolve_database_path(); }

}  // namespace korindala::core
