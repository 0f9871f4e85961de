/*
 * Shows Qt's open and save dialogs and returns the chosen path as UTF-8 with native separators, or
 * nullopt when nothing was chosen. Both entry points build a parentless dialog from the caller's
 * options and hand it to chosen(), which runs it and records the file's folder. That folder is
 * static state shared by both, so an open starts where the last save went, and the reverse.
 */
#include "app/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>
#include <QWindow>

namespace korindala::app {
namespace {

// A filter named Images with png and jpg gives "Images (*.png *.jpg)"; with no extensions the
// pattern is "*".
QString filter_text(const foundation::FileFilter& f) {
  QStringList patterns;
  for (const auto& ext : f.extensions) patterns << "*." + QString::fromStdString(ext);
  if (patterns.isEmpty()) patterns << "*";
  return QString::fromStdString(f.name) + " (" + patterns.join(' ') + ")";
}

// Where the dialogs of this run open: the folder of the file chosen last (a backup just written
// is where the restore looks first), else the user's documents.
QString& last_folder() {
  static QString folder;
  return folder;
}

QString start_folder() {
  // The folder may have gone since the last dialog, as when a USB stick is removed.
  if (!last_folder().isEmpty() && QDir(last_folder()).exists()) return last_folder();
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

std::optional<std::string> chosen(QFileDialog& dialog) {
  hold_above_active_window(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
  // Reached only with an accepted file, so a cancelled dialog leaves the remembered folder
  // unchanged.
  last_folder() = QFileInfo(files.first()).absolutePath();
  return QDir::toNativeSeparators(files.first()).toStdString();
}

}  // namespace

void hold_above_active_window(QWidget& dialog) {
  dialog.setWindowModality(Qt::ApplicationModal);
  QWidget* owner = QApplication::activeWindow();
  // With no active window the dialog is still application modal, only without an owner.
  if (!owner || owner == &dialog) return;
  dialog.winId();  // gives the dialog its window, which takes the owner as transient parent
  if (QWindow* handle = dialog.windowHandle()) handle->setTransientParent(owner->windowHandle());
}

std::optional<std::string> NativeFileDialogs::open_file(const foundation::OpenDialogOptions& o) {
  QFileDialog dialog(nullptr, QString::fromStdString(o.title), start_folder(), filter_text(o.filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return chosen(dialog);
}

std::optional<std::string> NativeFileDialogs::save_file(const foundation::SaveDialogOptions& o) {
  const QDir documents(start_folder());
  QFileDialog dialog(nullptr, QString::fromStdString(o.title), documents.path(), filter_text(o.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectFile(documents.filePath(QString::fromStdString(o.default_name)));
  return chosen(dialog);
}

}  // namespace korindala::app
