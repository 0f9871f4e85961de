/*
 * Maps role codes to rights and French labels. Codes are compared exactly, case included, so
 * "admin" neither writes nor administers.
 */
#include "foundation/look/roles.h"

namespace korindala::ui {

// A role outside the known writing ones (a damaged row) only reads.
bool can_write(const foundation::SessionUser& user) {
  return user.role == u"ADMIN" || user.role == u"SECRETAIRE" || user.role == u"AGENT";
}

bool is_admin(const foundation::SessionUser& user) { return user.role == QLatin1String("ADMIN"); }

const QStringList& role_codes() {
  static const QStringList codes{"ADMIN", "SECRETAIRE", "AGENT", "LECTURE"};
  return codes;
}

QString role_label(const QString& role) {
  if (role == u"ADMIN") return QStringLiteral("Administrateur");
  if (role == u"SECRETAIRE") return QStringLiteral("Secrétaire");
  if (role == u"AGENT") return QStringLiteral("Agent recenseur");
  if (role == u"LECTURE") return QStringLiteral("Lecture seule");
  // An unknown code is returned unchanged, so a label always shows what the row really holds.
  return role;
}

}  // namespace korindala::ui
