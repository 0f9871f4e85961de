#pragma once

#include "report_samples.h"

namespace korindala::samples {

// A day of sales, an expense, a deletion and a counter-entry written through the cash book in a
// temporary data folder, closed through the till: its closing paper and the month's cash report,
// each under the name the screen proposes. False when a file could not be written.
bool write_till_samples(const SampleWriter& write);

}  // namespace korindala::samples
