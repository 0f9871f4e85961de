#pragma once

#include <string>
#include <string_view>

namespace korindala::core {

// The text as valid UTF-8: each invalid sequence becomes U+FFFD.
std::string to_valid_utf8(std::string_view bytes);

}  // namespace korindala::core
