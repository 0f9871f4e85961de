#pragma once

// A result row typed in a test: its columns with their values, in order.

#include <string>
#include <utility>
#include <vector>

#include "foundation/core_client.h"

namespace korindala::testing {

using Cells = std::vector<std::pair<std::string, core::Value>>;

inline foundation::Row literal_row(const Cells& cells) {
  core::RowSet set;
  std::vector<std::string> names;
  for (const auto& c : cells) names.push_back(c.first);
  set.set_columns(names);
  for (const auto& c : cells) set.add_value(c.second);
  return foundation::Rows(std::move(set)).first();
}

}  // namespace korindala::testing
