/*
 * Hashes passwords with libsodium's Argon2id and checks them against stored Argon2id strings or
 * SHA-256 digests. verify_password chooses by the form of the stored text and runs one Argon2
 * verification either way. check_credentials feeds it the hash from the user's row, or the decoy
 * when there is no row, and reports an old digest so that the caller can replace it. Hashing and
 * verifying both initialise libsodium first.
 */
#include "foundation/passwords.h"

#include <sodium.h>

#include <QCryptographicHash>
#include <atomic>
#include <mutex>

#include "foundation/core_client.h"

namespace korindala::foundation {
namespace {

void ensure_sodium() {
  static std::once_flag once;
  // When the initialisation throws, call_once leaves the flag unset and the next call tries again.
  // sodium_init returns 1 if it already ran, so only a negative result is a failure.
  std::call_once(once, [] {
    if (sodium_init() < 0) throw CoreError(QStringLiteral("Initialisation de libsodium impossible"));
  });
}

bool is_lower_hex(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

}  // namespace

QString legacy_password_digest(const QString& password) {
  return QString::fromLatin1(
      QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Upper-case hex is refused, matching what toHex writes. The length check also guarantees the 64
// bytes that verify_password compares.
bool is_legacy_digest(const QString& stored) {
  if (stored.size() != 64) return false;
  for (QChar c : stored)
    if (!is_lower_hex(c)) return false;
  return true;
}

QString hash_password(const QString& password) {
  ensure_sodium();
  const QByteArray utf8 = password.toUtf8();
  // The string holds its own salt and cost settings and ends in a zero byte, so nothing else needs
  // storing; the same password gives a different string each time.
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw CoreError(QStringLiteral("Chiffrement du mot de passe impossible : mémoire insuffisante"));
  const QString result = QString::fromLatin1(out);
  sodium_memzero(out, sizeof out);
  return result;
}

namespace {

// Atomic, so that verifications on several threads are all counted.
std::atomic<std::uint64_t> g_argon2_verifications{0};

bool argon2_verify(const QString& stored, const QByteArray& utf8) {
  ++g_argon2_verifications;
  const QByteArray hash = stored.toLatin1();
  return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                  static_cast<unsigned long long>(utf8.size())) == 0;
}

// An Argon2id string of the same cost as real ones, verified when the account has none, so
// that every login attempt costs the same whatever the account.
const QString& decoy_hash() {
  // Made once, on first use, at the cost of one hashing.
  static const QString decoy = hash_password(QStringLiteral("korindala-decoy"));
  return decoy;
}

}  // namespace

std::uint64_t argon2_verifications() { return g_argon2_verifications.load(); }

bool verify_password(const QString& password, const QString& stored) {
  ensure_sodium();
  QByteArray utf8 = password.toUtf8();
  bool ok = false;
  if (stored.startsWith(QLatin1String("$argon2"))) {
    ok = argon2_verify(stored, utf8);
  } else {
    // The result is dropped on purpose: only the time spent matters, and a match with the decoy
    // must not set `ok`.
    argon2_verify(decoy_hash(), utf8);
    if (is_legacy_digest(stored)) {
      const QByteArray expected = stored.toLatin1();
      const QByteArray actual = legacy_password_digest(password).toLatin1();
      // sodium_memcmp takes the same time wherever the first difference lies.
      ok = sodium_memcmp(expected.constData(), actual.constData(), 64) == 0;
    }
  }
  // Wipes only this UTF-8 copy; the caller's QString keeps the password.
  sodium_memzero(utf8.data(), static_cast<size_t>(utf8.size()));
  return ok;
}

std::optional<CredentialMatch> check_credentials(const QString& username, const QString& password) {
  const Rows rows = CoreClient().query_rows(
      "SELECT id, username, full_name, role, active, must_change_password, password_hash "
      "FROM users WHERE username = ? LIMIT 1",
      {username.trimmed()});
  if (rows.empty()) {
    // The same work as a real check, so timing does not tell which names exist.
    verify_password(password, decoy_hash());
    return std::nullopt;
  }
  const Row row = rows.first();
  const QString stored = row.text("password_hash");
  if (!verify_password(password, stored)) return std::nullopt;
  return CredentialMatch{session_user_from_row(row), is_legacy_digest(stored)};
}

}  // namespace korindala::foundation
