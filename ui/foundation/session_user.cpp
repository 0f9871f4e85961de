/*
 * Builds the session's user from one of three sources: fixed values, a database row, or the JSON
 * text kept for the run. The JSON writer and reader must use the same key names, since a key
 * missing on reading is mostly replaced by a default without an error.
 */
#include "foundation/session_user.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "foundation/core_client.h"

namespace korindala::foundation {

SessionUser local_user() {
  SessionUser u;
  u.id = 1;
  u.username = QStringLiteral("local");
  u.full_name = QStringLiteral("Utilisateur local");
  // "ADMIN" is the text is_admin() compares with, so a run without login has administrator rights.
  u.role = QStringLiteral("ADMIN");
  u.active = 1;
  u.must_change_password = 0;
  return u;
}

SessionUser session_user_from_row(const Row& row) {
  SessionUser u;
  u.id = row.integer("id");
  u.username = row.text("username");
  u.full_name = row.text("full_name");
  u.role = row.text("role");
  u.active = static_cast<int>(row.integer("active"));
  u.must_change_password = static_cast<int>(row.integer("must_change_password"));
  return u;
}

QString session_user_to_json(const SessionUser& user) {
  QJsonObject o;
  // JSON numbers are held here as doubles, which represent whole numbers exactly up to 2^53.
  o.insert(QStringLiteral("id"), static_cast<double>(user.id));
  o.insert(QStringLiteral("username"), user.username);
  o.insert(QStringLiteral("full_name"), user.full_name);
  o.insert(QStringLiteral("role"), user.role);
  o.insert(QStringLiteral("active"), user.active);
  o.insert(QStringLiteral("must_change_password"), user.must_change_password);
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<SessionUser> session_user_from_json(const QString& json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  const QJsonObject o = doc.object();
  // The id is the one field that must be present, and as a number: {"id":"7"} is refused, while
  // {"id":7} is accepted with empty texts.
  if (!o.value(QStringLiteral("id")).isDouble()) return std::nullopt;
  SessionUser u;
  u.id = static_cast<qint64>(o.value(QStringLiteral("id")).toDouble());
  u.username = o.value(QStringLiteral("username")).toString();
  u.full_name = o.value(QStringLiteral("full_name")).toString();
  u.role = o.value(QStringLiteral("role")).toString();
  // An absent flag takes the same default as in SessionUser: active, with no password change due.
  u.active = o.value(QStringLiteral("active")).toInt(1);
  u.must_change_password = o.value(QStringLiteral("must_change_password")).toInt(0);
  return u;
}

}  // namespace korindala::foundation
