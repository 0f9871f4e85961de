#pragma once

namespace korindala::core {

inline constexpr const char* kProductName = "Korindala";
inline constexpr const char* kAppVersion = "1.4.0";
// Names the per-user data folder.
inline constexpr const char* kAppIdentifier = "mg.korindala.app";
inline constexpr const char* kDatabaseFileName = "fokontany.sqlite";

}  // namespace korindala::core
