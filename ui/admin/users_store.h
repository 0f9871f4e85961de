#pragma once

#include <QString>

#include "foundation/core_client.h"
#include "foundation/form_records.h"
#include "foundation/record_spec.h"
#include "foundation/session_user.h"

namespace korindala::admin {

using foundation::FormValues;
using foundation::SaveResult;

// The four roles: stored code, label of the form, badge tone (administrator red, the two
// writing roles yellow, read-only grey).
const foundation::Vocabulary& user_roles();
// "Compte actif": "Oui" (1) in the success tone, "Non" (0) in the danger tone.
const foundation::Vocabulary& account_active();

// The account form's field table; the password's label differs when editing.
const foundation::RecordSpec& user_spec(bool editing);

// The texts the account form answers with.
namespace user_messages {
inline const QString kRequired = QStringLiteral("Nom et identifiant obligatoires.");
inline const QString kPasswordTooShort = QStringLiteral("Le mot de passe doit avoir au moins 6 caractères.");
inline const QString kDuplicate = QStringLiteral("Cet identifiant existe déjà.");
inline const QString kLastAdministrator =
    QStringLiteral("Ce compte est le dernier administrateur actif : il doit rester administrateur et actif, sinon "
                   "plus personne ne pourrait gérer les comptes. Donnez d’abord le rôle Administrateur à un autre "
                   "compte actif.");
inline const QString kAdministratorsOnly = QStringLiteral("Seul un administrateur peut gérer les comptes.");
}  // namespace user_messages

// Accounts and the journal without widgets: the two lists, the account form's values and its
// save with its audit row.
class UsersStore {
 public:
  static constexpr int kJournalSize = 300;

  // Both lists: every account by full name, and the 300 newest journal entries (by id) with
  // the current full name of their user. Throws CoreError.
  void load();
  const foundation::Rows& accounts() const { return accounts_; }
  const foundation::Rows& journal() const { return journal_; }
  foundation::Row account(int index) const { return accounts_[std::size_t(index)]; }
  int index_of(qint64 id) const;

  // A new account: role AGENT, active, a password change asked at the first login.
  static FormValues defaults() { return user_spec(false).defaults(); }
  // A listed account: the defaults overlaid by its row, the password field empty.
  static FormValues form_values(const foundation::Row& account);

  // Saves the form for account `id` (0 creates one) on behalf of `actor`: identifier and full
  // name trimmed and required; a password of at least 6 characters at creation, and when one is
  // typed on edit (which stores it and clears the forced change); the last active
  // administrator stays an active administrator; an identifier used by another account is
  // refused. Then one audit row. Errors come back in SaveResult, nothing written.
  SaveResult save(const FormValues& values, qint64 id, const foundation::SessionUser& actor) const;

 private:
  foundation::Rows accounts_;
  foundation::Rows journal_;
};

}  // namespace korindala::admin
