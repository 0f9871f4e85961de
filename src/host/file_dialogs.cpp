/*
 * Lets the rest of the program ask for a file without depending on Qt's dialogs directly. The two
 * free functions go through file_dialogs(), which picks the installed implementation or the native
 * one at each call, so a replacement takes effect from the next dialog. Paths and titles cross the
 * interface as UTF-8 std::string and are converted to QString here.
 */
#include "host/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>

namespace korindala::host {
namespace {

// Not owned: the installed object must stay alive until another one or nullptr is installed.
FileDialogs* g_installed = nullptr;

// Builds Qt's filter syntax: name "PDF" with {"pdf"} gives "PDF (*.pdf)", and several extensions
// are separated by spaces. With no extension the pattern is "*", which lets every file through.
QString filter_text(const FileFilter& f) {
  QStringList patterns;
  for (const auto& ext : f.extensions) patterns << "*." + QString::fromStdString(ext);
  if (patterns.isEmpty()) patterns << "*";
  return QString::fromStdString(f.name) + " (" + patterns.join(' ') + ")";
}

// Qt returns an empty string when the user cancels; that becomes nullopt, so callers never receive
// an empty path. Separators become the platform's own, backslashes on Windows.
std::optional<std::string> chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(path).toStdString();
}

}  // namespace

std::optional<std::string> NativeFileDialogs::open_file(const OpenDialogOptions& o) {
  return chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(),
                                             QString::fromStdString(o.title), QString(),
                                             filter_text(o.filter)));
}

std::optional<std::string> NativeFileDialogs::save_file(const SaveDialogOptions& o) {
  // Joining the proposed name to the documents folder sets both the folder the dialog opens in and
  // the name it suggests.
  const QString start =
      QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
          .filePath(QString::fromStdString(o.default_name));
  return chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(),
                                             QString::fromStdString(o.title), start,
                                             filter_text(o.filter)));
}

FileDialogs& file_dialogs() {
  // Built on first use and kept until the program exits, so the returned reference stays valid.
  static NativeFileDialogs native;
  return g_installed ? *g_installed : native;
}

void set_file_dialogs(FileDialogs* dialogs) { g_installed = dialogs; }

std::optional<std::string> open_file_dialog(const OpenDialogOptions& options) {
  return file_dialogs().open_file(options);
}

std::optional<std::string> save_file_dialog(const SaveDialogOptions& options) {
  return file_dialogs().save_file(options);
}

}  // namespace korindala::host
