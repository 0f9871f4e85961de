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

class QWidget;

namespace korindala::screenshots {

class Shots;

// The stored account `username` as a session user; none when it is missing.
std::optional<foundation::SessionUser> user_named(const QString& username);

// Shoots the confirmation `ask` opens, then declines it.
void shoot_confirmation(Shots& shots, QWidget* window, const QString& name, const std::function<void()>& ask);

// A window showing the shell on `page` for the stored session user.
struct ShellWindow {
  QWidget* window;
  ui::AppRoot* root;
  ShellWindow(const std::vector<foundation::TemplateSeed>& templates, int width, const QString& page);
  ~ShellWindow();
  ShellWindow(const ShellWindow&) = delete;
  ShellWindow& operator=(const ShellWindow&) = delete;
  template <typename Screen>
  Screen* screen() const {
    return root->shell_view() ? qobject_cast<Screen*>(root->shell_view()->page_widget()) : nullptr;
  }
};

}  // namespace korindala::screenshots
