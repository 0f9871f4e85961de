#pragma once

#include "foundation/file_dialogs.h"

class QWidget;

namespace korindala::app {

// The operating system's file dialogs over Qt; installed at start-up (NativeServices).
class NativeFileDialogs final : public foundation::FileDialogs {
 public:
  std::optional<std::string> open_file(const foundation::OpenDialogOptions& options) override;
  std::optional<std::string> save_file(const foundation::SaveDialogOptions& options) override;
};

// Makes one of Qt's standard dialogs, created without a parent widget so that the window's
// stylesheet stays out of it, modal and kept above the active window.
void hold_above_active_window(QWidget& dialog);

}  // namespace korindala::app
