/*
 * Lays a stored row over default form values: stored columns win, and an invalid row leaves the
 * defaults unchanged.
 */
#include "census/census_values.h"

namespace korindala::census {

FormValues overlay(FormValues defaults, const foundation::Row& row) {
  if (!row.valid()) return defaults;
  const QMap<QString, QString> stored = row.to_text_map();
  for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) defaults.insert(it.key(), it.value());
  return defaults;
}

}  // namespace korindala::census
