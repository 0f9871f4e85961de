#pragma once

#include <QString>
#include <optional>

namespace korindala::foundation {

class Row;

// The logged-in user as read at login; not read again from the database during the run.
struct SessionUser {
  qint64 id = 0;
  QString username;
  QString full_name;
  QString role;
  int active = 1;
  int must_change_password = 0;

  bool is_admin() const { return role == QLatin1String("ADMIN"); }
  bool read_only() const { return role == QLatin1String("LECTURE"); }
  bool operator==(const SessionUser&) const = default;
};

// The user of a run where login is not required.
SessionUser local_user();

SessionUser session_user_from_row(const Row& row);

// The record as compact JSON text, for the per-run session store.
QString session_user_to_json(const SessionUser& user);
// Nothing when the text does not parse as a user record.
std::optional<SessionUser> session_user_from_json(const QString& json);

}  // namespace korindala::foundation
