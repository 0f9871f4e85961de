#pragma once

namespace korindala::testing {

// The register's activity on the large fokontany (after add_large_census), each written in its
// own batches with dates counted back from today, so that today's and this month's figures are
// never empty: movements of its residents, some of them dated in the coming days…
void add_large_movements(int count = 20'000);
// …papers issued to its residents (about 25 a day, one in 40 cancelled), under a few templates
// of their own…
void add_large_documents(int count = 20'000);
// …and the cash book: receipts, particular receipts and expenses (about 60 a day).
void add_large_cash_entries(int count = 50'000);

}  // namespace korindala::testing
