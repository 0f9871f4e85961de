#pragma once

#include <filesystem>

namespace korindala::core {

// The per-user data folder (roaming AppData on Windows, XDG data home elsewhere) joined
// with the application identifier, created when missing.
std::filesystem::path resolve_data_dir();

// The live database file inside the data folder.
std::filesystem::path resolve_database_path();

namespace test_hooks {
// When not empty, stands for the user's data root (tests on systems without XDG_DATA_HOME).
extern std::filesystem::path data_root_override;
}  // namespace test_hooks

}  // namespace korindala::core
