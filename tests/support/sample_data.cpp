/*
 * Creates and seeds the database of a test, then adds rows to it. Constructing the object prepares
 * the storage, so it has to come before the other calls. Users, households and residents each
 * complete their columns and pass through one generic insert, which returns the new id. The object
 * itself holds only the two counters behind the generated codes.
 */
#include "support/sample_data.h"

#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "foundation/passwords.h"

namespace korindala::testing {
namespace {

// Exact, case-sensitive match: "Code" would not count as "code", and a second one would be added.
bool has_column(const SampleData::Columns& columns, const QString& name) {
  for (const auto& [key, value] : columns)
    if (key == name) return true;
  return false;
}

}  // namespace

SampleData::SampleData(const std::vector<foundation::TemplateSeed>& templates) {
  const QString password = admin_password();
  // The password comes through a callback, which holds its own copy of the string.
  foundation::initialize_storage(templates, [password]() -> std::optional<foundation::InitialPassword> {
    return foundation::InitialPassword{password, false};
  });
}

SampleData& SampleData::setting(const QString& key, const QString& value) {
  foundation::save_settings({{key, value}});
  return *this;
}

SampleData& SampleData::settings(const foundation::SettingsMap& values) {
  foundation::save_settings(values);
  return *this;
}

SampleData& SampleData::fokontany_identity() {
  return settings({{"fokontany", "Ambohitsoa"},
                   {"commune", "Antananarivo Renivohitra"},
                   {"district", "Antananarivo I"},
                   {"region", "Analamanga"},
                   {"chief_name", "RAKOTOARISOA Jean"}});
}

qint64 SampleData::user(const QString& username, const QString& password, const QString& role,
                        const QString& full_name, int active) {
  return insert(QStringLiteral("users"), {{"username", username},
                                          {"full_name", full_name.isEmpty() ? username : full_name},
                                          {"password_hash", foundation::hash_password(password)},
                                          {"role", role},
                                          {"active", active}});
}

// Values are bound, but table and column names go into the SQL text as they are, so pass only
// fixed names and at least one column.
qint64 SampleData::insert(const QString& table, const Columns& columns) {
  QStringList names;
  QStringList marks;
  foundation::Params params;
  // One loop fills the three lists, which keeps each mark in step with its value: columns `sector`
  // and `code` give "(sector,code) VALUES(?,?)".
  for (const auto& [key, value] : columns) {
    names << key;
    marks << QStringLiteral("?");
    params.emplace_back(value);
  }
  const foundation::CoreClient db;
  db.execute_sql(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(table, names.join(','), marks.join(',')),
                 params);
  // The highest id is the new row's only while ids grow and nobody else inserts in between. A row
  // given a lower id by hand would return another row's.
  return db.query_total(QStringLiteral("SELECT MAX(id) AS total FROM %1").arg(table));
}

qint64 SampleData::household(Columns columns) {
  // Counts calls, even those that bring their own code: after one such call, the next generated
  // code ends in 0002.
  ++households_;
  if (!has_column(columns, "code"))
    columns.emplace_back("code", foundation::make_code(QStringLiteral("MEN-2026"), households_, 4));
  return insert(QStringLiteral("households"), columns);
}

qint64 SampleData::resident(Columns columns) {
  ++residents_;
  if (!has_column(columns, "code"))
    columns.emplace_back("code", foundation::make_code(QStringLiteral("POP"), residents_, 6));
  return insert(QStringLiteral("residents"), columns);
}

}  // namespace korindala::testing
