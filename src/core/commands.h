#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/value.h"

namespace korindala::core {

struct CommandResult {
  bool ok = false;
  nlohmann::json value;  // the result when ok
  std::string error;     // the French failure text otherwise
  int code = 0;          // SQLite's extended result code of the failure, when it came from SQLite
};

// The command channel: a command name and a record of named arguments.
//   init_database                          → null
//   db_query    {sql, params}              → {columns, rows}; read-only statements
//   db_query_all {queries:[{sql,params}]} → [{columns, rows}, …]; one read transaction
//   db_execute  {sql, params}              → change count; statements that yield no row
//   db_insert   {sql, params}              → the inserted row's id (0 when none was inserted)
//   db_batch    {statements:[{sql,params}]}→ summed change count; one transaction, all or nothing
//   backup_database {destination}, restore_database {source}, check_database_integrity,
//   get_database_path, write_binary_file {path, data}, remove_file {path},
//   write_pending_file {path, data}, finish_pending_file {path}, discard_pending_file {path}
CommandResult invoke(std::string_view command, const nlohmann::json& args);

// Binding and result conversions of the channel, exposed for the tests.
Value value_from_json(const nlohmann::json& j);
nlohmann::json json_from_rowset(const RowSet& rows);
nlohmann::json json_from_cell(const RowSet::Cell& cell);

}  // namespace korindala::core
