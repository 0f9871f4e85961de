#pragma once

#include <vector>

#include "foundation/seeding.h"

namespace korindala::documents {

// The nineteen built-in templates in catalogue order, ready for seeding.
const std::vector<foundation::TemplateSeed>& builtin_templates();

}  // namespace korindala::documents
