#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "foundation/shell/session.h"
#include "support/sample_data.h"
#include "support/temp_data_dir.h"
#include "support/widget_test.h"

namespace korindala::testing {

// A fresh data folder with a seeded database per test, the application (with its theme) for
// widgets, and the queries tests read the database with. Screen folders derive their fixture.
class DatabaseTest : public TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    widget_app();
    ui::SessionStore::instance().clear();  // what one test's run remembered is not the next one's
    data_ = std::make_unique<SampleData>();
  }
  void TearDown() override {
    ui::SessionStore::instance().clear();
    foundation::set_fixed_date_time(std::nullopt);
    data_.reset();
    TempDataDir::TearDown();
  }

  // Fixes "now" (UTC, ISO text) for the rest of the test.
  void fix_now(const QString& iso_utc) {
    foundation::set_fixed_date_time(QDateTime::fromString(iso_utc, Qt::ISODate));
  }
  foundation::Rows query(const QString& sql, const foundation::Params& params = {}) const {
    return db_.query_rows(sql, params);
  }
  foundation::Row one(const QString& sql, const foundation::Params& params = {}) const {
    return db_.query_rows(sql, params).first();
  }
  foundation::Row last_audit() const { return one("SELECT * FROM audit_logs ORDER BY id DESC LIMIT 1"); }

  std::unique_ptr<SampleData> data_;
  foundation::CoreClient db_;
};

}  // namespace korindala::testing
