#include "census/resident_columns.h"

#include <QStringList>

namespace korindala::census {

QString resident_list_columns(const QString& alias) {
  const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
  QStringList names{p + QStringLiteral("id"), p + QStringLiteral("code")};
  for (const char* column : kResidentColumns)
    if (qstrcmp(column, "photo") != 0) names << p + QLatin1String(column);
  names << p + QStringLiteral("created_at") << p + QStringLiteral("updated_at");
  return names.join(QStringLiteral(", "));
}

QString has_photo_expression(const QString& alias) {
  const QString c = (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QStringLiteral("photo");
  return QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(c);
}

}  // namespace korindala::census
