// Accounts: the form's rules (trimmed names, password length at creation and on edit, unique
// identifier, the last active administrator), Argon2id hashes, the audit rows, the journal.
#include <gtest/gtest.h>

#include "admin/users_store.h"
#include "admin_fixture.h"
#include "foundation/passwords.h"
#include "foundation/shell/login.h"

namespace korindala::testing {
namespace {

using admin::UsersStore;
namespace msg = admin::user_messages;

// Works on the store directly, without a screen. Saves go through store_, while the checks read
// the rows with separate queries and so do not rely on the lists the store has loaded.
class UsersStoreTest : public AdminTest {
 protected:
  // Starts from the defaults for a new account and sets four fields, so the active flag and the
  // forced password change keep their default values.
  admin::FormValues form(const QString& full_name, const QString& username, const QString& password,
                         const QString& role = QStringLiteral("AGENT")) {
    admin::FormValues v = UsersStore::defaults();
    v[QStringLiteral("full_name")] = full_name;
    v[QStringLiteral("username")] = username;
    v[QStringLiteral("password")] = password;
    v[QStringLiteral("role")] = role;
    return v;
  }
  // Reloads first, because index_of() searches the loaded list and tests add or change accounts
  // behind the store's back. The id must belong to an existing account.
  admin::FormValues edit_form(qint64 id) {
    store_.load();
    return UsersStore::form_values(store_.account(store_.index_of(id)));
  }
  foundation::Row account(qint64 id) const { return one("SELECT * FROM users WHERE id=?", {id}); }
  qint64 count_users() const { return db_.query_total("SELECT COUNT(*) AS total FROM users"); }

  UsersStore store_;
};

// Passing 0 as the id asks for a creation, and the new id comes back in the result. The spaces
// around both names must be gone from the stored row and from the journal.
TEST_F(UsersStoreTest, CreationTrimsHashesWithArgon2idAndJournals) {
  const admin::SaveResult r = store_.save(form(QStringLiteral("  Rasoa Hanta "), QStringLiteral(" secretaire  "),
                                               QStringLiteral("bureau-26"), QStringLiteral("SECRETAIRE")),
                                          0, admin());
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  const foundation::Row row = account(r.id);
  EXPECT_EQ(row.text("username"), QStringLiteral("secretaire"));
  EXPECT_EQ(row.text("full_name"), QStringLiteral("Rasoa Hanta"));
  EXPECT_EQ(row.text("role"), QStringLiteral("SECRETAIRE"));
  // Form values are texts, so "1" has to be converted before it is stored. Checking the type as
  // well as the value catches a text that merely reads as 1.
  EXPECT_EQ(row.type("active"), core::ValueType::Integer);
  EXPECT_EQ(row.integer("active"), 1);
  EXPECT_EQ(row.integer("must_change_password"), 1);
  // The prefix names the algorithm inside the stored hash, so a change of algorithm would show
  // here.
  EXPECT_TRUE(row.text("password_hash").startsWith(QStringLiteral("$argon2id$")));
  EXPECT_FALSE(row.blank("created_at"));
  const foundation::Row audit = last_audit();
  EXPECT_EQ(audit.text("action"), QStringLiteral("CREATION"));
  EXPECT_EQ(audit.text("entity"), QStringLiteral("UTILISATEUR"));
  // A creation leaves the reference empty and identifies the account by its username in the
  // details; an edit, tested further down, records the id.
  EXPECT_EQ(audit.text("entity_id"), QString());
  EXPECT_EQ(audit.text("details"), QStringLiteral("secretaire"));
  EXPECT_EQ(audit.integer("user_id"), 1);
  // The login trims what is typed: the account can log in.
  EXPECT_TRUE(ui::attempt_login(QStringLiteral("secretaire "), QStringLiteral("bureau-26")).user.has_value());
}

TEST_F(UsersStoreTest, CreationRefusalsWriteNothing) {
  // Each row breaks one rule while the other fields are valid, so the error can have only one
  // cause. The username of three spaces must be trimmed before the test for emptiness, or it would
  // pass as filled in.
  struct Case {
    QString full_name, username, password, error;
  } cases[] = {
      {"", "agent1", "secret1", msg::kRequired},
      {"Rakoto", "   ", "secret1", msg::kRequired},
      {"Rakoto", "agent1", "", msg::kPasswordTooShort},
      {"Rakoto", "agent1", "12345", msg::kPasswordTooShort},
      {"Rakoto", "admin", "secret1", msg::kDuplicate},
      {"Rakoto", " admin ", "secret1", msg::kDuplicate},  // trimmed before the check
  };
  // Both counts are taken once before the loop and compared once after it, so a single row left by
  // one of the cases is enough to fail the test.
  const qint64 users = count_users();
  const qint64 audits = db_.query_total("SELECT COUNT(*) AS total FROM audit_logs");
  for (const Case& c : cases) {
    SCOPED_TRACE((c.full_name + " / «" + c.username + "» / «" + c.password + "»").toStdString());
    EXPECT_EQ(store_.save(form(c.full_name, c.username, c.password), 0, admin()).error, c.error);
  }
  EXPECT_EQ(count_users(), users);
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM audit_logs"), audits);
}

TEST_F(UsersStoreTest, EditKeepsOrReplacesThePassword) {
  const qint64 id = data_->user(QStringLiteral("agent"), QStringLiteral("ancien-1"));
  // The digest is compared as text. An unchanged value means that the password was not hashed
  // again, as hashing the same password anew would give a different salt.
  const QString before = account(id).text("password_hash");

  // Empty field: the digest stays and the forced change is as the form says.
  admin::FormValues v = edit_form(id);
  EXPECT_EQ(v.value(QStringLiteral("password")), QString());
  EXPECT_EQ(v.value(QStringLiteral("active")), QStringLiteral("1"));
  v[QStringLiteral("must_change_password")] = QStringLiteral("1");
  v[QStringLiteral("full_name")] = QStringLiteral("Agent Rabe ");
  ASSERT_TRUE(store_.save(v, id, admin()).ok());
  EXPECT_EQ(account(id).text("password_hash"), before);
  EXPECT_EQ(account(id).integer("must_change_password"), 1);
  EXPECT_EQ(account(id).text("full_name"), QStringLiteral("Agent Rabe"));
  EXPECT_EQ(last_audit().text("action"), QStringLiteral("MODIFICATION"));
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(id));
  EXPECT_EQ(last_audit().text("details"), QStringLiteral("agent"));

  // A short new password is refused on edit too, and nothing changes.
  v = edit_form(id);
  // The role is changed in the same form to show that a refused password holds back the valid part
  // too: the role stays AGENT.
  v[QStringLiteral("password")] = QStringLiteral("x");
  v[QStringLiteral("role")] = QStringLiteral("LECTURE");
  EXPECT_EQ(store_.save(v, id, admin()).error, msg::kPasswordTooShort);
  EXPECT_EQ(account(id).text("role"), QStringLiteral("AGENT"));

  // A new password is stored and clears the forced change, whatever the form said.
  v[QStringLiteral("password")] = QStringLiteral("nouveau-2");
  // v still asks for a forced change, read back as 1 after the first save. The stored 0 can
  // therefore come only from the new password. The role refused a moment ago is now accepted along
  // with it.
  ASSERT_TRUE(store_.save(v, id, admin()).ok());
  EXPECT_NE(account(id).text("password_hash"), before);
  // A different digest alone would not prove much; verifying it shows that it belongs to the
  // password that was typed.
  EXPECT_TRUE(foundation::verify_password(QStringLiteral("nouveau-2"), account(id).text("password_hash")));
  EXPECT_EQ(account(id).integer("must_change_password"), 0);
  EXPECT_EQ(account(id).text("role"), QStringLiteral("LECTURE"));
}

TEST_F(UsersStoreTest, IdentifierOfAnotherAccountChangesNothing) {
  const qint64 id = data_->user(QStringLiteral("agent"), QStringLiteral("secret1"));
  admin::FormValues v = edit_form(id);
  v[QStringLiteral("username")] = QStringLiteral("admin");
  // Long enough to pass the length rule, so the taken username is the only reason left for a
  // refusal.
  v[QStringLiteral("password")] = QStringLiteral("changé-3");
  const QString hash = account(id).text("password_hash");
  EXPECT_EQ(store_.save(v, id, admin()).error, msg::kDuplicate);
  EXPECT_EQ(account(id).text("username"), QStringLiteral("agent"));
  EXPECT_EQ(account(id).text("password_hash"), hash);  // the password update went with it
}

// A save is refused when it would leave no account that is both active and an administrator. The
// other account counts only if it is active: demoting account 1 is refused beside an inactive
// second administrator and allowed beside an active one. Saving without a change must pass even
// when the account is alone.
TEST_F(UsersStoreTest, TheLastActiveAdministratorStaysAnActiveAdministrator) {
  struct Case {
    const char* name;
    QString role, active;
    bool second_admin, second_active;
    bool refused;
  } cases[] = {
      {"demote alone", "SECRETAIRE", "1", false, false, true},
      {"deactivate alone", "ADMIN", "0", false, false, true},
      {"demote, the other admin inactive", "LECTURE", "1", true, false, true},
      {"demote among two", "AGENT", "1", true, true, false},
      {"deactivate among two", "ADMIN", "0", true, true, false},
      {"keep as is", "ADMIN", "1", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same state. Account 1 has to be restored because an earlier
    // accepted case may have demoted or deactivated it, and direct SQL does this without going
    // through the rule under test.
    db_.execute_sql("UPDATE users SET role='ADMIN', active=1 WHERE id=1");
    db_.execute_sql("DELETE FROM users WHERE id<>1");
    if (c.second_admin)
      data_->user(QStringLiteral("chef"), QStringLiteral("secret1"), QStringLiteral("ADMIN"), QString(), c.second_active);
    // Taken after the accounts are in place, since edit_form() reloads the store before it reads
    // account 1.
    admin::FormValues v = edit_form(1);
    v[QStringLiteral("role")] = c.role;
    v[QStringLiteral("active")] = c.active;
    const admin::SaveResult r = store_.save(v, 1, admin());
    EXPECT_EQ(r.error, c.refused ? msg::kLastAdministrator : QString());
    // After a refusal the stored role must still be ADMIN; after an accepted save it is the one
    // the form asked for.
    EXPECT_EQ(account(1).text("role"), c.refused ? QStringLiteral("ADMIN") : c.role);
  }
}

// The form itself is valid and the user id is 1, the administrator's own, so the role passed with
// the user is what decides. The store checks it itself and does not count on the screen having
// refused first.
TEST_F(UsersStoreTest, OnlyAnAdministratorSaves) {
  for (const char* role : {"SECRETAIRE", "AGENT", "LECTURE"}) {
    EXPECT_EQ(store_.save(form(QStringLiteral("X"), QStringLiteral("x"), QStringLiteral("secret1")), 0,
                          user_with_role(QString::fromLatin1(role), 1))
                  .error,
              msg::kAdministratorsOnly);
  }
}

TEST_F(UsersStoreTest, JournalIsTheThreeHundredNewestByIdWithTheUsersCurrentName) {
  const qint64 agent = data_->user(QStringLiteral("agent"), QStringLiteral("secret1"), QStringLiteral("AGENT"),
                                   QStringLiteral("Agent Rabe"));
  foundation::WriteBatch batch;
  // Inserts ten rows more than the journal holds. Odd values of i belong to the agent and even
  // ones to nobody. The month is 1 + (i * 7) % 9, so i = 309, the newest row, is dated April while
  // older rows reach September; sorting by date would put another row first.
  for (int i = 0; i < 310; ++i) {
    // Dates out of order: only the id decides.
    batch.add("INSERT INTO audit_logs(user_id, action, entity, entity_id, details, created_at) "
              "VALUES(?, 'CREATION', 'MENAGE', ?, '', ?)",
              {i % 2 ? foundation::Param(agent) : foundation::Param(nullptr), i,
               QStringLiteral("2026-0%1-10 08:00:00").arg(1 + (i * 7) % 9)});
  }
  batch.commit();
  // Renamed after the rows are written and before the load: the journal must show the name the
  // account has now.
  db_.execute_sql("UPDATE users SET full_name='Agent Rabe Jean' WHERE id=?", {agent});
  store_.load();
  ASSERT_EQ(store_.journal().size(), std::size_t(UsersStore::kJournalSize));
  // Read from the table and not assumed, so rows written before the batch do not disturb the
  // check.
  const qint64 newest = db_.query_total("SELECT MAX(id) AS total FROM audit_logs");
  EXPECT_EQ(store_.journal()[0].integer("id"), newest);
  // The batch gives consecutive ids, so index 299, the last of 300 entries, lies exactly 299 below
  // the newest.
  EXPECT_EQ(store_.journal()[299].integer("id"), newest - 299);
  EXPECT_EQ(store_.journal()[0].text("user_name"), QStringLiteral("Agent Rabe Jean"));  // i = 309, odd
  // Here i = 308, which has no user. The entry must stay in the journal with an empty name instead
  // of being dropped when names are looked up.
  EXPECT_EQ(store_.journal()[1].text("user_name"), QString());
  // Accounts by full name.
  EXPECT_EQ(store_.account(0).text("username"), QStringLiteral("admin"));
  // "Administrateur" comes before "Agent Rabe Jean" because d sorts before g.
  EXPECT_EQ(store_.account(1).text("username"), QStringLiteral("agent"));
}

}  // namespace
}  // namespace korindala::testing
