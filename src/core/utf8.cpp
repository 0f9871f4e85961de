/*
 * Turns arbitrary bytes into valid UTF-8 by walking them one sequence at a time. A first pass only
 * measures, so text that is already valid is copied in one go; the rebuild starts at the first bad
 * byte.
 */
#include "core/utf8.h"

#include <cstdint>

namespace korindala::core {
namespace {

// Length of the valid UTF-8 sequence at p, or 0 when it is not one.
std::size_t sequence_length(const unsigned char* p, std::size_t left) {
  // Reads p[0] unchecked, so `left` must be at least 1; both loops ensure it with i < size.
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  std::size_t n;
  std::uint32_t cp;
  if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07;
  else return 0;
  if (left < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // Rejects overlong forms: C0 AF decodes to 0x2F, which fits in one byte. The next test rejects
  // surrogates and values past U+10FFFF.
  if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return 0;
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string to_valid_utf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    const std::size_t n = sequence_length(p + i, size - i);
    if (n == 0) break;
    i += n;
  }
  if (i == size) return std::string(bytes);

  std::string out(bytes.substr(0, i));
  while (i < size) {
    const std::size_t n = sequence_length(p + i, size - i);
    // Only one byte is skipped, so a valid character right after it is kept: E9 41 gives U+FFFD
    // then 'A'. A cut-off E2 82 gives two U+FFFD, one for each byte.
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace korindala::core
