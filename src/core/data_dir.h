#pragma once

#include <filesystem>

namespace korindala::core {

// The per-user data folder (roaming AppData on Windows, XDG data home elsewhere) joined
// with the application identifier, created when missing.
std::filesystem::path resolve_data_dir();

// The live database file inside the data folder.
std::filesystem::path resolve_database_path();

}  // namespace korindala::core
