#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace korindala::core {

// korindala.log in the data folder: warnings, and a line for each restore.
std::filesystem::path log_file_path();
// Past this size the file moves to korindala.log.1 (the one previous generation kept).
inline constexpr std::uintmax_t kLogFileCap = 512 * 1024;

// The current UTC time as "YYYY-MM-DDTHH:MM:SSZ".
std::string log_time_stamp();
// Appends `line` and a line end. Never throws: without a data folder the line is lost.
void append_log_line(std::string_view line) noexcept;

}  // namespace korindala::core
