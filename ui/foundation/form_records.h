#pragma once

#include <QMap>
#include <QString>
#include <array>
#include <cstddef>

#include "foundation/core_client.h"

namespace korindala::foundation {

// A form's values: column → text, built from the defaults overlaid by the row.
using FormValues = QMap<QString, QString>;

// What a save gives back: an error text (validation or the core's), or the record it wrote.
struct SaveResult {
  QString error;
  QString code;   // the new record's code (creation only)
  qint64 id = 0;  // the record's id
  bool ok() const { return error.isEmpty(); }
};

// `defaults` overlaid by every column the row has (a stored '' or NULL replaces the default).
FormValues overlay(FormValues defaults, const Row& row);

// Whole-form statements are built from a screen's fixed column list, never from input.
template <std::size_t N>
using ColumnList = std::array<const char*, N>;

// The parameters of a whole-form statement: each fixed column's value, '' when missing.
template <std::size_t N>
Params column_params(const ColumnList<N>& columns, const FormValues& values) {
  Params params;
  params.reserve(N + 1);
  for (const char* column : columns) params.emplace_back(values.value(QLatin1String(column), QStringLiteral("")));
  return params;
}

// "a, b, c", or with a suffix "a=?, b=?, c=?".
template <std::size_t N>
QString column_list(const ColumnList<N>& columns, const char* suffix = "") {
  QString out;
  for (std::size_t i = 0; i < N; ++i) {
    if (i) out += QStringLiteral(", ");
    out += QLatin1String(columns[i]) + QLatin1String(suffix);
  }
  return out;
}

// "UPDATE {table} SET a=?, b=?, updated_at=datetime('now') WHERE id=?"
template <std::size_t N>
QString update_sql(const char* table, const ColumnList<N>& columns) {
  return QStringLiteral("UPDATE %1 SET %2, updated_at=datetime('now') WHERE id=?")
      .arg(QLatin1String(table), column_list(columns, "=?"));
}

// "INSERT INTO {table}(code, a, b, {tail columns}) VALUES(?, ?, ?, {tail values})": the code
// and one parameter per column, then the fixed values of the tail (stamps, flags).
template <std::size_t N>
QString insert_with_code_sql(const char* table, const ColumnList<N>& columns, const char* tail_columns,
                             const char* tail_values) {
  QString marks;
  for (std::size_t i = 0; i < N; ++i) marks += QStringLiteral(", ?");
  return QStringLiteral("INSERT INTO %1(code, %2, %3) VALUES(?%4, %5)")
      .arg(QLatin1String(table), column_list(columns), QLatin1String(tail_columns), marks,
           QLatin1String(tail_values));
}

}  // namespace korindala::foundation
