#pragma once

#include <QMap>
#include <QString>
#include <array>
#include <cstddef>

#include "foundation/core_client.h"

namespace korindala::census {

// A form's values: column → text, built from the defaults overlaid by the row.
using FormValues = QMap<QString, QString>;

// What a save gives back: an error text (validation or the core's), or the record it wrote.
struct SaveResult {
  QString error;
  QString code;    // the new record's code (creation only)
  qint64 id = 0;   // the record's id
  bool ok() const { return error.isEmpty(); }
};

// `defaults` overlaid by every column the row has (a stored '' or NULL replaces the default).
FormValues overlay(FormValues defaults, const foundation::Row& row);

// The parameters of a whole-form statement: each fixed column's value, '' when missing.
template <std::size_t N>
foundation::Params column_params(const std::array<const char*, N>& columns, const FormValues& values) {
  foundation::Params params;
  params.reserve(N + 1);
  for (const char* column : columns) params.emplace_back(values.value(QLatin1String(column), QStringLiteral("")));
  return params;
}

// "a, b, c" and "a=?, b=?, c=?" over a fixed list of columns (never from input).
template <std::size_t N>
QString column_list(const std::array<const char*, N>& columns, const char* suffix = "") {
  QString out;
  for (std::size_t i = 0; i < N; ++i) {
    if (i) out += QStringLiteral(", ");
    out += QLatin1String(columns[i]) + QLatin1String(suffix);
  }
  return out;
}

}  // namespace korindala::census
