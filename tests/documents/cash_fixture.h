#pragma once

#include <QDateTime>
#include <memory>

#include "documents/builtin_templates.h"
#include "documents/cash_store.h"
#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "support/sample_cash.h"
#include "support/sample_data.h"
#include "support/temp_data_dir.h"

namespace korindala::testing {

// A fresh database seeded with the built-in templates and their cards; "now" is fixed in 2026.
class CashTest : public TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    data_ = std::make_unique<SampleData>(documents::builtin_templates());
    fix_now("2026-03-12T09:30:00Z");
  }
  void TearDown() override {
    foundation::set_fixed_date_time(std::nullopt);
    data_.reset();
    TempDataDir::TearDown();
  }
  void fix_now(const QString& iso_utc) {
    foundation::set_fixed_date_time(QDateTime::fromString(iso_utc, Qt::ISODate));
  }

  foundation::Row one(const QString& sql, const foundation::Params& params = {}) const {
    return db_.query_rows(sql, params).first();
  }
  qint64 total(const QString& sql, const foundation::Params& params = {}) const {
    return db_.query_total(sql, params);
  }
  qint64 entry_count() const { return total("SELECT COUNT(*) AS total FROM cash_entries"); }
  foundation::Row card(const QString& code) const {
    return one("SELECT * FROM service_catalog WHERE code=?", {code});
  }
  foundation::Row last_audit() const { return one("SELECT * FROM audit_logs ORDER BY id DESC LIMIT 1"); }

  // The card row as the store loaded it.
  foundation::Row loaded_card(const documents::CashStore& store, const QString& code) const {
    for (const foundation::Row r : store.cards())
      if (r.text("code") == code) return r;
    return {};
  }

  std::unique_ptr<SampleData> data_;
  foundation::CoreClient db_;
};

}  // namespace korindala::testing
