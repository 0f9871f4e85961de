#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korindala::core {

// How many automatic copies of the day stay in the `copies` folder.
inline constexpr std::size_t kKeptDailyCopies = 7;

// `copies/fokontany.{day}.sqlite` beside the live database; `day` is "YYYY-MM-DD".
std::filesystem::path daily_copy_path(const std::filesystem::path& live, std::string_view day);

// The automatic copies of the `copies` folder that carry a day in their name, newest day first.
std::vector<std::filesystem::path> daily_copies(const std::filesystem::path& live);

// Writes the copy of `day` through the same path as any backup (a consistent copy, flushed,
// renamed into place) unless that day has one already, then drops the oldest beyond seven.
// Only call it for a database whose check has passed. Returns the written copy, or an empty
// path when the day had one. Throws CoreFailure with the backup's French text.
std::filesystem::path write_daily_copy(std::string_view day);

}  // namespace korindala::core
