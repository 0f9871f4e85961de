#include "foundation/audit.h"

#include "foundation/core_client.h"
#include "foundation/diagnostic_log.h"

namespace korindala::foundation {

void write_audit(qint64 user_id, const QString& action, const QString& entity,
                 const QString& entity_id, const QString& details) noexcept {
  try {
    CoreClient().execute_sql(
        "INSERT INTO audit_logs(user_id, action, entity, entity_id, details, created_at) "
        "VALUES(?, ?, ?, ?, ?, datetime('now'))",
        {user_id == 0 ? Param(nullptr) : Param(user_id), action, entity,
         entity_id.isNull() ? QString(QLatin1String("")) : entity_id, details});
  } catch (const std::exception& e) {
    log_warning(QStringLiteral("Journal non enregistré"), QString::fromUtf8(e.what()));
  } catch (...) {
    log_warning(QStringLiteral("Journal non enregistré"));
  }
}

void write_audit(qint64 user_id, const QString& action, const QString& entity, qint64 entity_id,
                 const QString& details) noexcept {
  write_audit(user_id, action, entity, QString::number(entity_id), details);
}

}  // namespace korindala::foundation
