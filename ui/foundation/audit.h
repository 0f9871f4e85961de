#pragma once

#include <QString>
#include <vector>

#include "foundation/core_client.h"
#include "foundation/session_user.h"

namespace korindala::foundation {

// One `audit_logs` row; `user_id` 0 is stored as NULL. Never fails towards its caller: a failure
// goes to the diagnostic log as "Journal non enregistré" and the recorded change stands.
void write_audit(qint64 user_id, const QString& action, const QString& entity,
                 const QString& entity_id = QString(), const QString& details = QString()) noexcept;
void write_audit(qint64 user_id, const QString& action, const QString& entity, qint64 entity_id,
                 const QString& details = QString()) noexcept;

// The same row as a statement of a batch, for a change whose journal stands or falls with it.
BatchStatement audit_statement(qint64 user_id, const QString& action, const QString& entity, const QString& entity_id,
                               const QString& details);

// The one list of the journal's actions: the code stored in `action`, and what the journal
// shows. A screen that journals a new action adds it here.
struct JournalAction {
  QString code;
  QString label;
};
const std::vector<JournalAction>& journal_actions();
// The label of `code`; the code itself for an action the list does not know.
QString journal_action_label(const QString& code);
// What the journal's "Module" column shows for the entity stored in `entity` ("MENAGE" →
// "Ménage"); the code itself for an entity the list does not know.
QString journal_entity_label(const QString& code);

inline const QString kRestoreAction = QStringLiteral("RESTAURATION");

// The journal row of a restore, written into the register it brought back, since a restore
// replaces every row: the file restored, who restored it, and the dated copy that keeps the
// replaced register. The row names the account only when the restored register holds it with
// the same id and identifier. `user` may be null (a restore before any login).
void write_restore_audit(const SessionUser* user, const QString& source, const QString& kept) noexcept;

}  // namespace korindala::foundation
