#pragma once

#include "core/database.h"

namespace korindala::core {

// The refusal of a file that is not a Korindala backup; each refusal adds what is wrong.
inline constexpr const char* kNotOurBackup = "Ce fichier SQLite ne correspond pas à une sauvegarde de Korindala.";

// On the candidate itself, opened read-only: it reads as an SQLite database and carries our
// version row. Throws CoreFailure with the refusal.
void check_backup_source(Connection& source);

// On the temporary copy, before it may replace the live database: integrity_check "ok", the
// migration that init_database runs, every table and column of the schema, at least one
// account. Throws CoreFailure with the refusal.
void check_and_migrate_copy(Connection& copy);

}  // namespace korindala::core
