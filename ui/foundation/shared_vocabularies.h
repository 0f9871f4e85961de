#pragma once

// Coded values that screens of several folders show.

#include "foundation/record_spec.h"

namespace korindala::foundation {

// A paper's `status`: DELIVRE "Délivré" in the success tone, ANNULE "Annulé" in the red one.
const Vocabulary& document_statuses();

}  // namespace korindala::foundation
