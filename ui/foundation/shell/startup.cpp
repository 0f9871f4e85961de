/*
 * Brings the database up, seeds it and loads what the interface needs, with one StartupOutcome
 * carrying the result. The first half records the path and any failure; the second reads that path
 * back to classify its own failures, so it must work on the same outcome. Exceptions caught on the
 * way become text in `error`. The integrity check and the daily copy come later and log their
 * failures instead.
 */
#include "foundation/shell/startup.h"

#include <exception>

#include "core/daily_copies.h"
#include "core/data_dir.h"
#include "core/database.h"
#include "core/error.h"
#include "core/files.h"
#include "core/platform.h"
#include "foundation/core_client.h"
#include "foundation/diagnostic_log.h"
#include "foundation/shell/session.h"

namespace korindala::ui {
namespace {

QString text_of(const std::filesystem::path& p) { return QString::fromStdString(core::platform::to_utf8(p)); }

}  // namespace

StartupOutcome prepare_database() {
  StartupOutcome out;
  std::filesystem::path path;
  try {
    path = core::resolve_database_path();
    out.database_path = text_of(path);
    for (const auto& removed : core::remove_leftover_temporaries())
      foundation::log_warning(QStringLiteral("Fichier temporaire abandonné supprimé"), text_of(removed));
    foundation::CoreClient().init_database();
  } catch (const foundation::CoreError& e) {
    out.error = e.text();
    // The path is still empty when resolving it is what threw. Such a failure is reported as text
    // only, without blaming the database file.
    out.database_failed = !path.empty();
    out.fault = core::classify_database_failure(e.code(), path);
  } catch (const std::exception& e) {
    out.error = QString::fromUtf8(e.what());
  }
  return out;
}

void finish_startup(StartupOutcome& out, const std::vector<foundation::TemplateSeed>& templates,
                    const foundation::InitialPasswordProvider& password) {
  try {
    const foundation::SeedOutcome seeded = foundation::seed_defaults(templates, password);
    if (seeded.administrator_missing) {
      out.error = QStringLiteral("Le compte administrateur n’a pas été créé : aucun mot de passe initial n’a été "
                                 "saisi. Relancez Korindala pour le choisir.");
      // Settings and user stay unset on this path; callers must look at `error` before using them.
      return;
    }
    out.administrator_created = seeded.administrator_created;
    out.settings = foundation::load_settings();
    // Read again from the database: after a restore the file may not hold the same account.
    out.session_user = reread_session_user();
  } catch (const foundation::CoreError& e) {
    out.error = e.text();
    // The file opened and migrated, but its first reads failed: a damaged page, a lock taken
    // meanwhile or a full disk deserves the same card (and way out) as a failure at opening.
    const std::filesystem::path path = core::platform::from_utf8(out.database_path.toUtf8().toStdString());
    const core::DatabaseFault fault = core::classify_database_failure(e.code(), path);
    if (fault != core::DatabaseFault::Other) {
      out.database_failed = true;
      out.fault = fault;
    }
  } catch (const std::exception& e) {
    out.error = QString::fromUtf8(e.what());
  }
}

StartupOutcome run_startup(const std::vector<foundation::TemplateSeed>& templates,
                           const foundation::InitialPasswordProvider& password) {
  StartupOutcome out = prepare_database();
  // A failed first half is returned untouched: seeding needs a prepared database, and a second
  // failure would overwrite the first cause.
  if (out.error.isEmpty()) finish_startup(out, templates, password);
  return out;
}

std::optional<QString> quick_check(const QString& database_path) {
  try {
    const QByteArray utf8 = database_path.toUtf8();
    return QString::fromStdString(core::quick_check_database(core::platform::from_utf8(utf8.toStdString())));
  } catch (const std::exception& e) {
    foundation::log_warning(QStringLiteral("Vérification d’intégrité impossible"), QString::fromUtf8(e.what()));
    // No value means the check did not run, which is different from a report other than "ok",
    // where it ran and found something.
    return std::nullopt;
  }
}

StartCheck check_then_copy(const QString& database_path, const QString& copy_day) {
  StartCheck out;
  out.report = quick_check(database_path);
  // A check that could not run blocks the copy just as a bad report does.
  if (copy_day.isEmpty() || !out.report || *out.report != QLatin1String("ok")) return out;
  try {
    out.copy = text_of(core::write_daily_copy(copy_day.toStdString()));
  } catch (const std::exception& e) {
    // The report is still returned, with `copy` left empty.
    foundation::log_warning(QStringLiteral("Copie automatique du jour impossible"), QString::fromUtf8(e.what()));
  }
  return out;
}

bool login_required(const foundation::SettingsMap& settings) {
  // Only the exact text "0" turns login off; "false" or an empty value still requires it.
  return settings.value(QStringLiteral("require_login")) != QLatin1String("0");
}

}  // namespace korindala::ui
