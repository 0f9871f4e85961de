#pragma once

#include <QString>

#include "support/database_test.h"

namespace korindala::testing {

// A fresh, seeded database per test, a clerk to act, and a way to make the next write fail.
class ActivitiesTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // No password: hashing one costs a second, and these tests never log in.
    clerk_ = data_->insert("users", {{"username", "clerk"}, {"full_name", "Clerk"}, {"password_hash", "-"},
                                     {"role", "SECRETAIRE"}, {"active", 1}});
  }

  qint64 count(const QString& table) const {
    return db_.query_total(QStringLiteral("SELECT COUNT(*) AS total FROM %1").arg(table));
  }
  qint64 audits() const { return count(QStringLiteral("audit_logs")); }
  // Every INSERT and UPDATE on `table` fails from now on, as a full disk would.
  void break_writes(const QString& table) {
    for (const char* op : {"INSERT", "UPDATE"})
      db_.execute_sql(QStringLiteral("CREATE TRIGGER fail_%1_%2 BEFORE %2 ON %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                          .arg(table, QLatin1String(op)));
  }

  qint64 clerk_ = 0;
};

}  // namespace korindala::testing
