#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "foundation/seeding.h"
#include "foundation/settings.h"

namespace korindala::testing {

// Builds a database for a test inside the current data folder (use with TempDataDir).
// Screens add their own records here as they are built.
class SampleData {
 public:
  using Columns = std::vector<std::pair<QString, QVariant>>;

  // The password of the seeded administrator "admin".
  static QString admin_password() { return QStringLiteral("premier-acces"); }

  // Creates the schema and seeds it; `templates` are usually documents::builtin_templates().
  explicit SampleData(const std::vector<foundation::TemplateSeed>& templates = {});

  SampleData& setting(const QString& key, const QString& value);
  SampleData& settings(const foundation::SettingsMap& values);
  // Sets the fokontany's identity (fokontany, commune, district, region, chief).
  SampleData& fokontany_identity();

  // A user with an Argon2id hash of `password`; returns its id.
  qint64 user(const QString& username, const QString& password, const QString& role = QStringLiteral("AGENT"),
              const QString& full_name = QString(), int active = 1);

  // Inserts one row with the given columns (test data only); returns its id.
  qint64 insert(const QString& table, const Columns& columns);
  // A household with a generated code unless given; returns its id.
  qint64 household(Columns columns = {});
  // A resident with a generated code unless given; returns its id.
  qint64 resident(Columns columns = {});

 private:
  int households_ = 0;
  int residents_ = 0;
};

}  // namespace korindala::testing
