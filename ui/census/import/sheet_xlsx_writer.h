#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace korindala::census {

struct XlsxColumn {
  enum class Kind { General, Text, Date };
  QString header;
  double width = 16;  // in characters
  // Text: the column keeps what is typed as text (a CIN keeps its leading zeros); Date: shown
  // DD/MM/YYYY, a YYYY-MM-DD value written as the date serial number.
  Kind kind = Kind::General;
};

struct XlsxSheetData {
  QString name;
  std::vector<XlsxColumn> columns;
  std::vector<QStringList> rows;  // below the header row
};

// A workbook (.xlsx) of these sheets: a bold, frozen header row, then the rows, numbers as
// numbers in General columns and every other value as inline text. Throws CoreError.
QByteArray write_xlsx(const std::vector<XlsxSheetData>& sheets);

}  // namespace korindala::census
