/*
 * Provides the starting settings, reads the settings table into a map, and writes a map back.
 * Values travel as text throughout, flags and the year included, so a caller has to interpret them
 * itself. Reading one value goes through load_settings() and then setting_or(), which works on the
 * map alone and does not query the database.
 */
#include "foundation/settings.h"

#include "foundation/core_client.h"

namespace korindala::foundation {

// `year` is used for "fiscal_year" alone. A key added here also reaches existing databases,
// because seeding goes through the whole list and inserts the keys that are not there yet.
std::vector<std::pair<QString, QString>> seeded_settings(const QString& year) {
  const QString empty;
  return {
      {QStringLiteral("app_name"), QStringLiteral("KORINDALA")},
      {QStringLiteral("republic_title"), QStringLiteral("REPOBLIKAN'I MADAGASIKARA")},
      {QStringLiteral("motto"), QStringLiteral("Fitiavana - Tanindrazana - Fandrosoana")},
      {QStringLiteral("region"), empty},
      {QStringLiteral("district"), empty},
      {QStringLiteral("commune"), empty},
      {QStringLiteral("fokontany"), empty},
      {QStringLiteral("address"), empty},
      {QStringLiteral("phone"), empty},
      {QStringLiteral("email"), empty},
      {QStringLiteral("chief_name"), empty},
      {QStringLiteral("deputy_name"), empty},
      {QStringLiteral("appointment_reference"), empty},
      {QStringLiteral("logo_left"), empty},
      {QStringLiteral("logo_center"), empty},
      {QStringLiteral("logo_right"), empty},
      {QStringLiteral("signature_image"), empty},
      {QStringLiteral("stamp_image"), empty},
      {QStringLiteral("footer_text"), QStringLiteral("Document généré hors ligne par Korindala")},
      {QStringLiteral("document_prefix"), QStringLiteral("FKT")},
      {QStringLiteral("default_currency"), QStringLiteral("Ar")},
      {QStringLiteral("fiscal_year"), year},
      {QStringLiteral("language_documents"), QStringLiteral("Français")},
      {QStringLiteral("require_login"), QStringLiteral("1")},
      {QStringLiteral("current_user_id"), QStringLiteral("1")},
  };
}

SettingsMap load_settings() {
  SettingsMap map;
  const Rows rows = CoreClient().query_rows("SELECT key, value FROM settings ORDER BY key");
  // The column positions are looked up once, before the loop, instead of by name for each row.
  const int key = rows.column("key");
  const int value = rows.column("value");
  for (const Row& row : rows) map.insert(row.text_at(key), row.text_at(value));
  return map;
}

// Inserts or overwrites the keys of the map and deletes nothing: a map holding only "phone"
// changes that row and leaves the others as they were.
void save_settings(const SettingsMap& settings) {
  std::vector<BatchStatement> batch;
  batch.reserve(static_cast<std::size_t>(settings.size()));
  for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
    // A null value is sent as '' (the column is NOT NULL).
    batch.push_back({"INSERT INTO settings(key, value) VALUES(?, ?) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     {it.key(), it.value().isNull() ? QString(QLatin1String("")) : it.value()}});
  }
  // All the rows are handed over in one call, after the list is complete.
  CoreClient().execute_batch(batch);
}

QString setting_or(const SettingsMap& settings, const QString& key, const QString& fallback) {
  // An absent key and a stored '' both give the fallback. A value of spaces is not empty and is
  // returned as it is.
  const QString v = settings.value(key);
  return v.isEmpty() ? fallback : v;
}

}  // namespace korindala::foundation
