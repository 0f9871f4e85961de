/*
 * Converts between Qt strings and the dialogs' standard ones to ask the host for a path, and
 * passes bytes to be saved on to the core client.
 */
#include "foundation/file_operations.h"

#include "foundation/core_client.h"
#include "foundation/file_dialogs.h"

namespace korindala::foundation {
namespace {

// The extension serves twice: "pdf" gives the filter name "PDF" and the list {"pdf"}, so it must
// come without its dot.
FileFilter filter_for(const QString& extension) {
  const std::string ext = extension.toStdString();
  return {extension.toUpper().toStdString(), {ext}};
}

// An empty path counts as a cancel, so a path handed to callers is not empty.
std::optional<QString> to_qstring(const std::optional<std::string>& s) {
  if (!s || s->empty()) return std::nullopt;
  return QString::fromStdString(*s);
}

}  // namespace

std::optional<QString> choose_save_path(const QString& default_name, const QString& extension,
                                        const QString& title) {
  SaveDialogOptions options;
  options.title = title.toStdString();
  options.default_name = default_name.toStdString();
  options.filter = filter_for(extension);
  return to_qstring(save_file_dialog(options));
}

std::optional<QString> choose_open_path(const QString& extension, const QString& title) {
  OpenDialogOptions options;
  options.title = title.toStdString();
  options.filter = filter_for(extension);
  return to_qstring(open_file_dialog(options));
}

bool save_bytes(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return false;
  CoreClient().write_binary_file(path, bytes);
  return true;
}

}  // namespace korindala::foundation
