#pragma once

#include <QTest>

#include "foundation/shell/reminder_host.h"
#include "foundation/shell/shell_services.h"
#include "support/database_test.h"
#include "support/scripted_dialogs.h"

namespace korindala::testing {

// The shell as the admin screens see it: the user, and what they ask of it.
class FakeShell : public ui::ShellServices {
 public:
  explicit FakeShell(foundation::SessionUser user) : user_(std::move(user)), reminders_(nullptr) {}

  const foundation::SessionUser& current_user() const override { return user_; }
  const foundation::SettingsMap& settings() const override { return settings_; }
  void set_page(const QString& key) override { pages << key; }
  void open_documents(const foundation::Row&) override {}
  std::optional<foundation::Row> prefill_resident() const override { return std::nullopt; }
  void prefill_consumed() override {}
  void settings_saved(const foundation::SettingsMap& settings) override { settings_ = settings; }
  void agenda_changed() override {}
  void reload_interface() override { ++reloads; }
  void reload_after_restore() override {
    ++reloads;
    ++restores;
  }
  void logout() override {}
  ui::ReminderHost& reminders() override { return reminders_; }

  QStringList pages;
  int reloads = 0;
  int restores = 0;  // reloads that follow a restore

 private:
  foundation::SessionUser user_;
  foundation::SettingsMap settings_;
  ui::ReminderHost reminders_;
};

// A seeded register with its administrator, scripted file dialogs and confirmations.
class AdminTest : public DatabaseTest {
 protected:
  foundation::SessionUser admin() const { return user_with_role(QStringLiteral("ADMIN"), 1); }

  ScriptedFileDialogs dialogs_;
  ScriptedConfirmations confirmations_;
};

}  // namespace korindala::testing
