/*
 * Turns calls to the core into results the backup screen can show: a core error during a backup,
 * restore or check becomes a failed outcome carrying the error's text. The methods are static and
 * keep no state between calls, so nothing has to be called first.
 */
#include "admin/backup_store.h"

#include <QFileInfo>
#include <QLocale>

#include "foundation/app_meta.h"
#include "foundation/audit.h"
#include "foundation/core_client.h"
#include "foundation/diagnostic_log.h"
#include "foundation/formatting.h"

namespace korindala::admin {

QString BackupStore::proposed_name() {
  return QStringLiteral("SAUVEGARDE_FOKONTANY_%1.sqlite").arg(foundation::today_iso());
}

QString BackupStore::database_path() {
  try {
    return foundation::CoreClient().get_database_path();
  } catch (const foundation::CoreError&) {
    return QString();
  }
}

BackupOutcome BackupStore::backup(const QString& destination, const Progress& progress) {
  try {
    foundation::CoreClient().backup_database(destination, progress);
  } catch (const foundation::CoreError& e) {
    return {false, e.text()};
  }
  // The copy already exists at this point, so a failure to record its date is only logged and the
  // outcome stays a success.
  try {
    foundation::record_backup_done();
  } catch (const foundation::CoreError& e) {
    foundation::log_warning(QStringLiteral("Date de sauvegarde non enregistrée"), e.text());
  }
  return {true, QStringLiteral("Sauvegarde créée : %1").arg(destination)};
}

BackupOutcome BackupStore::restore(const QString& source, const foundation::SessionUser& user) {
  // Lives until the method returns, so it covers both the restore and the journal row written
  // after it.
  const foundation::RestoreWrites restoring;
  QString kept;
  try {
    kept = foundation::CoreClient().restore_database(source);
  } catch (const foundation::CoreError& e) {
    return {false, e.text()};
  }
  foundation::write_restore_audit(&user, source, kept);
  return {true, QStringLiteral("Restauration terminée. L’application va être rechargée.")};
}

BackupOutcome BackupStore::check() {
  try {
    const QString answer = foundation::CoreClient().check_database_integrity();
    if (answer == QLatin1String("OK")) return {true, QStringLiteral("Vérification terminée : le fichier SQLite est intègre.")};
    // Any answer other than OK is a failure, and is shown as the message unchanged.
    return {false, answer};
  } catch (const foundation::CoreError& e) {
    return {false, e.text()};
  }
}

QList<ui::RestoreCopy> BackupStore::copies() { return ui::restore_copies(); }

QString BackupStore::restore_question(const QString& source) {
  return QStringLiteral("La restauration remplacera toutes les données actuelles. Une sauvegarde préalable est "
                        "fortement recommandée. Continuer ?\n\nFichier : %1\nLa base actuelle sera conservée comme "
                        "copie datée dans le dossier de données.")
      .arg(QFileInfo(source).fileName());
}

QString BackupStore::size_text(qint64 bytes) {
  const QLocale french(QLocale::French, QLocale::France);
  // Kilobytes are rounded up, so 1 byte gives "1 Ko" and 870 000 bytes give "850 Ko". From 1 048
  // 576 bytes on the size has one decimal: 13 000 000 bytes give "12,4 Mo".
  if (bytes < 1024 * 1024) return QStringLiteral("%1 Ko").arg(french.toString((bytes + 1023) / 1024));
  return QStringLiteral("%1 Mo").arg(french.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1));
}

}  // namespace korindala::admin
