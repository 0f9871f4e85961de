/*
 * Supplies the till tests with a keeper known to the database and with helpers over one CashStore
 * and one TillStore. SetUp creates the keeper and loads the book; sell then goes through cart and
 * checkout, entry saves a form directly, and close hands a day to the till store. stored and
 * journal_rows read the tables by SQL, so they show what was written and not what cash_ has
 * loaded.
 */
#pragma once

#include "cash_fixture.h"
#include "documents/till_store.h"
#include "foundation/session_user.h"

namespace korindala::testing {

// The cash book of a few days in March 2026 ("today" is the 12th), written through the store,
// and the till-keeper who closes it.
class TillTest : public CashTest {
 protected:
  void SetUp() override {
    // The base comes first: data_, used next, is inherited from it.
    CashTest::SetUp();
    keeper_.id = data_->user(QStringLiteral("vola"), QStringLiteral("secret-vola"), QStringLiteral("SECRETAIRE"),
                             QStringLiteral("RAZAFY Vola"));
    keeper_.username = QStringLiteral("vola");
    keeper_.full_name = QStringLiteral("RAZAFY Vola");
    keeper_.role = QStringLiteral("SECRETAIRE");
    cash_.load();
  }

  // A quick sale of `quantity` × card `code` on `date`.
  documents::cash::Outcome sell(const QString& date, const QString& code = QStringLiteral("SERVICE_PHOTOCOPIE"),
                                int quantity = 1, const QString& method = documents::cash::kCash) {
    // One card is added per unit, so a quantity of 2 gives one entry with a doubled amount, not
    // two entries.
    for (int i = 0; i < quantity; ++i) cash_.cart().add(loaded_card(cash_, code));
    documents::CheckoutForm form = documents::CashStore::new_checkout_form();
    form.payer_name = QStringLiteral("RAKOTO Jean");
    form.encashment_date = date;
    form.payment_method = method;
    if (method == documents::cash::kMobileMoney) form.reference = QStringLiteral("MP-1");
    return cash_.checkout(form, keeper_.id);
  }
  documents::cash::Outcome entry(const QString& type, const QString& date, const QString& amount,
                                 const QString& label = QStringLiteral("Achat")) {
    foundation::FormValues v = documents::CashStore::new_entry_values(type);
    v["label"] = label;
    v["amount"] = amount;
    v["entry_date"] = date;
    // Id 0 asks for a new entry; an edit passes the entry's own id.
    return cash_.save_entry(v, 0, keeper_.id);
  }
  documents::ClosingOutcome close(const QString& day) { return till_.close_day(day, keeper_); }
  foundation::Row stored(qint64 id) const { return one("SELECT * FROM cash_entries WHERE id=?", {id}); }
  qint64 journal_rows() const { return total("SELECT COUNT(*) AS total FROM audit_logs"); }

  foundation::SessionUser keeper_;
  documents::CashStore cash_;
  documents::TillStore till_;
};

}  // namespace korindala::testing
