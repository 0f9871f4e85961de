#pragma once

#include <QString>
#include <optional>

#include "foundation/session_user.h"

namespace korindala::ui {

inline constexpr int kMinimumPasswordLength = 6;

struct LoginOutcome {
  std::optional<foundation::SessionUser> user;
  QString error;  // shown in the login's error box when there is no user
};

// Checks the account; unknown user, wrong password and inactive account all give
// "Identifiant ou mot de passe incorrect.". After five failures in a row for one identifier
// (existing or not) the login answers only that one must wait, for a delay that doubles with
// each further failure (LoginThrottle). On success stamps `last_login_at` and replaces an
// old SHA-256 digest by an Argon2id string. A database failure gives its own text.
// No journal row.
LoginOutcome attempt_login(const QString& username, const QString& password);

// "Trop d’échecs de connexion pour cet identifiant. Patientez {n} secondes avant de réessayer."
QString login_wait_message(int seconds);

// The refusal of a new password, '' when it is acceptable.
QString new_password_problem(const QString& password, const QString& confirmation);
// Stores the new password and clears the forced change. Throws CoreError.
void change_password(qint64 user_id, const QString& password);

}  // namespace korindala::ui
