/*
 * Builds one UTC-stamped line per warning and sends it to stderr, the watcher if one is set, then
 * the core's log file, under one mutex.
 */
#include "foundation/diagnostic_log.h"

#include <QDateTime>
#include <QFile>
#include <cstdio>
#include <mutex>

#include "core/log_file.h"

namespace korindala::foundation {
namespace {

std::mutex& log_mutex() {
  static std::mutex m;
  return m;
}

std::function<void(const QString&)>& observer() {
  static std::function<void(const QString&)> o;
  return o;
}

}  // namespace

std::filesystem::path diagnostic_log_path() { return core::log_file_path(); }

void set_warning_observer(std::function<void(const QString&)> o) {
  std::lock_guard lock(log_mutex());
  observer() = std::move(o);
}

// Any exception is swallowed, even one from the watcher, which then costs the line its place in
// the file.
void log_warning(const QString& warning, const QString& detail) noexcept {
  try {
    QString line = QDateTime::currentDateTimeUtc().toString(Qt::ISODate) +
                   QStringLiteral(" AVERTISSEMENT ") + warning;
    if (!detail.isEmpty()) line += QStringLiteral(" : ") + detail;
    // Line feeds become spaces so that one warning stays one line.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray utf8 = line.toUtf8();
    std::lock_guard lock(log_mutex());
    std::fputs((utf8 + '\n').constData(), stderr);
    // Runs with the mutex held, so a watcher must not call log_warning or set_warning_observer.
    if (observer()) observer()(line);
    core::append_log_line(std::string_view(utf8.constData(), std::size_t(utf8.size())));
  } catch (...) {
  }
}

}  // namespace korindala::foundation
