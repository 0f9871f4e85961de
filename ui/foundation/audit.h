#pragma once

#include <QString>
#include <vector>

#include "foundation/core_client.h"
#include "foundation/session_user.h"

namespace korindala::foundation {

// What a journal row says; `user_id` 0 is stored as NULL, a null `entity_id` as ''.
struct JournalRow {
  qint64 user_id = 0;
  QString action;
  QString entity;
  QString entity_id;
  QString details;
};

// The statement that appends `row` to the journal. The row's link in the journal's chain is
// computed by the statement itself, inside the transaction that runs it, so it belongs in the
// same batch as the change it records.
BatchStatement journal_statement(const JournalRow& row);

// Records whose journal rows carry their content hash, so that a later change made behind the
// application's back shows.
enum class SealedRecord { CashEntry, CashClosing };
// The same for a row naming the sealed record `record_id` (0: the row the batch's previous
// statement inserted): the row carries the record's content hash as stored, and with
// `snapshot` its whole content (a deletion's row, written before the DELETE).
BatchStatement sealed_journal_statement(const JournalRow& row, SealedRecord table, qint64 record_id,
                                        bool snapshot = false);

// One `audit_logs` row on its own; `user_id` 0 is stored as NULL. Never fails towards its caller: a failure
// goes to the diagnostic log as "Journal non enregistré" and the recorded change stands.
void write_audit(qint64 user_id, const QString& action, const QString& entity,
                 const QString& entity_id = QString(), const QString& details = QString()) noexcept;
void write_audit(qint64 user_id, const QString& action, const QString& entity, qint64 entity_id,
                 const QString& details = QString()) noexcept;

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
inline const QString kClosingAction = QStringLiteral("CLOTURE");
inline const QString kCounterEntryAction = QStringLiteral("CONTRE_ECRITURE");
inline const QString kChainAction = QStringLiteral("CHAINAGE");

// The journal row of a restore, written into the register it brought back, since a restore
// replaces every row: the file restored, who restored it, and the dated copy that keeps the
// replaced register. The row names the account only when the restored register holds it with
// the same id and identifier. `user` may be null (a restore before any login).
void write_restore_audit(const SessionUser* user, const QString& source, const QString& kept) noexcept;

}  // namespace korindala::foundation
