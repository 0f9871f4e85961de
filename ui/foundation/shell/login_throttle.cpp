/*
 * Keeps one app_meta row per identifier, holding its failure count and the time of its last
 * failure, and derives a login delay from them. The three public calls first turn the identifier
 * into a row key through meta_key, which hashes it with the random key that hash_key reads or
 * creates. record_failure raises the count, seconds_left computes what remains of the wait, and
 * record_success deletes the row. Each catches CoreError and logs it; the two that return a wait
 * then answer 0. The wait is only reported here, so the caller has to apply it.
 */
#include "foundation/shell/login_throttle.h"

#include <sodium.h>

#include <QByteArray>
#include <QStringList>
#include <algorithm>

#include "foundation/app_meta.h"
#include "foundation/core_client.h"
#include "foundation/diagnostic_log.h"
#include "foundation/formatting.h"

namespace korindala::ui {
namespace {

constexpr char kKeyName[] = "login_hash_key";
constexpr char kPrefix[] = "login_failures:";
constexpr qint64 kForgetAfterSeconds = 24 * 3600;

struct Failures {
  int count = 0;
  qint64 last = 0;  // seconds since the epoch
};

qint64 now_seconds() { return foundation::current_date_time().toSecsSinceEpoch(); }

// The register's own key, made once; a restored register brings its own (and its counts).
QByteArray hash_key() {
  if (const auto stored = foundation::read_meta(QString::fromLatin1(kKeyName))) {
    const QByteArray key = QByteArray::fromHex(stored->toLatin1());
    if (key.size() == crypto_generichash_KEYBYTES) return key;
  }
  // libsodium must be initialised before randombytes_buf. Calling it again is fine: it returns 1
  // when already done, and only a negative result is a failure.
  if (sodium_init() < 0) throw foundation::CoreError(QStringLiteral("Initialisation de libsodium impossible"));
  QByteArray key(crypto_generichash_KEYBYTES, '\0');
  randombytes_buf(key.data(), std::size_t(key.size()));
  // OR IGNORE leaves a key that is already stored in place. Replacing it would change the hash of
  // each identifier, and the existing counts would no longer be found.
  foundation::CoreClient().execute_sql("INSERT OR IGNORE INTO app_meta(key, value) VALUES(?, ?)",
                                       {QString::fromLatin1(kKeyName), QString::fromLatin1(key.toHex())});
  // Another start may have written its key first: use the stored one.
  const auto stored = foundation::read_meta(QString::fromLatin1(kKeyName));
  return stored ? QByteArray::fromHex(stored->toLatin1()) : key;
}

// Reads "count last": "3 1700000000" gives count 3. Text without exactly two parts gives zeros,
// which mean no wait and look idle to forget_idle_entries.
Failures parse(const QString& value) {
  const QStringList parts = value.split(QLatin1Char(' '));
  if (parts.size() != 2) return {};
  return {parts[0].toInt(), parts[1].toLongLong()};
}

std::optional<Failures> read_failures(const QString& key) {
  const auto value = foundation::read_meta(key);
  if (!value) return std::nullopt;
  return parse(*value);
}

// With count 7 and last 1000 the wait is 20 and ends at 1020: at 1005 it returns 15, from 1020 on
// it returns 0.
int seconds_left_of(const Failures& f, qint64 now) {
  const qint64 until = f.last + login_wait_seconds(f.count);
  return int(std::clamp<qint64>(until - now, 0, kLongestLoginWait));
}

// Runs only from record_failure, so idle rows stay until the next failure of some identifier. The
// row just written has the current time and is kept.
void forget_idle_entries(qint64 now) {
  const foundation::CoreClient core;
  const foundation::Rows rows =
      core.query_rows("SELECT key, value FROM app_meta WHERE key LIKE ?", {QString::fromLatin1(kPrefix) + QLatin1Char('%')});
  for (const foundation::Row row : rows)
    if (now - parse(row.text("value")).last > kForgetAfterSeconds)
      core.execute_sql("DELETE FROM app_meta WHERE key=?", {row.text("key")});
}

}  // namespace

int login_wait_seconds(int failures) {
  if (failures < kFreeLoginFailures) return 0;
  // Capping the doublings at 4 keeps the shift small however high the count goes. 8 failures give
  // 5 << 3 = 40; 9 give 5 << 4 = 80, cut to 60.
  const int doublings = std::min(failures - kFreeLoginFailures, 4);
  return std::min(5 << doublings, kLongestLoginWait);
}

QString LoginThrottle::meta_key(const QString& username) {
  const QByteArray key = hash_key();
  // Trimmed so that stray spaces around an identifier do not start a separate count.
  const QByteArray name = username.trimmed().toUtf8();
  unsigned char out[16];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(name.constData()),
                     static_cast<unsigned long long>(name.size()), reinterpret_cast<const unsigned char*>(key.constData()),
                     std::size_t(key.size()));
  return QString::fromLatin1(kPrefix) +
         QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out), sizeof out).toHex());
}

int LoginThrottle::seconds_left(const QString& username) {
  try {
    const QString key = meta_key(username);
    std::optional<Failures> failures = read_failures(key);
    if (!failures) return 0;
    const qint64 now = now_seconds();
    // A clock set back: the failure counts as now, and stays so once the clock moves on.
    if (failures->last > now) {
      // Written back so that the wait runs down from this moment. Otherwise each call would meet
      // the future time again and restart the wait.
      failures->last = now;
      foundation::write_meta(key, QStringLiteral("%1 %2").arg(failures->count).arg(failures->last));
    }
    return seconds_left_of(*failures, now);
  } catch (const foundation::CoreError& e) {
    foundation::log_warning(QStringLiteral("Compteur de connexions illisible"), e.text());
    return 0;
  }
}

int LoginThrottle::record_failure(const QString& username) {
  try {
    const QString key = meta_key(username);
    const qint64 now = now_seconds();
    Failures f = read_failures(key).value_or(Failures{});
    // A missing entry has last 0 and also passes here, harmlessly, as its count is already 0.
    // After more than a day without failures the count restarts at 1.
    if (now - f.last > kForgetAfterSeconds) f.count = 0;
    f.count += 1;
    f.last = now;
    foundation::write_meta(key, QStringLiteral("%1 %2").arg(f.count).arg(f.last));
    forget_idle_entries(now);
    return seconds_left_of(f, now);
  } catch (const foundation::CoreError& e) {
    foundation::log_warning(QStringLiteral("Compteur de connexions non enregistré"), e.text());
    return 0;
  }
}

void LoginThrottle::record_success(const QString& username) {
  try {
    foundation::CoreClient().execute_sql("DELETE FROM app_meta WHERE key=?", {meta_key(username)});
  } catch (const foundation::CoreError& e) {
    foundation::log_warning(QStringLiteral("Compteur de connexions non remis à zéro"), e.text());
  }
}

}  // namespace korindala::ui
