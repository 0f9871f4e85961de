/*
 * Formats a cell's raw number; text that is not a finite number comes back as it was.
 */
#include "census/import/xml_part.h"

#include <cmath>

namespace korindala::census {

QString number_text(QStringView raw) {
  bool ok = false;
  const double v = raw.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return raw.toString();
  // Below 1e15 the cast to qint64 is exact: "3.0" gives "3".
  if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
  return QString::number(v, 'g', 15).replace(u'.', u',');
}

}  // namespace korindala::census
