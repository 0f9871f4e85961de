#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace korindala::foundation {

// A built-in document template as seeding inserts it (the catalogue lives with the documents).
struct TemplateSeed {
  QString code;
  QString name;
  QString category;
  QString body;
  double fee = 0;
  int validity_days = 0;
};

// The first administrator's password. Never logged, shown or stored in the clear.
struct InitialPassword {
  QString password;
  // Set when the password came from the installation, not from the person at the keyboard.
  bool must_change_password = true;
};
using InitialPasswordProvider = std::function<std::optional<InitialPassword>()>;

inline constexpr char kInitialPasswordVariable[] = "KORINDALA_INITIAL_ADMIN_PASSWORD";

// The unattended installation's password, when the variable is set and not empty.
std::optional<InitialPassword> initial_password_from_environment();
// The environment first; otherwise `ask` (the first-run dialog, which gives nothing when
// cancelled). A password typed there needs no change at the first login.
InitialPasswordProvider make_initial_password_provider(std::function<std::optional<QString>()> ask);

struct SeedOutcome {
  bool administrator_created = false;
  // `users` is still empty: the provider gave no password.
  bool administrator_missing = false;
};

// Inserts what is missing and never updates: settings, the built-in templates, one service card
// per template, the three other services and, on an empty `users` table, the first
// administrator. The one repair: a "DOC_" card linked to any template but the one of its own
// code is linked to that one (or unlinked when there is none). Each statement stands alone; a failure throws CoreError and the next start
// completes the work. `password` is called only when `users` is empty.
SeedOutcome seed_defaults(const std::vector<TemplateSeed>& templates,
                          const InitialPasswordProvider& password);

struct StorageStatus {
  // Always false here: the desktop host is linked in.
  bool browser_mode = false;
  bool administrator_created = false;
  bool administrator_missing = false;
};

// Creates or migrates the database, then seeds it. Throws CoreError.
StorageStatus initialize_storage(const std::vector<TemplateSeed>& templates,
                                 const InitialPasswordProvider& password);

}  // namespace korindala::foundation
