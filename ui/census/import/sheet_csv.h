#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "census/import/sheet.h"

namespace korindala::census {

// The text of a CSV file: UTF-16 or UTF-8 after their byte-order mark, else UTF-8 when the
// bytes are valid UTF-8, else Windows-1252 (what a spreadsheet program saves on a French
// Windows).
QString decode_csv_text(const QByteArray& bytes);

// The separator the file uses: ";", "," or a tab, the one that splits its first lines into
// the same number of fields (outside quotes), ";" first when several do; "sep=X" on the first
// line decides.
QChar detect_csv_separator(const QString& text);

// The file as one sheet named `name`: fields separated by the detected separator, quoted
// fields holding separators, doubled quotes and line breaks, lines ended by CR LF, LF or CR.
// Line numbers are records, as a spreadsheet program numbers its rows. Throws CoreError
// (French) for a quote left open or past the caps; nothing when `progress` stops it.
std::optional<Sheet> read_csv_sheet(const QByteArray& bytes, const QString& name, const ImportProgress& progress = {});

}  // namespace korindala::census
