/*
 * Locates the per-user data folder, creating it on demand, and the database file inside it.
 */
#include "core/data_dir.h"

#include "core/app_info.h"
#include "core/error.h"
#include "core/platform.h"

namespace korindala::core {
namespace fs = std::filesystem;

namespace test_hooks {
fs::path data_root_override;
}

fs::path resolve_data_dir() {
  const fs::path root =
      test_hooks::data_root_override.empty() ? platform::user_data_root() : test_hooks::data_root_override;
  fs::path dir = root / kAppIdentifier;
  std::error_code ec;
  // Returns false without an error when the folder already exists, so the test is on ec and not on
  // the result.
  fs::create_directories(dir, ec);
  if (ec) fail("Impossible de créer le dossier de données : " + os_error_text(ec));
  return dir;
}

fs::path resolve_database_path() { return resolve_data_dir() / kDatabaseFileName; }

}  // namespace korindala::core
