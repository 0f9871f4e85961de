/*
 * Checks logins and stores new passwords in the users table. attempt_login() asks the throttle
 * before it looks at the credentials, then tells it of a match or a refusal, so the wait follows
 * the run of failures. Its failures come back as text, whereas change_password() lets a CoreError
 * reach the caller.
 */
#include "foundation/shell/login.h"

#include "foundation/core_client.h"
#include "foundation/diagnostic_log.h"
#include "foundation/passwords.h"
#include "foundation/shell/login_throttle.h"

namespace korindala::ui {

QString login_wait_message(int seconds) {
  return QStringLiteral("Trop d’échecs de connexion pour cet identifiant. Patientez %1 seconde%2 avant de réessayer.")
      .arg(seconds)
      .arg(seconds > 1 ? QStringLiteral("s") : QString());
}

LoginOutcome attempt_login(const QString& username, const QString& password) {
  static const QString refused = QStringLiteral("Identifiant ou mot de passe incorrect.");
  // While the identifier must wait, nothing is checked: the answer says only to wait.
  if (const int wait = LoginThrottle::seconds_left(username); wait > 0)
    return {std::nullopt, login_wait_message(wait)};
  try {
    const std::optional<foundation::CredentialMatch> match = foundation::check_credentials(username, password);
    if (!match || match->user.active == 0) {
      // The right password on an inactive account counts as a failure too. When this failure
      // starts a wait, the wait is added to the refusal.
      const int wait = LoginThrottle::record_failure(username);
      return {std::nullopt, wait > 0 ? refused + QLatin1Char(' ') + login_wait_message(wait) : refused};
    }
    LoginThrottle::record_success(username);
    const foundation::CoreClient core;
    core.execute_sql("UPDATE users SET last_login_at=datetime('now') WHERE id=?", {match->user.id});
    if (match->legacy_digest) {
      // The old unsalted digest goes as soon as the password is known to match.
      try {
        // A failed conversion is only logged: the login goes on, and the old digest stays in place
        // for the next login to convert.
        core.execute_sql("UPDATE users SET password_hash=? WHERE id=?",
                         {foundation::hash_password(password), match->user.id});
      } catch (const foundation::CoreError& e) {
        foundation::log_warning(QStringLiteral("Mot de passe non converti"), e.text());
      }
    }
    return {match->user, QString()};
  } catch (const foundation::CoreError& e) {
    return {std::nullopt, e.text()};
  }
}

QString new_password_problem(const QString& password, const QString& confirmation) {
  // Counts code points, not QChars: three emoji outside the basic plane take six QChars but count
  // as 3 and are refused.
  if (password.toUcs4().size() < kMinimumPasswordLength)
    return QStringLiteral("Le mot de passe doit avoir au moins 6 caractères.");
  if (password != confirmation) return QStringLiteral("Les deux mots de passe ne correspondent pas.");
  return QString();
}

void change_password(qint64 user_id, const QString& password) {
  // One statement writes both columns, so the forced change is never cleared without the new
  // password being stored.
  foundation::CoreClient().execute_sql("UPDATE users SET password_hash=?,must_change_password=0 WHERE id=?",
                                       {foundation::hash_password(password), user_id});
}

}  // namespace korindala::ui
