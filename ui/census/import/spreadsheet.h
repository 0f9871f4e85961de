#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "census/import/sheet.h"

namespace korindala::census {

class OdsWorkbook;
class XlsxWorkbook;

// A spreadsheet file chosen for an import: a workbook (.xlsx or .ods) or a CSV file, told
// apart by its content. Its sheets are read one at a time, on a worker if need be (no widgets).
class Spreadsheet {
 public:
  enum class Format { Csv, Xlsx, Ods };

  // Reads the file and its list of sheets. Throws CoreError (French): unreadable, too large,
  // an old .xls workbook, a damaged workbook.
  static Spreadsheet open(const QString& path);
  // The same from the file's bytes; `file_name` names it (and the CSV's one sheet).
  static Spreadsheet from_bytes(QByteArray bytes, const QString& file_name);

  Format format() const { return format_; }
  QString file_name() const { return file_name_; }
  // One name for a CSV file (the file's name without its extension).
  QStringList sheet_names() const;
  // Throws CoreError; nothing when `progress` stops it.
  std::optional<Sheet> read_sheet(int index, const ImportProgress& progress = {}) const;

 private:
  Format format_ = Format::Csv;
  QString file_name_;
  QByteArray csv_;
  std::shared_ptr<XlsxWorkbook> xlsx_;
  std::shared_ptr<OdsWorkbook> ods_;
};

}  // namespace korindala::census
