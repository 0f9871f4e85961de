#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korindala::host {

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

// The operating system's file dialogs; tests install a scripted implementation.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen file's full path, or nothing when the user cancels.
  virtual std::optional<std::string> open_file(const OpenDialogOptions& options) = 0;
  virtual std::optional<std::string> save_file(const SaveDialogOptions& options) = 0;
};

// Native dialogs over Qt.
class NativeFileDialogs final : public FileDialogs {
 public:
  std::optional<std::string> open_file(const OpenDialogOptions& options) override;
  std::optional<std::string> save_file(const SaveDialogOptions& options) override;
};

// The dialogs in use: the native ones unless a test installed others.
FileDialogs& file_dialogs();
// Installs `dialogs` (not owned); nullptr restores the native ones.
void set_file_dialogs(FileDialogs* dialogs);

std::optional<std::string> open_file_dialog(const OpenDialogOptions& options);
std::optional<std::string> save_file_dialog(const SaveDialogOptions& options);

}  // namespace korindala::host
