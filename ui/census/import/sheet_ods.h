#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "census/import/sheet.h"

namespace korindala::census {

class ZipReader;

// An OpenDocument spreadsheet (.ods), read from its content part as the workbook reader reads
// an .xlsx: texts (paragraphs joined by line breaks), numbers, dates and times from their
// stored values, booleans, repeated and merged cells, a formula's last value.
class OdsWorkbook {
 public:
  // Reads the list of sheets. Throws CoreError (French) when the bytes are no such workbook.
  explicit OdsWorkbook(QByteArray bytes);
  explicit OdsWorkbook(std::unique_ptr<ZipReader> zip);
  ~OdsWorkbook();

  QStringList sheet_names() const { return names_; }
  // Throws CoreError for a damaged part or past the caps; nothing when `progress` stops it.
  std::optional<Sheet> read_sheet(int index, const ImportProgress& progress = {});

 private:
  std::unique_ptr<ZipReader> zip_;
  QStringList names_;
};

}  // namespace korindala::census
