#pragma once

#include <QAbstractTableModel>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace korindala::foundation {
class Rows;
class RecordSpec;
struct FieldSpec;
}

namespace korindala::ui {

// What one cell shows. Plain text by default; a badge when `badge_tone` is set; a round
// avatar (picture, else letter) before the text when `avatar` or `avatar_image` is set.
struct TableCell {
  QString text;
  QString detail;  // small second line
  bool bold = false;
  bool muted = false;
  QString badge_tone;
  QString avatar;
  QPixmap avatar_image;
};

// A column: its label, a width in pixels and either the row's field `key` or a rendering of
// the row. Width 0: the column stretches (the name or label column) and takes what is left;
// otherwise the column is sized from a sample of its content, this width standing in while
// there are no rows. Secondary columns hide first on narrow windows. A column of a record's
// field (field_column, vocabulary_column) shows the field's value as details do, and as a
// badge of its vocabulary's tone when `badge`.
struct TableColumn {
  QString label;
  int width = 0;
  QString key;
  std::function<TableCell(int row)> render;
  bool secondary = false;
  const foundation::FieldSpec* field = nullptr;
  bool badge = false;
  // The column that names the row (a person, a subject, a label): it keeps its content and
  // takes the spare width. Unmarked: the first stretching column.
  bool names_row = false;
  // Amounts and counts: right-aligned, with figures of equal width.
  bool numeric = false;
};

// The same column, marked as the one that names the row, or as figures.
TableColumn naming(TableColumn column);
TableColumn figures(TableColumn column);

// A button inside each row; its word is the tooltip. It never triggers the row click.
struct RowAction {
  QString icon;
  QString tooltip;
  std::function<void(int row)> run;
  bool danger = false;
  std::function<bool(int row)> visible;  // unset: on every row
  bool success = false;  // green, for an action that completes something (closing a campaign)
};

// Cells and actions as screens write them in their column tables.
TableCell text_cell(const QString& text, bool bold = false, bool muted = false);
// `detail` as the small second line.
TableCell two_line_cell(const QString& text, const QString& detail, bool bold = false);
TableCell badge_cell(const QString& text, const QString& tone);
// A column showing field `column` of a record as details show it (dates DD/MM/YYYY, coded
// values by their label), labelled and marked secondary by the record's field table (`label`
// '' → the field's detail label, else its label).
TableColumn field_column(const foundation::RecordSpec& spec, const char* column, int width,
                         const QString& label = QString());
// The same label and mark, the cells drawn by `render` (a field shown with others).
TableColumn field_column(const foundation::RecordSpec& spec, const char* column, int width,
                         std::function<TableCell(int row)> render);
// A coded field as a badge: its vocabulary's label and tone (the other tone for a value
// outside it), labelled by the field table.
TableColumn vocabulary_column(const foundation::RecordSpec& spec, const char* column, int width);
RowAction row_action(const QString& icon, const QString& tooltip, std::function<void(int row)> run,
                     bool danger = false, std::function<bool(int row)> visible = {});

// The text of field `key` on source row `row`.
using RowText = std::function<QString(int row, const QString& key)>;

// Folded search text per row (foundation::folded), built once per load, for substring search
// over fixed fields that ignores case and accents (a query never matches across two fields).
class SearchIndex {
 public:
  void build(int rows, const std::function<QStringList(int row)>& fields);
  // The same, folded only when the first search needs it: opening a long register does not
  // wait for it. `fields` is kept until then, so it must hold (by value) what it reads.
  void build_when_searched(int rows, std::function<QStringList(int row)> fields);
  // `query` already folded (foundation::search_needle, or folded() to keep its spaces); empty
  // matches every row.
  bool matches(int row, const QString& query) const;
  int size() const { return rows_; }

 private:
  void fold() const;
  int rows_ = 0;
  mutable std::function<QStringList(int row)> pending_;
  mutable std::vector<QString> texts_;
};

// The rows shown by a DataTable: the source rows that pass the filter, in source order.
class TableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TableModel(QObject* parent = nullptr);

  void set_columns(std::vector<TableColumn> columns);
  const std::vector<TableColumn>& columns() const { return columns_; }
  void set_has_actions(bool has_actions);
  bool is_action_column(int column) const { return has_actions_ && column == int(columns_.size()); }

  void set_source(int row_count, RowText text);
  void set_filter(std::function<bool(int row)> keep);
  void refilter();
  int source_row_count() const { return source_rows_; }
  int source_row(int view_row) const { return visible_[std::size_t(view_row)]; }

  TableCell cell(int view_row, int column) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void rebuild_visible();
  std::vector<TableColumn> columns_;
  bool has_actions_ = false;
  int source_rows_ = 0;
  RowText text_;
  std::function<bool(int)> keep_;
  std::vector<int> visible_;
};

// Field access over query rows, resolving each key to its column once.
RowText row_text(const foundation::Rows& rows);

}  // namespace korindala::ui
