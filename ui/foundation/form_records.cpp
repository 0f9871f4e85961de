/*
 * Lays a stored row over a form's defaults, key by key.
 */
#include "foundation/form_records.h"

namespace korindala::foundation {

FormValues overlay(FormValues defaults, const Row& row) {
  if (!row.valid()) return defaults;
  const QMap<QString, QString> stored = row.to_text_map();
  // insert replaces an existing key's value and adds columns the defaults lack.
  for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) defaults.insert(it.key(), it.value());
  return defaults;
}

}  // namespace korindala::foundation
