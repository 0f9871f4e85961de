#include "foundation/shell/login.h"

#include "foundation/core_client.h"
#include "foundation/diagnostic_log.h"
#include "foundation/passwords.h"

namespace korindala::ui {

LoginOutcome attempt_login(const QString& username, const QString& password) {
  static const QString refused = QStringLiteral("Identifiant ou mot de passe incorrect.");
  try {
    const std::optional<foundation::CredentialMatch> match = foundation::check_credentials(username, password);
    if (!match || match->user.active == 0) return {std::nullopt, refused};
    const foundation::CoreClient core;
    core.execute_sql("UPDATE users SET last_login_at=datetime('now') WHERE id=?", {match->user.id});
    if (match->legacy_digest) {
      // The old unsalted digest goes as soon as the password is known to match.
      try {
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
  if (password.toUcs4().size() < kMinimumPasswordLength)
    return QStringLiteral("Le mot de passe doit avoir au moins 6 caractères.");
  if (password != confirmation) return QStringLiteral("Les deux mots de passe ne correspondent pas.");
  return QString();
}

void change_password(qint64 user_id, const QString& password) {
  foundation::CoreClient().execute_sql("UPDATE users SET password_hash=?,must_change_password=0 WHERE id=?",
                                       {foundation::hash_password(password), user_id});
}

}  // namespace korindala::ui
