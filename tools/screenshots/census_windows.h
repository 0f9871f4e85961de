#pragma once

// What the census screenshots share: the stored accounts as session users, the shell on one
// page, and a confirmation shot then declined.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/seeding.h"
#include "foundation/session_user.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/shell_view.h"
#include "screenshots/shots.h"

class QWidget;

namespace korindala::screenshots {

class Shots;

// The stored account `username` as a session user; none when it is missing.
std::optional<foundation::SessionUser> user_named(const QString& username);

// Shoots the confirmation `ask` opens, then declines it.
void shoot_confirmation(Shots& shots, QWidget* window, const QString& name, const std::function<void()>& ask);

// The shell on `page` with the census screens plugged in, once the dashboard's reads are back.
struct CensusWindow : ShellWindow {
  CensusWindow(const std::vector<foundation::TemplateSeed>& templates, int width, const QString& page);
};

}  // namespace korindala::screenshots
