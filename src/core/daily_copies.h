#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/copy_marks.h"

namespace korindala::core {

// How many automatic copies of the day stay in the `copies` folder.
inline constexpr std::size_t kKeptDailyCopies = 7;

// A real calendar day written "YYYY-MM-DD" (no 2026-02-30, no 9999-99-14).
bool is_real_day(std::string_view day);

// `copies/fokontany.{day}.sqlite` beside the live database; `day` is "YYYY-MM-DD".
std::filesystem::path daily_copy_path(const std::filesystem::path& live, std::string_view day);

// The automatic copies of the `copies` folder: names with a real day, files that open as our
// registers; newest first in the order they were written, never by the day in the name.
std::vector<KeptCopy> daily_copy_marks(const std::filesystem::path& live);
std::vector<std::filesystem::path> daily_copies(const std::filesystem::path& live);

// Writes the copy of `day` through the same path as any backup (a consistent copy, flushed,
// renamed into place) unless that day has one already, numbered after every kept copy, then
// drops the oldest written beyond seven; never the one just written, and never a file that is
// not one of these copies. Only call it for a database whose check has passed. Returns the
// written copy, or an empty path when the day had one. Throws CoreFailure with the backup's
// French text.
std::filesystem::path write_daily_copy(std::string_view day);

}  // namespace korindala::core
