#pragma once

#include <QString>
#include <optional>

namespace korindala::foundation {

// What the program keeps about itself in `app_meta`, beside the schema version: never in
// `settings`, which the settings screen writes back whole.
inline constexpr char kLastBackupKey[] = "last_backup_at";

// The value under `key`, nothing when there is none. Throws CoreError.
std::optional<QString> read_meta(const QString& key);
// Inserts or replaces. Throws CoreError.
void write_meta(const QString& key, const QString& value);

// Stamps the last backup to a chosen file with the current UTC time (YYYY-MM-DD HH:MM:SS).
// Throws CoreError.
void record_backup_done();

}  // namespace korindala::foundation
