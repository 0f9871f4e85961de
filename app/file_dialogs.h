#pragma once

#include "foundation/file_dialogs.h"

namespace korindala::app {

// The operating system's file dialogs over Qt; installed at start-up (NativeServices).
class NativeFileDialogs final : public foundation::FileDialogs {
 public:
  std::optional<std::string> open_file(const foundation::OpenDialogOptions& options) override;
  std::optional<std::string> save_file(const foundation::SaveDialogOptions& options) override;
};

}  // namespace korindala::app
