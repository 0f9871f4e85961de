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
};

// The command channel: a command name and a record of named arguments.
CommandResult invoke(std::string_view command, const nlohmann::json& args);

// Binding and result conversions of the channel, exposed for the tests.
Value value_from_json(const nlohmann::json& j);
nlohmann::json json_from_rowset(const RowSet& rows);
nlohmann::json json_from_cell(const RowSet::Cell& cell);

}  // namespace korindala::core
