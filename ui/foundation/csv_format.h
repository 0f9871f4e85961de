#pragma once

// The program's CSV files, written one way: the byte-order mark, the header line, one line per
// row, lines separated by CR LF (none after the last), every cell quoted by csv_field and
// separated by ";", UTF-8; texts guarded against spreadsheet formulas.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korindala::foundation {

// What a cell holds, which decides whether it is guarded against spreadsheet formulas.
enum class CsvKind {
  Text,    // typed by a clerk: guarded
  Number,  // a count, quantity or amount: written unchanged when it is a number
  Date,    // a stored ISO date: written unchanged when it is one
};

// A spreadsheet program reads a cell starting with "=", "+", "-" or "@" as a formula: such a
// text gets a leading apostrophe. Numbers and ISO dates of their own kind are left as they are.
QString guard_formula(const QString& value, CsvKind kind);

class CsvWriter {
 public:
  explicit CsvWriter(const QStringList& header, qsizetype expected_rows = 0);
  // One line; each cell as it is written (guard it first when it is a text).
  void add(const QStringList& cells);
  QByteArray bytes() const { return text_.toUtf8(); }

 private:
  void line(const QStringList& cells);
  QString text_;
};

}  // namespace korindala::foundation
