#pragma once

// A sheet as read from a spreadsheet file: its rows of texts, before anything is mapped.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace korindala::census {

// How far a long step has gone: `done` of `total`; false asks it to stop. A
// foundation::TaskProgress is one as it is, so a worker's work passes its own.
using ImportProgress = std::function<bool(int done, int total)>;
inline bool go_on(const ImportProgress& progress, int done, int total) { return !progress || progress(done, total); }

// One row that holds at least one value; rows left blank are not kept.
struct SheetRow {
  int line = 0;       // the row's number as the spreadsheet shows it (1 for the first)
  QStringList cells;  // by column, empty cells kept in place; trailing empty cells dropped
};

// Every cell is the text it shows: numbers in plain figures ("12", "1.5"), dates whose cell
// says so as YYYY-MM-DD, booleans as VRAI / FAUX, a formula as its last computed value (never
// computed here), a text as typed (one starting with "=" included).
struct Sheet {
  QString name;
  std::vector<SheetRow> rows;
  int columns = 0;  // the widest row

  QString cell(int row, int column) const { return rows[std::size_t(row)].cells.value(column); }
};

// What one import reads at most: a register holds tens of thousands of people, so a file past
// these is a mistake (or a trap) and is refused with a message rather than filling the memory.
inline constexpr qint64 kMaxSpreadsheetFileBytes = 100LL * 1024 * 1024;
inline constexpr int kMaxSheetRows = 200'000;
inline constexpr int kMaxSheetColumns = 300;
inline constexpr qint64 kMaxSheetCells = 4'000'000;
inline constexpr int kMaxCellChars = 32'767;  // the most a spreadsheet cell holds

// Builds a sheet row by row and refuses (CoreError, French) what goes past the caps.
class SheetBuilder {
 public:
  explicit SheetBuilder(QString name);
  // Starts row `line`; the previous row ends.
  void start_row(int line);
  // A cell of the current row; `column` from 0. An empty text (or spaces only) is not kept.
  void set(int column, QString text);
  // The sheet, blank rows left out.
  Sheet finish();

 private:
  void end_row();

  Sheet sheet_;
  SheetRow row_;
  qint64 cells_ = 0;
  bool open_ = false;
};

}  // namespace korindala::census
