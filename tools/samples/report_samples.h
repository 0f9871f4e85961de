#pragma once

#include <QDir>

namespace korindala::samples {

// The reports of a small fokontany written into `folder` under the names the screen proposes:
// the official population report, the population and household lists, the three CSV files.
// The data lives in a temporary data folder for the run. False when a file could not be written.
bool write_report_samples(const QDir& folder);

}  // namespace korindala::samples
