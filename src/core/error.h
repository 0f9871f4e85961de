#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace korindala::core {

// Codes of our own beside SQLite's result codes, to tell a failure's cause without its text.
inline constexpr int kEmptyDatabaseFile = -1;   // an existing database file of zero bytes
inline constexpr int kForeignDatabase = -2;     // an SQLite file of another application
inline constexpr int kNewerDatabase = -3;       // a file written by a newer version of Korindala

// A failed command: the French text the interface shows, prefix included, and the SQLite
// (extended) result code or one of the codes above when the cause is known, else 0.
class CoreFailure : public std::runtime_error {
 public:
  explicit CoreFailure(const std::string& text, int code = 0) : std::runtime_error(text), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

[[noreturn]] inline void fail(const std::string& text, int code = 0) { throw CoreFailure(text, code); }

// The operating system's description of a failure, with its error number.
inline std::string os_error_text(const std::error_code& ec) {
  return ec.message() + " (os error " + std::to_string(ec.value()) + ")";
}

}  // namespace korindala::core
