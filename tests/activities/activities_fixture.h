#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "foundation/session_user.h"
#include "support/sample_data.h"
#include "support/temp_data_dir.h"
#include "shell/shell_fixture.h"

namespace korindala::testing {

// A fresh, seeded database per test, a clerk to act, and a way to make the next write fail.
class ActivitiesTest : public TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    shell_app();  // one application for the whole executable, with the real theme
    data_ = std::make_unique<SampleData>();
    // No password: hashing one costs a second, and these tests never log in.
    clerk_ = data_->insert("users", {{"username", "clerk"}, {"full_name", "Clerk"}, {"password_hash", "-"},
                                     {"role", "SECRETAIRE"}, {"active", 1}});
  }
  void TearDown() override {
    foundation::set_fixed_date_time(std::nullopt);
    data_.reset();
    TempDataDir::TearDown();
  }
  void fix_now(const QString& iso) { foundation::set_fixed_date_time(QDateTime::fromString(iso, Qt::ISODate)); }

  foundation::Rows query(const QString& sql, const foundation::Params& params = {}) const {
    return db_.query_rows(sql, params);
  }
  foundation::Row one(const QString& sql, const foundation::Params& params = {}) const {
    return db_.query_rows(sql, params).first();
  }
  qint64 count(const QString& table) const {
    return db_.query_total(QStringLiteral("SELECT COUNT(*) AS total FROM %1").arg(table));
  }
  foundation::Row last_audit() const { return one("SELECT * FROM audit_logs ORDER BY id DESC LIMIT 1"); }
  qint64 audits() const { return count(QStringLiteral("audit_logs")); }
  // Every INSERT and UPDATE on `table` fails from now on, as a full disk would.
  void break_writes(const QString& table) {
    for (const char* op : {"INSERT", "UPDATE"})
      db_.execute_sql(QStringLiteral("CREATE TRIGGER fail_%1_%2 BEFORE %2 ON %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                          .arg(table, QLatin1String(op)));
  }

  std::unique_ptr<SampleData> data_;
  foundation::CoreClient db_;
  qint64 clerk_ = 0;
};

}  // namespace korindala::testing
