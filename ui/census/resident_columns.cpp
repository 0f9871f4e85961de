#include "census/resident_columns.h"

#include <QStringList>

namespace korindala::census {
namespace {

QStringList columns_before_photo(const QString& p) {
  QStringList names{p + QStringLiteral("id"), p + QStringLiteral("code")};
  for (const char* column : kResidentColumns) {
    if (qstrcmp(column, "photo") == 0) break;
    names << p + QLatin1String(column);
  }
  return names;
}

QString prefix(const QString& alias) { return alias.isEmpty() ? QString() : alias + QLatin1Char('.'); }

}  // namespace

QString resident_list_columns(const QString& alias) {
  return columns_before_photo(prefix(alias)).join(QStringLiteral(", "));
}

QString resident_record_columns(const QString& alias) {
  const QString p = prefix(alias);
  QStringList names = columns_before_photo(p);
  names << p + QStringLiteral("notes") << p + QStringLiteral("created_at") << p + QStringLiteral("updated_at");
  return names.join(QStringLiteral(", "));
}

QString photo_stored_expression(const QString& alias) {
  return QStringLiteral("(typeof(%1photo) = 'text')").arg(prefix(alias));
}

}  // namespace korindala::census
