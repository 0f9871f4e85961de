#include "foundation/record_save.h"

#include "foundation/audit.h"

namespace korindala::foundation {

SaveResult save_record(const RecordSpec& spec, const FormValues& values, qint64 id, qint64 user_id,
                       const RecordWrite& how) {
  SaveResult result;
  result.error = spec.check(values);
  if (!result.ok()) return result;
  const QString table = QLatin1String(spec.table());
  try {
    const CoreClient db;
    Params params = spec.params(values);
    if (id > 0) {
      params.emplace_back(id);
      db.execute_sql(spec.update_sql(how.update_assignments), params);
      result.id = id;
      write_audit(user_id, QStringLiteral("MODIFICATION"), how.entity, id, how.details);
      return result;
    }
    QString columns = how.insert_columns, marks = how.insert_values;
    if (how.code) {
      const qint64 next = db.query_total(QStringLiteral("SELECT COALESCE(MAX(id),0)+1 AS total FROM %1").arg(table));
      result.code = how.code(next);
      params.emplace_back(result.code);
      columns = columns.isEmpty() ? QStringLiteral("code") : QStringLiteral("code, ") + columns;
      marks = marks.isEmpty() ? QStringLiteral("?") : QStringLiteral("?, ") + marks;
    }
    result.id = db.insert_row(spec.insert_sql(columns, marks), params);
    if (how.code)
      write_audit(user_id, QStringLiteral("CREATION"), how.entity, result.code, how.details);
    else
      write_audit(user_id, QStringLiteral("CREATION"), how.entity, result.id, how.details);
  } catch (const CoreError& e) {
    result = SaveResult();
    result.error = e.text();
  }
  return result;
}

}  // namespace korindala::foundation
