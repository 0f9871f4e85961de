#include "core/maintenance.h"

#include <sqlite3.h>

#include <optional>
#include <system_error>

#include "core/data_dir.h"
#include "core/database.h"
#include "core/error.h"
#include "core/files.h"
#include "core/kept_copies.h"
#include "core/log_file.h"
#include "core/platform.h"
#include "core/restore_check.h"
#include "core/sqlite_copy.h"

namespace korindala::core {
namespace fs = std::filesystem;

namespace {

const char* const kLiveUntouched = " La base actuelle n’a pas été modifiée.";
// Times the dated copy is taken again when another program commits before the swap.
constexpr int kSwapAttempts = 5;

fs::path with_suffix(const fs::path& p, const char* suffix) {
  fs::path out = p;
  out += suffix;
  return out;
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

std::string integrity_report(Connection& db, std::string& error) {
  return first_text(db, "PRAGMA integrity_check", error);
}

// The checked copy takes the live database's page size, which a log-mode database cannot change.
void match_page_size(Connection& copy, Connection& live) {
  std::string error;
  const std::string wanted = first_text(live, "PRAGMA page_size", error);
  if (!error.empty() || wanted.empty()) return;
  if (first_text(copy, "PRAGMA page_size", error) == wanted) return;
  const std::string sql = "PRAGMA page_size=" + std::to_string(std::stoi(wanted)) + "; VACUUM;";
  if (!copy.exec(sql.c_str())) fail("Copie de restauration impossible : " + copy.last_error() + "." + kLiveUntouched);
}

// Puts the checked copy in place of the live database. Through SQLite's backup API when the
// live file reads as a database: one write transaction, its log kept and honoured, other
// connections left consistent; `unchanged` is asked once the live file's write lock is held,
// and false leaves the live file as it was. A live file that is not a database is renamed
// over instead; its bytes and its log's were kept by keep_previous_database.
enum class Swap { Done, LiveChanged };
Swap replace_live(const fs::path& copy_path, const fs::path& live, const std::function<bool()>& unchanged) {
  std::error_code ec;
  if (fs::exists(live, ec)) {
    Connection target;
    try {
      target = open_database_at(live);
    } catch (const CoreFailure& e) {
      const int primary = e.code() & 0xff;
      // Only a file that SQLite cannot read at all is swapped by name; a busy or locked one is
      // never bypassed.
      if (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT)
        fail(std::string("Remplacement de la base impossible : ") + e.what() + "." + kLiveUntouched, e.code());
    }
    if (target.get()) {
      Connection copy = open_existing(copy_path);
      match_page_size(copy, target);
      test_hooks::run("restore-swap");
      const CopyOutcome out = copy_database(copy, target, {}, -1, unchanged);
      if (out.abandoned) return Swap::LiveChanged;
      if (!out.ok()) fail("Remplacement de la base impossible : " + out.message + "." + kLiveUntouched, out.code);
      target.exec("PRAGMA wal_checkpoint(PASSIVE)");
      return Swap::Done;
    }
  }
  test_hooks::run("restore-rename");
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(with_suffix(live, suffix));
  platform::rename_over(copy_path, live);
  return Swap::Done;
}

// A connection that watches the live file from before its dated copy until the swap; nothing
// when the file does not read as a database.
std::optional<Connection> watch_live(const fs::path& live) {
  std::error_code ec;
  if (!fs::is_regular_file(live, ec) || fs::file_size(live, ec) == 0) return std::nullopt;
  try {
    Connection db = open_existing(live);
    std::string error;
    first_text(db, "SELECT COUNT(*) FROM sqlite_master", error);
    if (error.empty()) return db;
  } catch (const CoreFailure&) {
  }
  return std::nullopt;
}

fs::path restore_steps(const fs::path& source) {
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) fail("Le fichier de sauvegarde sélectionné est introuvable.");

  const fs::path live = resolve_database_path();
  const fs::path tmp = restore_temporary_path(live);
  PendingTemporary pending(tmp);
  fs::remove(tmp, ec);

  std::string fingerprint;
  {
    Connection candidate = open_source_read_only(source);
    check_backup_source(candidate);
    Connection copy;
    try {
      test_hooks::run("restore-copy");
      copy = open_new_file(tmp);
    } catch (const CoreFailure& e) {
      fail(std::string("Copie de restauration impossible : ") + e.what() + "." + kLiveUntouched);
    } catch (const std::system_error& e) {
      fail("Copie de restauration impossible : " + os_error_text(e.code()) + "." + kLiveUntouched);
    }
    const CopyOutcome out = copy_database(candidate, copy);
    if (!out.ok()) fail("Copie de restauration impossible : " + out.message + "." + kLiveUntouched, out.code);
    if (!copy.exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"))
      fail("Copie de restauration impossible : " + copy.last_error() + "." + kLiveUntouched);
    check_and_migrate_copy(copy);
    try {
      clear_copy_marks(copy);
      fingerprint = register_fingerprint(copy);
    } catch (const CoreFailure& e) {
      fail(std::string("Copie de restauration impossible : ") + e.what() + "." + kLiveUntouched);
    }
  }

  // Another program may commit between the dated copy and the swap: such a commit would be in
  // neither file. The swap goes ahead only when the live file has not changed since its copy
  // was read; otherwise the copy is taken again.
  std::optional<Connection> watch = watch_live(live);
  for (int attempt = 0; attempt < kSwapAttempts; ++attempt) {
    KeptDatabase kept;
    try {
      kept = keep_previous_database(live, watch ? &*watch : nullptr);
    } catch (const std::system_error& e) {
      fail("Conservation de la base actuelle impossible : " + os_error_text(e.code()) + "." + kLiveUntouched);
    } catch (const CoreFailure& e) {
      fail(std::string("Conservation de la base actuelle impossible : ") + e.what() + "." + kLiveUntouched);
    }
    const auto unchanged = [&] {
      if (!watch || kept.data_version.empty()) return true;
      std::string error;
      return first_text(*watch, "PRAGMA data_version", error) == kept.data_version;
    };
    Swap swap;
    try {
      swap = replace_live(tmp, live, unchanged);
    } catch (const std::system_error& e) {
      fail("Finalisation de la restauration impossible : " + os_error_text(e.code()) + "." + kLiveUntouched);
    }
    if (swap == Swap::Done) {
      prune_previous_copies(live, kept.path, fingerprint);
      return kept.path;
    }
    // The copy just kept misses what was committed since: it is replaced by a new one.
    std::error_code ignored;
    fs::remove(kept.path, ignored);
  }
  fail("Restauration impossible : un autre programme modifie la base en ce moment. Fermez-le, puis recommencez." +
       std::string(kLiveUntouched));
}

std::string quoted(const fs::path& p) { return "« " + platform::to_utf8(p) + " »"; }

}  // namespace

fs::path restore_temporary_path(const fs::path& live) {
  fs::path tmp = live;
  tmp.replace_extension("restore.tmp");
  return tmp;
}

void backup_database(const fs::path& destination, const BackupProgress& progress) {
  const fs::path live = resolve_database_path();
  if (names_live_database(destination, live))
    fail("Sauvegarde impossible : la destination est la base de données active elle-même. "
         "Choisissez un autre fichier.");
  if (is_inside_data_folder(destination))
    fail("Sauvegarde impossible : le dossier de données de Korindala garde la base et ses copies, il ne reçoit "
         "pas de sauvegarde. Choisissez un autre dossier, par exemple sur une clé USB.");
  write_database_copy(destination, progress);
}

void write_database_copy(const fs::path& destination, const BackupProgress& progress,
                         const std::function<void(Connection&)>& before_rename) {
  create_parent_folder(destination);
  Connection db = open_database();
  const fs::path tmp = temporary_beside(destination);
  PendingTemporary pending(tmp);
  std::error_code ignored;
  fs::remove(tmp, ignored);
  {
    Connection copy;
    try {
      copy = open_new_file(tmp);
    } catch (const CoreFailure& e) {
      fail(std::string("Sauvegarde SQLite impossible : ") + e.what(), e.code());
    }
    const CopyOutcome out = copy_database(db, copy, progress, 256);
    if (!out.ok()) fail("Sauvegarde SQLite impossible : " + out.message, out.code);
    // A backup is a single file: no log beside it, wherever it is carried.
    if (!copy.exec("PRAGMA journal_mode=DELETE")) fail("Sauvegarde SQLite impossible : " + copy.last_error());
    if (before_rename) before_rename(copy);
  }
  try {
    platform::flush_file(tmp);
    test_hooks::run("backup-rename");
    platform::rename_over(tmp, destination);
  } catch (const std::system_error& e) {
    fail("Remplacement de l'ancienne sauvegarde impossible : " + os_error_text(e.code()));
  }
}

fs::path restore_database(const fs::path& source) {
  try {
    const fs::path kept = restore_steps(source);
    append_log_line(log_time_stamp() + " RESTAURATION de " + quoted(source) + " : faite ; la base remplacée est " +
                    (kept.empty() ? std::string("vide, rien n’a été conservé") : "conservée dans " + quoted(kept)));
    return kept;
  } catch (const CoreFailure& e) {
    append_log_line(log_time_stamp() + " RESTAURATION de " + quoted(source) + " refusée : " + e.what());
    throw;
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
