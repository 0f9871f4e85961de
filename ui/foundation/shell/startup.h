#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "foundation/seeding.h"
#include "foundation/session_user.h"
#include "foundation/settings.h"

namespace korindala::ui {

struct StartupOutcome {
  QString error;  // '' when the interface may go on
  foundation::SettingsMap settings;
  std::optional<foundation::SessionUser> session_user;
};

// Prepares and seeds the database, loads the settings and restores the user of this run.
// Any failure ends in `error` with its text.
StartupOutcome run_startup(const std::vector<foundation::TemplateSeed>& templates,
                           const foundation::InitialPasswordProvider& password);

// Login is required unless the setting says "0" (a missing key counts as required).
bool login_required(const foundation::SettingsMap& settings);

}  // namespace korindala::ui
