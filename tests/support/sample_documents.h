#pragma once

#include <QString>

namespace korindala::testing {

// The register of a busy office, for measurements: `count` documents spread over 2025 and 2026
// (about one in twenty cancelled), each for an active resident of the current database (the
// institutional templates for nobody), with extras and a body snapshot of a usual length, and a
// cash entry linked to one document in four. Needs the built-in templates and a census.
void add_issued_documents(int count);

}  // namespace korindala::testing
