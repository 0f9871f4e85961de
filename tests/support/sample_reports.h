#pragma once

#include "support/sample_census.h"
#include "support/sample_data.h"

namespace korindala::testing {

// What the report samples add to the small census: two aid programmes and their history, and
// texts a spreadsheet would take for formulas, quotes and semicolons.
struct ReportExtras {
  qint64 food_program = 0;
  qint64 cash_program = 0;
  qint64 formula_resident = 0;  // a profession typed as "=…"
};
ReportExtras add_report_extras(SampleData& data, const SmallCensus& census);

// `count` aid attributions spread over the residents and households of the large fokontany
// (ids 1…residents and 1…households), in batches.
void add_large_aid_history(int count, const LargeCensusSize& size = {});

}  // namespace korindala::testing
