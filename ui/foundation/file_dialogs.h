#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korindala::foundation {

struct FileFilter {
  std::string name;                     // shown to the user, e.g. "PDF"
  std::vector<std::string> extensions;  // without the dot, e.g. {"pdf"}
};

struct OpenDialogOptions {
  std::string title;
  FileFilter filter;
};

struct SaveDialogOptions {
  std::string title;
  std::string default_name;  // proposed file name
  FileFilter filter;
};

// The operating system's file dialogs. The host installs the native ones at start-up; tests
// install scripted ones (tests/support).
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen file's full path, or nothing when the user cancels.
  virtual std::optional<std::string> open_file(const OpenDialogOptions& options) = 0;
  virtual std::optional<std::string> save_file(const SaveDialogOptions& options) = 0;
};

// Installs `dialogs` (not owned); nullptr uninstalls. With none installed every dialog answers
// as a cancel.
void set_file_dialogs(FileDialogs* dialogs);
FileDialogs* installed_file_dialogs();

std::optional<std::string> open_file_dialog(const OpenDialogOptions& options);
std::optional<std::string> save_file_dialog(const SaveDialogOptions& options);

}  // namespace korindala::foundation
