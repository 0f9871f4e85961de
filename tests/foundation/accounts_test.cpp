/*
 * Covers password hashing, credential lookup and the session user record. The hash tests feed
 * literals to verify_password, which takes the typed password first and the stored form second.
 * The credential tests work on a temporary data directory holding sample accounts; they add rows
 * through CoreClient and then look them up with check_credentials. That lookup answers with the
 * user and a flag saying whether the stored form was the legacy digest.
 */
#include <gtest/gtest.h>

#include "foundation/core_client.h"
#include "foundation/passwords.h"
#include "foundation/session_user.h"
#include "support/sample_data.h"
#include "support/temp_data_dir.h"

namespace korindala::foundation {
namespace {

TEST(PasswordHash, IsSaltedArgon2idAndVerifies) {
  const QString a = hash_password("secret 1");
  const QString b = hash_password("secret 1");
  EXPECT_TRUE(a.startsWith("$argon2id$"));
  EXPECT_NE(a, b);  // salted
  EXPECT_TRUE(verify_password("secret 1", a));
  EXPECT_FALSE(verify_password("secret 1 ", a));
  EXPECT_FALSE(verify_password("secret 1", "secret 1"));  // clear text never matches
  // Two empty strings are equal, yet must not match.
  EXPECT_FALSE(verify_password("", ""));
}

TEST(PasswordHash, LegacyDigestIsSha256Hex) {
  EXPECT_EQ(legacy_password_digest("abc"), "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212");
  // A legacy digest is recognised by its lower-case hex form alone; the same digits in upper case
  // are refused.
  EXPECT_TRUE(is_legacy_digest(legacy_password_digest("é")));
  EXPECT_FALSE(is_legacy_digest(legacy_password_digest("abc").toUpper()));
  EXPECT_TRUE(verify_password("abc", legacy_password_digest("abc")));
  EXPECT_FALSE(verify_password("abd", legacy_password_digest("abc")));
}

class CredentialsTest : public testing::TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    // Built here and not as a plain member, because members are constructed before SetUp runs, and
    // the base fixture has to be set up first.
    data = std::make_unique<testing::SampleData>();
  }
  std::unique_ptr<testing::SampleData> data;
};

TEST_F(CredentialsTest, FindsTheAccountByTrimmedNameAndExactPassword) {
  const auto found = check_credentials("  admin  ", testing::SampleData::admin_password());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->user.username, "admin");
  EXPECT_EQ(found->user.role, "ADMIN");
  EXPECT_FALSE(found->legacy_digest);

  // The name is trimmed but the password is not: a trailing space is part of it and makes it a
  // different one.
  EXPECT_FALSE(check_credentials("admin", testing::SampleData::admin_password() + " "));
  EXPECT_FALSE(check_credentials("Admin", testing::SampleData::admin_password()));  // case-sensitive
  EXPECT_FALSE(check_credentials("admin", "wrong"));
  EXPECT_FALSE(check_credentials("nobody", testing::SampleData::admin_password()));
}

TEST_F(CredentialsTest, LegacyDigestMatchesAndIsFlaggedInactiveAccountsAreFound) {
  CoreClient().execute_sql("INSERT INTO users(username, full_name, password_hash, role, active) VALUES(?,?,?,?,?)",
                           {"vola", "Vola R.", legacy_password_digest("ancien-mdp"), "SECRETAIRE", 0});
  // An account with active = 0 is still returned, so callers must read user.active themselves.
  const auto found = check_credentials("vola", "ancien-mdp");
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->legacy_digest);
  EXPECT_EQ(found->user.active, 0);  // the login decides
  EXPECT_EQ(found->user.full_name, "Vola R.");
}

TEST_F(CredentialsTest, EveryAttemptCostsOneArgon2idVerificationWhateverTheAccount) {
  CoreClient core;
  core.execute_sql("INSERT INTO users(username, full_name, password_hash) VALUES(?,?,?)",
                   {"ancien", "Ancien", legacy_password_digest("ancien-mdp")});
  core.execute_sql("INSERT INTO users(username, full_name, password_hash) VALUES(?,?,?)",
                   {"illisible", "Illisible", "pas-une-empreinte"});
  // Before the mend an old SHA-256 account answered without any Argon2id work, which told an
  // attacker which accounts still had a weak digest.
  const std::vector<std::pair<QString, QString>> attempts = {
      {"admin", testing::SampleData::admin_password()}, {"admin", "faux"},
      {"ancien", "ancien-mdp"}, {"ancien", "faux"}, {"illisible", "x"}, {"personne", "x"}};
  for (const auto& [user, password] : attempts) {
    // The counter keeps running across calls, so the cost of one attempt is the difference around
    // it. Exactly 1 is asked for: neither a skipped verification nor a second one passes.
    const std::uint64_t before = argon2_verifications();
    check_credentials(user, password);
    EXPECT_EQ(argon2_verifications() - before, 1u) << user.toStdString() << " / " << password.toStdString();
  }
}

TEST(SessionUserRecord, JsonRoundTripAndLocalUser) {
  SessionUser u{42, "hery", "Hery Rakoto", "LECTURE", 1, 0};
  EXPECT_EQ(session_user_from_json(session_user_to_json(u)), u);
  // Broken JSON and valid JSON that is not an object both give an empty result, not an exception.
  EXPECT_FALSE(session_user_from_json("{pas du json"));
  EXPECT_FALSE(session_user_from_json("[1,2]"));

  const SessionUser local = local_user();
  EXPECT_EQ(local.id, 1);
  EXPECT_EQ(local.username, "local");
  EXPECT_EQ(local.full_name, "Utilisateur local");
  EXPECT_TRUE(local.is_admin());
}

}  // namespace
}  // namespace korindala::foundation
