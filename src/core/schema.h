#pragma once

#include <array>
#include <string_view>

namespace korindala::core {

struct ColumnMigration {
  const char* table;
  const char* column;
  const char* declared_type;
};

extern const char* const kSchemaScript;
extern const char* const kLateIndexScript;
// Columns added after the first release, applied in this order after the script.
extern const std::array<ColumnMigration, 12> kColumnMigrations;

inline constexpr const char* kSchemaVersion = "1.3.0";
// `schema_version` never changes, so it cannot tell a newer file from ours: every migration
// raises this level, recorded in app_meta under kSchemaLevelKey. A file of a higher level was
// written by a newer program and is neither opened nor restored by this one.
inline constexpr long long kSchemaLevel = 2;
inline constexpr const char* kSchemaLevelKey = "schema_level";

// The nineteen tables of the schema script, in its order.
inline constexpr std::array<std::string_view, 19> kSchemaTables = {
    "settings", "app_meta", "users", "audit_logs", "households", "residents",
    "movements", "census_campaigns", "document_templates", "documents", "aid_programs",
    "aid_beneficiaries", "meetings", "agenda_events", "incidents", "infrastructures",
    "service_catalog", "cash_entries", "cash_closings"};

inline bool is_schema_table(std::string_view name) {
  for (std::string_view t : kSchemaTables)
    if (t == name) return true;
  return false;
}

}  // namespace korindala::core
