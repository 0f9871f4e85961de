#include "foundation/csv_format.h"

#include "foundation/formatting.h"

namespace korindala::foundation {
namespace {

// A plain decimal number: an optional sign, digits, and optionally a full stop and more digits.
bool is_number_text(const QString& value) {
  qsizetype i = 0;
  const qsizetype n = value.size();
  if (i < n && (value[i] == QLatin1Char('-') || value[i] == QLatin1Char('+'))) ++i;
  const auto digits = [&] {
    const qsizetype start = i;
    while (i < n && value[i] >= QLatin1Char('0') && value[i] <= QLatin1Char('9')) ++i;
    return i > start;
  };
  if (!digits()) return false;
  if (i < n && value[i] == QLatin1Char('.')) {
    ++i;
    if (!digits()) return false;
  }
  return i == n;
}

// The signs a spreadsheet reads as the start of a formula, their full-width forms, and the
// tab and line ends after which it still does.
bool starts_formula(const QString& value) {
  if (value.isEmpty()) return false;
  switch (value.front().unicode()) {
    case u'=': case u'+': case u'-': case u'@':
    case u'\t': case u'\r': case u'\n':
    case 0xFF1D: case 0xFF0B: case 0xFF0D: case 0xFF20:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString guard_formula(const QString& value, CsvKind kind) {
  if (!starts_formula(value)) return value;
  // A negative number stays a number. A stored ISO date never starts with one of these signs,
  // so a date cell that does is something else typed there and is guarded like any text.
  if (kind == CsvKind::Number && is_number_text(value)) return value;
  return QLatin1Char('\'') + value;
}

CsvWriter::CsvWriter(const QStringList& header, qsizetype expected_rows) {
  text_.reserve((expected_rows + 1) * header.size() * 16);
  text_ += QChar(0xFEFF);
  line(header);
}

void CsvWriter::add(const QStringList& cells) {
  text_ += QLatin1String("\r\n");
  line(cells);
}

void CsvWriter::line(const QStringList& cells) {
  for (qsizetype c = 0; c < cells.size(); ++c) {
    if (c) text_ += QLatin1Char(';');
    text_ += csv_field(cells[c]);
  }
}

}  // namespace korindala::foundation
