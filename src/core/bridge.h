#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/database.h"
#include "core/value.h"

namespace korindala::core {

// Runs the first statement of `sql` and returns its rows. Refuses a statement that writes.
RowSet db_query(std::string_view sql, const std::vector<Value>& params);
// Runs one modifying statement; returns SQLite's change count. Refuses statements that yield rows.
std::int64_t db_execute(std::string_view sql, const std::vector<Value>& params);
// Runs one INSERT and returns the new row's id (0 when the statement inserted nothing, as an
// INSERT OR IGNORE that was ignored). Refuses statements that yield rows, as db_execute does.
std::int64_t db_insert(std::string_view sql, const std::vector<Value>& params);
// Runs the statements in one transaction; all or nothing. Returns the sum of the change counts.
// With `insert_ids`, it also receives, per statement, the id of the row that statement
// inserted (0 for a statement that inserted none); later statements of the batch reach the
// newest of them with last_insert_rowid().
std::int64_t db_batch(const std::vector<Statement>& statements,
                      std::vector<std::int64_t>* insert_ids = nullptr);

// The same on a connection the caller holds (benchmarks, and the commands above).
RowSet query_on(Connection& db, std::string_view sql, const std::vector<Value>& params);
std::int64_t execute_on(Connection& db, std::string_view sql, const std::vector<Value>& params);

}  // namespace korindala::core
