#include "foundation/diagnostic_log.h"

#include <QDateTime>
#include <QFile>
#include <cstdio>
#include <mutex>

#include "core/data_dir.h"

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

QString path_text(const std::filesystem::path& p) {
  const std::u8string s = p.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(s.data()), static_cast<qsizetype>(s.size()));
}

void append_to_file(const QByteArray& line) {
  const QString path = path_text(diagnostic_log_path());
  QFile file(path);
  if (file.exists() && file.size() + line.size() > kDiagnosticLogCap) {
    // Keep one previous generation; the pair stays under twice the cap.
    const QString old = path + QStringLiteral(".1");
    QFile::remove(old);
    QFile::rename(path, old);
  }
  if (file.open(QIODevice::Append | QIODevice::WriteOnly)) file.write(line);
}

}  // namespace

std::filesystem::path diagnostic_log_path() { return core::resolve_data_dir() / "korindala.log"; }

void set_warning_observer(std::function<void(const QString&)> o) {
  std::lock_guard lock(log_mutex());
  observer() = std::move(o);
}

void log_warning(const QString& warning, const QString& detail) noexcept {
  try {
    QString line = QDateTime::currentDateTimeUtc().toString(Qt::ISODate) +
                   QStringLiteral(" AVERTISSEMENT ") + warning;
    if (!detail.isEmpty()) line += QStringLiteral(" : ") + detail;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray utf8 = line.toUtf8() + '\n';
    std::lock_guard lock(log_mutex());
    std::fputs(utf8.constData(), stderr);
    if (observer()) observer()(line);
    try {
      append_to_file(utf8);
    } catch (...) {
      // No data folder: stderr is all we have.
    }
  } catch (...) {
  }
}

}  // namespace korindala::foundation
