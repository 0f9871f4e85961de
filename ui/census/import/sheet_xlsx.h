#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "census/import/sheet.h"

namespace korindala::census {

class ZipReader;

// An Office Open XML workbook (.xlsx), read from its zip parts with QXmlStreamReader. Shared
// and inline strings, numbers, booleans, cell references with gaps, merged cells (their
// value fills the range), dates stored as serial numbers (the 1900 leap-year quirk and the
// 1904 system), told from other numbers by their cell style's number format (built-in date
// formats and custom ones with d, m or y); a time alone as HH:MM. A formula gives its last
// computed value.
class XlsxWorkbook {
 public:
  // Reads the list of sheets. Throws CoreError (French) when the bytes are no workbook.
  explicit XlsxWorkbook(QByteArray bytes);
  explicit XlsxWorkbook(std::unique_ptr<ZipReader> zip);
  ~XlsxWorkbook();

  QStringList sheet_names() const;
  // Throws CoreError for a damaged part or past the caps; nothing when `progress` stops it.
  std::optional<Sheet> read_sheet(int index, const ImportProgress& progress = {});

  // A serial number as the date it stands for (YYYY-MM-DD), in the 1900 system with its
  // fictitious 29 February 1900 (serial 60, given as "29/02/1900" for the date rules to refuse)
  // or the 1904 system. Nothing when the number is no date (negative, past year 9999).
  static std::optional<QString> serial_date(double serial, bool system_1904 = false);
  // Whether a number format shows a date: built-in formats 14–17, 22, 27–36 and 50–58;
  // custom ones with d, m or y outside quotes and brackets (not a time alone: h, m, s).
  static bool is_date_format(int id, const QString& code);
  // A time alone (built-in 18–21 and 45–47, custom ones with h or s and no day or year): such
  // a cell shows HH:MM.
  static bool is_time_format(int id, const QString& code);

 private:
  void read_styles(const QString& part);
  void read_shared_strings(const QString& part);

  std::unique_ptr<ZipReader> zip_;
  struct SheetEntry {
    QString name;
    QString part;
  };
  std::vector<SheetEntry> sheets_;
  QString shared_strings_part_, styles_part_;
  bool system_1904_ = false;
  bool loaded_ = false;
  std::vector<QString> shared_;
  std::vector<char> date_style_;  // per cell style (the `s` of a cell): 1 a date, 2 a time, 0 else
};

}  // namespace korindala::census
