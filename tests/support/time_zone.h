#pragma once

// The process's local time zone, set for one test and put back afterwards.

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace korindala::testing {

class ScopedTimeZone {
 public:
  // `zone` in the POSIX form both C libraries read: "EAT-3" is three hours east of Greenwich.
  explicit ScopedTimeZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    reset();
  }
  ~ScopedTimeZone() {
    if (had_) qputenv("TZ", old_);
    else qunsetenv("TZ");
    reset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  static void reset() {
#ifdef _WIN32
    _tzset();
#else
    tzset();
#endif
  }
  bool had_;
  QByteArray old_;
};

}  // namespace korindala::testing
