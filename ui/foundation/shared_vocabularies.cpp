/*
 * Builds the table of paper statuses once, on the first call, and hands each caller the same
 * shared instance.
 */
#include "foundation/shared_vocabularies.h"

namespace korindala::foundation {

const Vocabulary& document_statuses() {
  static const Vocabulary v{{QStringLiteral("DELIVRE"), QStringLiteral("Délivré"), QStringLiteral("success")},
                            {QStringLiteral("ANNULE"), QStringLiteral("Annulé"), QStringLiteral("red")}};
  return v;
}

}  // namespace korindala::foundation
