/*
 * Collects cells into rows and enforces the size caps while a file is being read, so an oversized
 * table is refused before it is held whole. Call start_row before set, then finish once: it closes
 * the last row and moves the sheet out.
 */
#include "census/import/sheet.h"

#include <QLocale>
#include <algorithm>

#include "foundation/core_client.h"

namespace korindala::census {
namespace {

QString french_count(qint64 n) { return QLocale(QLocale::French).toString(n); }

}  // namespace

SheetBuilder::SheetBuilder(QString name) { sheet_.name = std::move(name); }

void SheetBuilder::start_row(int line) {
  end_row();
  row_.line = line;
  open_ = true;
}

void SheetBuilder::set(int column, QString text) {
  if (column < 0 || QStringView(text).trimmed().isEmpty()) return;
  if (column >= kMaxSheetColumns)
    throw foundation::CoreError(
        QStringLiteral("La ligne %1 a des valeurs au-delà de la colonne %2 : le tableau est trop large pour un import.")
            .arg(row_.line)
            .arg(kMaxSheetColumns));
  // Counts each accepted value, even one that replaces another in the same cell.
  if (++cells_ > kMaxSheetCells)
    throw foundation::CoreError(
        QStringLiteral("Le tableau compte plus de %1 cellules remplies : il est trop grand pour un import.").arg(french_count(kMaxSheetCells)));
  if (text.size() > kMaxCellChars) text.truncate(kMaxCellChars);
  while (row_.cells.size() < column) row_.cells.append(QString());
  // The row is padded with empty cells up to `column`, so cells may come in any order; a second
  // value for a column replaces the first.
  if (row_.cells.size() == column)
    row_.cells.append(std::move(text));
  else
    row_.cells[column] = std::move(text);
}

void SheetBuilder::end_row() {
  if (!open_) return;
  open_ = false;
  // Blank values are never stored, so a row without cells is a blank row.
  if (row_.cells.isEmpty()) return;
  if (int(sheet_.rows.size()) >= kMaxSheetRows)
    throw foundation::CoreError(QStringLiteral("Le tableau compte plus de %1 lignes : importez-le en plusieurs fichiers.")
                                    .arg(french_count(kMaxSheetRows)));
  sheet_.columns = std::max(sheet_.columns, int(row_.cells.size()));
  sheet_.rows.push_back(std::move(row_));
  row_ = SheetRow();
}

Sheet SheetBuilder::finish() {
  end_row();
  return std::move(sheet_);
}

}  // namespace korindala::census
