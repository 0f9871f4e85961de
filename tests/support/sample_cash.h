#pragma once

#include <QString>

#include "support/sample_data.h"

namespace korindala::testing {

// The ids of the small cash book.
struct SmallCashBook {
  qint64 sale = 0;            // quick sale, cash, two certificates and a photocopy
  qint64 mobile_sale = 0;     // quick sale paid by Mobile Money
  qint64 special = 0;         // special receipt "Don"
  qint64 expense = 0;         // expense "Fournitures"
  qint64 hidden_card = 0;     // active service not shown on the quick-sale tab
  qint64 inactive_card = 0;   // inactive service
};

// A few entries of every type in 2026 (receipt numbers REC/2026/0000n following their ids),
// one hidden and one inactive service card. Needs the seeded cards.
SmallCashBook add_small_cash_book(SampleData& data);

struct LargeCashBookSize {
  int entries = 50'000;  // about 70 % quick sales, 15 % special receipts, 15 % expenses
  int cards = 60;        // every card, the seeded ones included
};

// Fills the current (seeded) database with a large cash book, in batches.
void add_large_cash_book(const LargeCashBookSize& size = {});

}  // namespace korindala::testing
