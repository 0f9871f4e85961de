#pragma once

#include <QString>
#include <optional>

#include "foundation/session_user.h"

namespace korindala::ui {

inline constexpr char kSessionUserKey[] = "fokontany_user";

// Key → text for one run of the application: it survives a reload of the interface and ends
// with the process.
class SessionStore {
 public:
  static SessionStore& instance();
  std::optional<QString> get(const QString& key) const;
  void set(const QString& key, const QString& value);
  void remove(const QString& key);
  void clear();
};

// The user stored under "fokontany_user"; a text that does not parse is ignored.
std::optional<foundation::SessionUser> restore_session_user();
// The stored user as the database holds it now, for a start-up that follows a restore: the
// account with the same id and identifier, with its current name and role. A missing or
// inactive account is forgotten (nothing): the login shows again. Throws CoreError.
std::optional<foundation::SessionUser> reread_session_user();
void store_session_user(const foundation::SessionUser& user);
void forget_session_user();

}  // namespace korindala::ui
