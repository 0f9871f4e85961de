#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace korindala::core {

// A failed command: the French text the interface shows, prefix included.
class CoreFailure : public std::runtime_error {
 public:
  explicit CoreFailure(const std::string& text) : std::runtime_error(text) {}
};

[[noreturn]] inline void fail(const std::string& text) { throw CoreFailure(text); }

// The operating system's description of a failure, with its error number.
inline std::string os_error_text(const std::error_code& ec) {
  return ec.message() + " (os error " + std::to_string(ec.value()) + ")";
}

}  // namespace korindala::core
