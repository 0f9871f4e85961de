#pragma once

#include <array>

namespace korindala::core {

struct ColumnMigration {
  const char* table;
  const char* column;
  const char* declared_type;
};

extern const char* const kSchemaScript;
// Columns added after the first release, applied in this order after the script.
extern const std::array<ColumnMigration, 7> kColumnMigrations;

inline constexpr const char* kSchemaVersion = "1.3.0";

}  // namespace korindala::core
