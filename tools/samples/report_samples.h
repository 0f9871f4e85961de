#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace korindala::samples {

// Writes one file under `name`; false when it could not.
using SampleWriter = std::function<bool(const QString& name, const QByteArray& bytes)>;

// The reports of a small fokontany, each under the name the screen proposes: the official
// population report, the population and household lists, the three CSV files. The data lives
// in a temporary data folder for the run. False when a file could not be written.
bool write_report_samples(const SampleWriter& write);

}  // namespace korindala::samples
