/*
 * Turns form values into one INSERT or UPDATE, commits it in a single batch with the statements
 * that go along with it, and writes the journal row after the commit. The spec gives the SQL text
 * and the first parameters. The parameters added here must follow the order of the "?" in that
 * text, since nothing else ties a value to its column.
 */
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
    WriteBatch batch;
    // The "?" of an UPDATE run in three groups: form columns, extra assignments, then the id of
    // WHERE id=?. The id must therefore be pushed last.
    if (id > 0) {
      params.insert(params.end(), how.update_params.begin(), how.update_params.end());
      params.emplace_back(id);
      batch.add(spec.update_sql(how.update_assignments), std::move(params));
    } else {
      QString columns = how.insert_columns, marks = how.insert_values;
      // The code goes in front of the fixed columns, their marks and their parameters alike, which
      // keeps the three aligned. With the default columns the list becomes "code, created_at,
      // updated_at".
      if (how.code) {
        const qint64 next = db.query_total(QStringLiteral("SELECT COALESCE(MAX(id),0)+1 AS total FROM %1").arg(table));
        result.code = how.code(next);
        params.emplace_back(result.code);
        columns = columns.isEmpty() ? QStringLiteral("code") : QStringLiteral("code, ") + columns;
        marks = marks.isEmpty() ? QStringLiteral("?") : QStringLiteral("?, ") + marks;
      }
      params.insert(params.end(), how.insert_params.begin(), how.insert_params.end());
      batch.add(spec.insert_sql(columns, marks), std::move(params));
    }
    for (const BatchStatement& s : how.together) batch.add(s.sql, s.params);
    const WriteBatch::Result written = batch.commit();
    // Index 0 is the record's own statement, so it must be added to the batch before those of
    // `together`.
    result.id = id > 0 ? id : written.id(0);
  } catch (const CoreError& e) {
    // Starting afresh drops a code already given to `result`, so a failed creation names none.
    result = SaveResult();
    result.error = e.text();
    return result;
  }
  if (id > 0) {
    write_audit(user_id, QStringLiteral("MODIFICATION"), how.entity, id, how.details);
  } else {
    const QString reference = !how.creation_reference.isEmpty() ? how.creation_reference
                              : how.code                        ? result.code
                                                                : QString::number(result.id);
    write_audit(user_id, how.creation_action, how.entity, reference, how.details);
  }
  return result;
}

void delete_record(const RecordSpec& spec, qint64 id, qint64 user_id, const RecordWrite& how) {
  CoreClient().execute_sql(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(QLatin1String(spec.table())), {id});
  write_audit(user_id, QStringLiteral("SUPPRESSION"), how.entity, id, how.details);
}

}  // namespace korindala::foundation
