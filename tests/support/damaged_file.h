#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "core/bridge.h"
#include "core/database.h"

namespace korindala::testing {

// Overwrites the root page of `table` in a closed database file, as a failing disk would.
inline void overwrite_table_page(const std::filesystem::path& file, const char* table) {
  std::int64_t page = 0, size = 0;
  {
    core::Connection db = core::open_read_only(file);
    page = core::query_on(db, "SELECT rootpage FROM sqlite_master WHERE name=?", {std::string(table)}).cell(0, 0).integer();
    size = core::query_on(db, "PRAGMA page_size", {}).cell(0, 0).integer();
  }
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp((page - 1) * size);
  const std::string garbage(static_cast<std::size_t>(size), '\xA5');
  f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

}  // namespace korindala::testing
