/*
 * Forwards each dialog request to the single installed object, with a cancel as the answer when
 * there is none.
 */
#include "foundation/file_dialogs.h"

namespace korindala::foundation {
namespace {

// Must outlive its installation: nothing here keeps the object alive.
FileDialogs* g_installed = nullptr;

}  // namespace

void set_file_dialogs(FileDialogs* dialogs) { g_installed = dialogs; }
FileDialogs* installed_file_dialogs() { return g_installed; }

std::optional<std::string> open_file_dialog(const OpenDialogOptions& options) {
  return g_installed ? g_installed->open_file(options) : std::nullopt;
}

std::optional<std::string> save_file_dialog(const SaveDialogOptions& options) {
  return g_installed ? g_installed->save_file(options) : std::nullopt;
}

}  // namespace korindala::foundation
