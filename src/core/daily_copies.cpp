/*
 * Keeps a short series of dated copies in the copies folder beside the live database.
 * write_daily_copy numbers and writes the copy of a day, then lists the folder through
 * daily_copies and removes what exceeds the limit. The listing accepts a file by its name first
 * and by the marks inside it second, and those marks decide which copies count as oldest.
 */
#include "core/daily_copies.h"

#include <algorithm>
#include <system_error>

#include "core/data_dir.h"
#include "core/kept_copies.h"
#include "core/maintenance.h"
#include "core/platform.h"

namespace korindala::core {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "fokontany.";
constexpr std::string_view kExtension = ".sqlite";

// "fokontany.YYYY-MM-DD.sqlite" with a real day: only these are ever counted or pruned.
bool is_daily_name(std::string_view name) {
  // The exact length, 10 + 10 + 7 = 27, ensures that the ten characters after the prefix are the
  // whole day and that nothing else fits in between.
  if (name.size() != kPrefix.size() + 10 + kExtension.size()) return false;
  return name.starts_with(kPrefix) && name.ends_with(kExtension) && is_real_day(name.substr(kPrefix.size(), 10));
}

}  // namespace

bool is_real_day(std::string_view s) {
  if (s.size() != 10) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? s[i] != '-' : (s[i] < '0' || s[i] > '9')) return false;
  }
  // Only digits are left at these positions, so std::stoi cannot throw.
  const int year = std::stoi(std::string(s.substr(0, 4)));
  const int month = std::stoi(std::string(s.substr(5, 2)));
  const int day = std::stoi(std::string(s.substr(8, 2)));
  if (year < 1900 || month < 1 || month > 12 || day < 1) return false;
  static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 is a leap year and gives February 28 + 1 = 29 days; 1900 divides by 100 but not by 400
  // and keeps 28.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

fs::path daily_copy_path(const fs::path& live, std::string_view day) {
  return live.parent_path() / "copies" / platform::from_utf8(std::string(kPrefix) + std::string(day) + std::string(kExtension));
}

std::vector<KeptCopy> daily_copy_marks(const fs::path& live) {
  std::vector<KeptCopy> out;
  std::error_code ec;
  // A missing folder sets ec and gives an empty range, hence an empty list and no exception.
  for (const auto& entry : fs::directory_iterator(live.parent_path() / "copies", ec)) {
    if (!entry.is_regular_file(ec) || !is_daily_name(platform::to_utf8(entry.path().filename()))) continue;
    if (std::optional<KeptCopy> copy = read_kept_copy(entry.path())) out.push_back(std::move(*copy));
  }
  sort_newest_first(out);
  return out;
}

std::vector<fs::path> daily_copies(const fs::path& live) {
  std::vector<fs::path> out;
  for (KeptCopy& c : daily_copy_marks(live)) out.push_back(std::move(c.path));
  return out;
}

fs::path write_daily_copy(std::string_view day) {
  const fs::path live = resolve_database_path();
  const fs::path target = daily_copy_path(live, day);
  std::error_code ec;
  // The empty path also comes back for a day that is not real, so it does not prove that a copy
  // exists.
  if (!is_real_day(day) || fs::exists(target, ec)) return {};
  const long long sequence = next_copy_sequence(live);
  write_database_copy(target, {}, [sequence](Connection& copy) { mark_copy(copy, sequence); });
  const std::vector<fs::path> copies = daily_copies(live);
  // The list is newest first, so with 9 copies the loop visits indexes 7 and 8. A failed removal
  // only sets ec: the new copy still counts as written, and the old file is considered again after
  // the next one.
  for (std::size_t i = kKeptDailyCopies; i < copies.size(); ++i)
    if (copies[i] != target) fs::remove(copies[i], ec);
  return target;
}

}  // namespace korindala::core
