#pragma once

#include <QString>
#include <QStringList>

#include "foundation/session_user.h"

namespace korindala::ui {

// The one place screens ask what the current user may do.
// ADMIN, SECRETAIRE and AGENT may create, save, edit, archive, delete, close, issue and restore.
bool can_write(const foundation::SessionUser& user);
// Only ADMIN reaches the users screen and changes the login requirement.
bool is_admin(const foundation::SessionUser& user);

// ADMIN, SECRETAIRE, AGENT, LECTURE and their French names.
const QStringList& role_codes();
QString role_label(const QString& role);

}  // namespace korindala::ui
