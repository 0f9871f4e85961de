#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace korindala::foundation {

// The host's save dialog with one filter named after the extension (e.g. "PDF" for "pdf").
// Nothing when the user cancels.
std::optional<QString> choose_save_path(const QString& default_name, const QString& extension,
                                        const QString& title = QStringLiteral("Choisir la destination"));
std::optional<QString> choose_open_path(const QString& extension,
                                        const QString& title = QStringLiteral("Choisir un fichier"));
// The same with one filter of several extensions, e.g. "Images PNG ou JPEG" for png, jpg, jpeg.
std::optional<QString> choose_open_path(const QString& filter_name, const QStringList& extensions,
                                        const QString& title);

// Writes the whole file through the core. False, writing nothing, when `path` is empty;
// throws CoreError when the write fails.
bool save_bytes(const QString& path, const QByteArray& bytes);

}  // namespace korindala::foundation
