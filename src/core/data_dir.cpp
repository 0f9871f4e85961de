#include "core/data_dir.h"

#include <cstdlib>

#include "core/app_info.h"
#include "core/error.h"

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#endif

namespace korindala::core {
namespace fs = std::filesystem;

namespace {

fs::path user_data_root() {
#ifdef _WIN32
  PWSTR raw = nullptr;
  HRESULT hr = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &raw);
  if (FAILED(hr) || raw == nullptr) {
    if (raw) CoTaskMemFree(raw);
    fail("Dossier de données inaccessible : " +
         std::system_category().message(static_cast<int>(hr)));
  }
  fs::path root(raw);
  CoTaskMemFree(raw);
  return root;
#else
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg);
  const char* home = std::getenv("HOME");
  if (!home || !*home) fail("Dossier de données inaccessible : la variable HOME n’est pas définie");
  return fs::path(home) / ".local" / "share";
#endif
}

}  // namespace

fs::path resolve_data_dir() {
  fs::path dir = user_data_root() / kAppIdentifier;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) fail("Impossible de créer le dossier de données : " + os_error_text(ec));
  return dir;
}

fs::path resolve_database_path() { return resolve_data_dir() / kDatabaseFileName; }

}  // namespace korindala::core
