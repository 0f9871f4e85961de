#pragma once

#include <QString>

namespace korindala::ui {

// Failed logins allowed in a row for one identifier before the login makes it wait.
inline constexpr int kFreeLoginFailures = 5;
inline constexpr int kLongestLoginWait = 60;

// Seconds to wait after `failures` failed logins in a row: none up to four, then 5, 10, 20,
// 40, and 60 at most.
int login_wait_seconds(int failures);

// The failed logins of each identifier typed (an existing account or not), kept in
// `app_meta` so that a restart does not clear them. An identifier is kept only as a keyed
// hash (BLAKE2b with a random key of this register), never as typed, since people sometimes
// type their password in the identifier field. Entries idle for a day are dropped.
// A database failure is logged and never stops a login.
class LoginThrottle {
 public:
  // Seconds before `username` (trimmed) may be tried again; 0 when it may.
  static int seconds_left(const QString& username);
  // One more failure; returns the seconds to wait from now (0 while the failures are few).
  static int record_failure(const QString& username);
  // A successful login clears the identifier's failures.
  static void record_success(const QString& username);

  // The key under which `username` is counted (tests check that it hides the identifier).
  static QString meta_key(const QString& username);
};

}  // namespace korindala::ui
