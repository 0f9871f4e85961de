#pragma once

#include <QDateTime>
#include <memory>

#include "documents/builtin_templates.h"
#include "documents/cash_store.h"
#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "support/sample_cash.h"
#include "support/database_test.h"
#include "support/sample_data.h"

namespace korindala::testing {

// A fresh database seeded with the built-in templates and their cards; "now" is fixed in 2026.
class CashTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    data_ = std::make_unique<SampleData>(documents::builtin_templates());
    fix_now("2026-03-12T09:30:00Z");
  }

  qint64 total(const QString& sql, const foundation::Params& params = {}) const {
    return db_.query_total(sql, params);
  }
  qint64 entry_count() const { return total("SELECT COUNT(*) AS total FROM cash_entries"); }
  foundation::Row card(const QString& code) const {
    return one("SELECT * FROM service_catalog WHERE code=?", {code});
  }

  // The card row as the store loaded it.
  foundation::Row loaded_card(const documents::CashStore& store, const QString& code) const {
    for (const foundation::Row r : store.cards())
      if (r.text("code") == code) return r;
    return {};
  }
};

}  // namespace korindala::testing
