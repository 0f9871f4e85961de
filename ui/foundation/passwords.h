#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "foundation/session_user.h"

namespace korindala::foundation {

// An Argon2id string (libsodium's crypto_pwhash_str, interactive limits) for `password_hash`.
// Throws CoreError when hashing is impossible (out of memory).
QString hash_password(const QString& password);

// True when `password` matches `stored`: an Argon2id string, or a 64-hex SHA-256 digest
// written by older versions. Anything else never matches. Every call does one Argon2id
// verification, also for an old digest or an unreadable hash, so the time of a login tells
// nothing about the account.
bool verify_password(const QString& password, const QString& stored);

// How many Argon2id verifications this process has run (tests, benchmarks).
std::uint64_t argon2_verifications();

// SHA-256 of the UTF-8 bytes as 64 lower-case hex digits: the form older versions stored.
QString legacy_password_digest(const QString& password);
bool is_legacy_digest(const QString& stored);

struct CredentialMatch {
  SessionUser user;
  // The stored hash is an old digest: the caller should store hash_password() in its place.
  bool legacy_digest = false;
};

// Reads the account by its trimmed user name (exact, case-sensitive) and verifies the password
// as typed. Unknown user and wrong password both give nothing. `active` is not looked at.
// Throws CoreError on a database failure.
std::optional<CredentialMatch> check_credentials(const QString& username, const QString& password);

}  // namespace korindala::foundation
