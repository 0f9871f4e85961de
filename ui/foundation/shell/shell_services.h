#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "foundation/core_client.h"
#include "foundation/session_user.h"
#include "foundation/settings.h"

class QWidget;

namespace korindala::ui {

class ReminderHost;

// What the shell gives every screen. Screens keep a reference for their own lifetime only.
class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // `session_user`, or `local_user` when nobody is logged in and login is not required.
  virtual const foundation::SessionUser& current_user() const = 0;
  virtual const foundation::SettingsMap& settings() const = 0;

  // Switches to a screen, started afresh.
  virtual void set_page(const QString& key) = 0;
  // From a resident's profile: keeps the resident for the documents screen and opens it.
  virtual void open_documents(const foundation::Row& resident) = 0;
  // The resident handed over, if any; the documents screen calls prefill_consumed() once used.
  virtual std::optional<foundation::Row> prefill_resident() const = 0;
  virtual void prefill_consumed() = 0;
  // One screen opening another with a request for it (a record to open, a sale to cash): the
  // screen takes it once as it starts. Without a shell to keep it, the page simply opens.
  virtual void open_with(const QString& page, const QVariantMap& request) {
    (void)request;
    set_page(page);
  }
  virtual std::optional<QVariantMap> take_request(const QString& page) {
    (void)page;
    return std::nullopt;
  }
  // The settings screen hands over what it saved; sidebar, top strip and banners follow.
  virtual void settings_saved(const foundation::SettingsMap& settings) = 0;
  // The agenda changed: check for a due reminder at once.
  virtual void agenda_changed() = 0;
  // Rebuilds the whole interface and runs start-up again; the logged-in user stays.
  virtual void reload_interface() = 0;
  // After a restore: the restored register brings its own accounts and roles, so nobody stays
  // logged in; the login shows again unless the restored register does not require one.
  virtual void reload_after_restore() = 0;
  // Forgets the logged-in user; the login shows unless login is not required.
  virtual void logout() = 0;
  virtual ReminderHost& reminders() = 0;
};

}  // namespace korindala::ui
