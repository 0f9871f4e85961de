#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "foundation/session_user.h"
#include "foundation/shell/startup_restore.h"

namespace korindala::admin {

// What an operation of the backup screen ends with: the message it shows, and whether it
// succeeded (the message's tone follows that, never its words).
struct BackupOutcome {
  bool ok = false;
  QString message;
};

// Backup, restore, check and the database's place, without widgets. The three operations
// may take a while on a large register: they are meant for a worker thread, and only talk to
// the core (each call opens its own connection).
class BackupStore {
 public:
  using Progress = std::function<void(int copied_pages, int total_pages)>;

  // "SAUVEGARDE_FOKONTANY_{today_iso}.sqlite".
  static QString proposed_name();
  // The live database's full path; '' when it cannot be told.
  static QString database_path();

  // A consistent copy at `destination` ("Sauvegarde créée : {path}"); on success the day of
  // this backup is kept for the shell's reminder.
  static BackupOutcome backup(const QString& destination, const Progress& progress = {});
  // Replaces the live database with the checked file ("Restauration terminée. L’application
  // va être rechargée."); the replaced one is kept as a dated copy, and the restored register
  // receives the restore's journal row. Its own writes pass the pause of every other write.
  static BackupOutcome restore(const QString& source, const foundation::SessionUser& user);
  // SQLite's integrity check of the live database.
  static BackupOutcome check();

  // The copies of the data folder a register can come back from, newest first: the automatic
  // copies of the day and the databases replaced by restores.
  static QList<ui::RestoreCopy> copies();

  // The question asked before a restore, naming the file.
  static QString restore_question(const QString& source);
  // "12,4 Mo", "850 Ko".
  static QString size_text(qint64 bytes);
};

}  // namespace korindala::admin
