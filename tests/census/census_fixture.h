#pragma once

#include <QFile>
#include <QString>

#include "support/database_test.h"
#include "support/sample_census.h"

namespace korindala::testing {

// A fresh, seeded database per test; the small census when asked.
class CensusTest : public DatabaseTest {
 protected:
  SmallCensus small() { return add_small_census(*data_); }

  // A file of exactly `size` bytes that reads as a PNG (its header, then zeros).
  QString png_file(qint64 size) {
    const QString path = QString::fromStdString(scratch().string()) + QStringLiteral("/p%1.png").arg(size);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    f.write(bytes);
    return path;
  }
  // A second user, so audit rows show whose action they record.
  qint64 clerk() { return clerk_ = data_->user("clerk", "mot-de-passe", "AGENT"); }

  qint64 clerk_ = 0;
};

}  // namespace korindala::testing
