/*
 * Runs the inserts, updates and deletes of records described by a spec, each followed by an audit
 * entry. The id decides between insert and update, and the SQL text comes from the spec while
 * values travel as parameters.
 */
#include "activities/record_writes.h"

#include "foundation/audit.h"

namespace korindala::activities {

foundation::SaveResult write_record(const foundation::RecordSpec& spec, const foundation::FormValues& values,
                                    qint64 id, qint64 user_id, const QString& entity, const QString& details) {
  foundation::SaveResult result;
  try {
    const foundation::CoreClient db;
    foundation::Params params = spec.params(values);
    // The id is appended after the field values, so it is the last parameter bound.
    if (id > 0) {
      params.emplace_back(id);
      db.execute_sql(spec.update_sql(QStringLiteral("updated_at=datetime('now')")), params);
      result.id = id;
      foundation::write_audit(user_id, QStringLiteral("MODIFICATION"), entity, id, details);
    } else {
      result.id = db.insert_row(
          spec.insert_sql(QStringLiteral("created_at, updated_at"), QStringLiteral("datetime('now'), datetime('now')")),
          params);
      foundation::write_audit(user_id, QStringLiteral("CREATION"), entity, QString(), details);
    }
  } catch (const foundation::CoreError& e) {
    // Only CoreError becomes a result text; delete_record lets it reach the caller.
    result.error = e.text();
  }
  return result;
}

void delete_record(const foundation::RecordSpec& spec, qint64 id, qint64 user_id, const QString& entity,
                   const QString& details) {
  // A table name cannot be a bound parameter, so it is placed in the text; the id is bound.
  foundation::CoreClient().execute_sql(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(QLatin1String(spec.table())),
                                       {id});
  foundation::write_audit(user_id, QStringLiteral("SUPPRESSION"), entity, id, details);
}

}  // namespace korindala::activities
