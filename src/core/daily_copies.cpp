#include "core/daily_copies.h"

#include <algorithm>
#include <system_error>

#include "core/data_dir.h"
#include "core/maintenance.h"
#include "core/platform.h"

namespace korindala::core {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "fokontany.";
constexpr std::string_view kExtension = ".sqlite";

bool is_day(std::string_view s) {
  if (s.size() != 10) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? s[i] != '-' : (s[i] < '0' || s[i] > '9')) return false;
  }
  return true;
}

// "fokontany.YYYY-MM-DD.sqlite": only these are ever pruned; other files in the folder stay.
bool is_daily_name(const std::string& name) {
  if (name.size() != kPrefix.size() + 10 + kExtension.size()) return false;
  return name.starts_with(kPrefix) && name.ends_with(kExtension) && is_day(std::string_view(name).substr(kPrefix.size(), 10));
}

}  // namespace

fs::path daily_copy_path(const fs::path& live, std::string_view day) {
  return live.parent_path() / "copies" / platform::from_utf8(std::string(kPrefix) + std::string(day) + std::string(kExtension));
}

std::vector<fs::path> daily_copies(const fs::path& live) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(live.parent_path() / "copies", ec)) {
    if (entry.is_regular_file(ec) && is_daily_name(platform::to_utf8(entry.path().filename())))
      out.push_back(entry.path());
  }
  // The day in the name sorts as text.
  std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
    return platform::to_utf8(a.filename()) > platform::to_utf8(b.filename());
  });
  return out;
}

fs::path write_daily_copy(std::string_view day) {
  const fs::path live = resolve_database_path();
  const fs::path target = daily_copy_path(live, day);
  std::error_code ec;
  if (!is_day(day) || fs::exists(target, ec)) return {};
  write_database_copy(target);
  const std::vector<fs::path> copies = daily_copies(live);
  for (std::size_t i = kKeptDailyCopies; i < copies.size(); ++i) fs::remove(copies[i], ec);
  return target;
}

}  // namespace korindala::core
