#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/database.h"
#include "core/value.h"

namespace korindala::core {

// Runs the first statement of `sql` and returns its rows.
RowSet db_query(std::string_view sql, const std::vector<Value>& params);
// Runs one modifying statement; returns SQLite's change count. Refuses statements that yield rows.
std::int64_t db_execute(std::string_view sql, const std::vector<Value>& params);
// Runs the statements in one transaction; all or nothing. Returns the sum of the change counts.
std::int64_t db_batch(const std::vector<Statement>& statements);

// The same on a connection the caller holds (benchmarks, and the commands above).
RowSet query_on(Connection& db, std::string_view sql, const std::vector<Value>& params);
std::int64_t execute_on(Connection& db, std::string_view sql, const std::vector<Value>& params);

}  // namespace korindala::core
