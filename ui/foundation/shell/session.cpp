/*
 * Holds text values in one process-wide table and keeps the logged-in user there as JSON.
 * store_session_user and restore_session_user convert in each direction, and reread_session_user
 * compares the kept user with the database and updates or removes it.
 */
#include "foundation/shell/session.h"

#include <QHash>

#include "foundation/core_client.h"

namespace korindala::ui {
namespace {
// Created at first use and shared by every SessionStore object, as the class has no data of its
// own.
QHash<QString, QString>& entries() {
  static QHash<QString, QString> store;
  return store;
}
}  // namespace

SessionStore& SessionStore::instance() {
  static SessionStore store;
  return store;
}

std::optional<QString> SessionStore::get(const QString& key) const {
  auto it = entries().constFind(key);
  if (it == entries().constEnd()) return std::nullopt;
  return *it;
}

void SessionStore::set(const QString& key, const QString& value) { entries().insert(key, value); }
void SessionStore::remove(const QString& key) { entries().remove(key); }
void SessionStore::clear() { entries().clear(); }

std::optional<foundation::SessionUser> restore_session_user() {
  const std::optional<QString> text = SessionStore::instance().get(QString::fromLatin1(kSessionUserKey));
  if (!text) return std::nullopt;
  return foundation::session_user_from_json(*text);
}

// Both id and username must match, because after a restore the same id may belong to another
// account. If the query throws, the kept user stays stored.
std::optional<foundation::SessionUser> reread_session_user() {
  const std::optional<foundation::SessionUser> kept = restore_session_user();
  if (!kept) return std::nullopt;
  const foundation::Row row =
      foundation::CoreClient()
          .query_rows("SELECT id, username, full_name, role, active, must_change_password FROM users "
                      "WHERE id=? AND username=?",
                      {kept->id, kept->username})
          .first();
  if (!row.valid() || row.integer("active") == 0) {
    forget_session_user();
    return std::nullopt;
  }
  foundation::SessionUser now = foundation::session_user_from_row(row);
  // The password change asked at login was done or declined then; it is not asked again.
  now.must_change_password = kept->must_change_password;
  if (!(now == *kept)) store_session_user(now);
  return now;
}

void store_session_user(const foundation::SessionUser& user) {
  SessionStore::instance().set(QString::fromLatin1(kSessionUserKey), foundation::session_user_to_json(user));
}

void forget_session_user() { SessionStore::instance().remove(QString::fromLatin1(kSessionUserKey)); }

}  // namespace korindala::ui
