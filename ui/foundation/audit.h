#pragma once

#include <QString>

namespace korindala::foundation {

// One `audit_logs` row; `user_id` 0 is stored as NULL. Never fails towards its caller: a failure
// goes to the diagnostic log as "Journal non enregistré" and the recorded change stands.
void write_audit(qint64 user_id, const QString& action, const QString& entity,
                 const QString& entity_id = QString(), const QString& details = QString()) noexcept;
void write_audit(qint64 user_id, const QString& action, const QString& entity, qint64 entity_id,
                 const QString& details = QString()) noexcept;

}  // namespace korindala::foundation
