/*
 * Asks for a path through Qt's static file dialogs, modal over the active window, and returns it
 * as UTF-8 text, or nullopt when the user cancels. Both dialogs share the helpers that build the
 * filter and convert the answer.
 */
#include "app/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>

namespace korindala::app {
namespace {

// "Images" with png and jpg becomes "Images (*.png *.jpg)", Qt's filter syntax; without extensions
// the pattern is "*", which shows every file.
QString filter_text(const foundation::FileFilter& f) {
  QStringList patterns;
  for (const auto& ext : f.extensions) patterns << "*." + QString::fromStdString(ext);
  if (patterns.isEmpty()) patterns << "*";
  return QString::fromStdString(f.name) + " (" + patterns.join(' ') + ")";
}

// Qt reports a cancelled dialog as an empty path.
std::optional<std::string> chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(path).toStdString();
}

}  // namespace

std::optional<std::string> NativeFileDialogs::open_file(const foundation::OpenDialogOptions& o) {
  return chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), QString::fromStdString(o.title), QString(),
                                             filter_text(o.filter)));
}

std::optional<std::string> NativeFileDialogs::save_file(const foundation::SaveDialogOptions& o) {
  // The dialog opens in the documents folder with the default name already filled in.
  const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                            .filePath(QString::fromStdString(o.default_name));
  return chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), QString::fromStdString(o.title), start,
                                             filter_text(o.filter)));
}

}  // namespace korindala::app
