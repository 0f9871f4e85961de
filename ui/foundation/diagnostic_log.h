#pragma once

#include <QString>
#include <filesystem>
#include <functional>

#include "core/log_file.h"

namespace korindala::foundation {

// Warnings only. Each goes to stderr and to korindala.log in the data folder; when the file
// passes its size cap it is moved to korindala.log.1, so the log never grows without bound.
void log_warning(const QString& warning, const QString& detail = QString()) noexcept;

std::filesystem::path diagnostic_log_path();
inline constexpr qint64 kDiagnosticLogCap = qint64(core::kLogFileCap);

// Tests may watch warnings (called with the whole line); nullptr removes the watcher.
void set_warning_observer(std::function<void(const QString&)> observer);

}  // namespace korindala::foundation
