#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/faults.h"
#include "foundation/seeding.h"
#include "foundation/session_user.h"
#include "foundation/settings.h"

namespace korindala::ui {

struct StartupOutcome {
  QString error;  // '' when the interface may go on
  // Set when the database itself could not be opened or prepared; `fault` tells why.
  bool database_failed = false;
  core::DatabaseFault fault = core::DatabaseFault::Other;
  QString database_path;
  foundation::SettingsMap settings;
  std::optional<foundation::SessionUser> session_user;
  bool administrator_created = false;  // this start made the first account (first run)
};

// The first half of start-up, safe on a worker thread (it may wait for a lock held by another
// program): removes the temporaries a killed backup or restore left, then creates or migrates
// the database. A failure ends in `error`, with its cause.
StartupOutcome prepare_database();

// The second half, on the interface thread: seeding (which may ask the first password), the
// settings and the user of this run. Any failure ends in `error` with its text.
void finish_startup(StartupOutcome& outcome, const std::vector<foundation::TemplateSeed>& templates,
                    const foundation::InitialPasswordProvider& password);

// Both halves in a row.
StartupOutcome run_startup(const std::vector<foundation::TemplateSeed>& templates,
                           const foundation::InitialPasswordProvider& password);

// The first row of SQLite's quick check of the live database ("ok" when sound), run after
// start-up on a worker thread; nothing when the check itself could not run.
std::optional<QString> quick_check(const QString& database_path);

// What the check after start-up found, and the automatic copy of the day it wrote.
struct StartCheck {
  std::optional<QString> report;  // as quick_check
  QString copy;                   // the copy written now, '' when none
};

// On a worker thread: quick_check, then, only when the database is sound and `copy_day`
// ("YYYY-MM-DD", the local day) is given, the automatic copy of that day unless it exists
// (its failure goes to the diagnostic log). A damaged database is never copied, so it never
// pushes a good copy out of the seven kept.
StartCheck check_then_copy(const QString& database_path, const QString& copy_day);

// Login is required unless the setting says "0" (a missing key counts as required).
bool login_required(const foundation::SettingsMap& settings);

}  // namespace korindala::ui
