#include "foundation/app_meta.h"

#include "foundation/core_client.h"

namespace korindala::foundation {

std::optional<QString> read_meta(const QString& key) {
  const Rows rows = CoreClient().query_rows("SELECT value FROM app_meta WHERE key=?", {key});
  if (rows.empty()) return std::nullopt;
  return rows.first().text("value");
}

void write_meta(const QString& key, const QString& value) {
  CoreClient().execute_sql(
      "INSERT INTO app_meta(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value=excluded.value",
      {key, value});
}

void record_backup_done() {
  CoreClient().execute_sql(
      "INSERT INTO app_meta(key, value) VALUES(?, datetime('now')) ON CONFLICT(key) DO UPDATE SET value=excluded.value",
      {QString::fromLatin1(kLastBackupKey)});
}

}  // namespace korindala::foundation
