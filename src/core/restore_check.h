#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/database.h"

namespace korindala::core {

// The column names of `table` in `db`, in their order; none when the table is missing.
std::vector<std::string> column_names(Connection& db, std::string_view table);
// The tables and columns a database of this version has, from the schema script itself, in
// the script's order.
const std::vector<std::pair<std::string_view, std::vector<std::string>>>& reference_schema();

// The refusal of a file that is not a Korindala backup; each refusal adds what is wrong.
inline constexpr const char* kNotOurBackup = "Ce fichier SQLite ne correspond pas à une sauvegarde de Korindala.";

// On the candidate itself, opened read-only: it reads as an SQLite database, carries our
// version row and a level this program knows, and holds no trigger, view or table outside our
// schema (a trigger riding along could empty the journal or rewrite amounts). Throws
// CoreFailure with the refusal.
void check_backup_source(Connection& source);

// On the temporary copy, before it may replace the live database: integrity_check "ok", the
// migration that init_database runs, every table and column of the schema, at least one
// account. Throws CoreFailure with the refusal.
void check_and_migrate_copy(Connection& copy);

}  // namespace korindala::core
