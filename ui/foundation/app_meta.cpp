/*
 * Reads and writes single text values by key in `app_meta`, each call being one SQL statement.
 */
#include "foundation/app_meta.h"

#include "foundation/core_client.h"
#include "foundation/formatting.h"

namespace korindala::foundation {

std::optional<QString> read_meta(const QString& key) {
  const Rows rows = CoreClient().query_rows("SELECT value FROM app_meta WHERE key=?", {key});
  // A missing key gives nullopt, which callers can tell apart from a key stored with an empty
  // value.
  if (rows.empty()) return std::nullopt;
  return rows.first().text("value");
}

void write_meta(const QString& key, const QString& value) {
  CoreClient().execute_sql(
      "INSERT INTO app_meta(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value=excluded.value",
      {key, value});
}

void record_backup_done() {
  // Converted to UTC before formatting, because the stored text carries no offset.
  write_meta(QString::fromLatin1(kLastBackupKey),
             current_date_time().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

}  // namespace korindala::foundation
