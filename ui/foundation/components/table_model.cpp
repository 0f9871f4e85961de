/*
 * Maps the rows and columns a table view asks for onto a row source given as functions, and builds
 * the columns, cells and actions that screens declare. Changing the source or the filter
 * recomputes the list of source rows that pass; a cell request is translated through that list,
 * then answered by the column's renderer, its record field or its raw text. Filters and renderers
 * receive source row numbers, while the view side counts visible rows. The search index stands
 * apart and keeps folded text that a filter can query.
 */
#include "foundation/components/table_model.h"

#include <QHash>
#include <memory>

#include "foundation/core_client.h"
#include "foundation/record_spec.h"
#include "foundation/search_text.h"

namespace korindala::ui {
namespace {
constexpr QChar kFieldSeparator(0x1f);
}

void SearchIndex::build(int rows, const std::function<QStringList(int row)>& fields) {
  // Drops a fold still waiting from build_when_searched; otherwise the next search would run it
  // and append its texts behind these.
  pending_ = nullptr;
  rows_ = qMax(0, rows);
  texts_.clear();
  texts_.reserve(std::size_t(rows_));
  for (int r = 0; r < rows_; ++r) texts_.push_back(foundation::folded(fields(r).join(kFieldSeparator)));
}

void SearchIndex::build_when_searched(int rows, std::function<QStringList(int row)> fields) {
  // The row count is set at once, so size() and the bounds check in matches() are right before any
  // text has been folded.
  rows_ = qMax(0, rows);
  texts_.clear();
  pending_ = std::move(fields);
}

void SearchIndex::fold() const {
  if (!pending_) return;
  const auto fields = std::move(pending_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly; the test
  // above then makes later calls return at once. The local copy releases what the function
  // captured when the fold ends.
  pending_ = nullptr;
  texts_.reserve(std::size_t(rows_));
  for (int r = 0; r < rows_; ++r) texts_.push_back(foundation::folded(fields(r).join(kFieldSeparator)));
}

bool SearchIndex::matches(int row, const QString& query) const {
  // Answered before fold(), so an unfiltered table never pays for the folding.
  if (query.isEmpty()) return true;
  if (row < 0 || row >= size()) return false;
  fold();
  return texts_[std::size_t(row)].contains(query);
}

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TableModel::set_columns(std::vector<TableColumn> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  endResetModel();
}

void TableModel::set_has_actions(bool has_actions) {
  if (has_actions == has_actions_) return;
  beginResetModel();
  has_actions_ = has_actions;
  endResetModel();
}

void TableModel::set_source(int row_count, RowText text) {
  beginResetModel();
  source_rows_ = qMax(0, row_count);
  text_ = std::move(text);
  // The current filter runs here against the new rows. If it reads a SearchIndex, rebuild that
  // index first: rows beyond the index's size match nothing but an empty query.
  rebuild_visible();
  endResetModel();
}

void TableModel::set_filter(std::function<bool(int row)> keep) {
  keep_ = std::move(keep);
  refilter();
}

void TableModel::refilter() {
  beginResetModel();
  rebuild_visible();
  endResetModel();
}

// Call it between beginResetModel() and endResetModel(), since row numbers shift. With four source
// rows and a filter keeping 0 and 2, visible_ becomes {0, 2} and view row 1 stands for source row
// 2. Without a filter each row stays.
void TableModel::rebuild_visible() {
  visible_.clear();
  visible_.reserve(std::size_t(source_rows_));
  for (int r = 0; r < source_rows_; ++r)
    if (!keep_ || keep_(r)) visible_.push_back(r);
}

TableCell TableModel::cell(int view_row, int column) const {
  // The action column's index equals columns_.size(), so it falls out here and gets an empty cell.
  if (view_row < 0 || view_row >= int(visible_.size()) || column < 0 || column >= int(columns_.size()))
    return {};
  const int row = visible_[std::size_t(view_row)];
  const TableColumn& c = columns_[std::size_t(column)];
  if (c.render) return c.render(row);
  TableCell cell;
  if (!text_ || c.key.isEmpty()) return cell;
  const QString value = text_(row, c.key);
  if (!c.field) {
    cell.text = value;
    return cell;
  }
  cell.text = foundation::shown_value(*c.field, value);
  // The tone is looked up by the stored value, not by the text just produced for display.
  if (c.badge && c.field->vocabulary) cell.badge_tone = c.field->vocabulary->tone(value);
  return cell;
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(visible_.size());
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size()) + (has_actions_ ? 1 : 0);
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole || is_action_column(index.column())) return {};
  return cell(index.row(), index.column()).text;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) {
    if (is_action_column(section)) return QStringLiteral("ACTIONS");
    if (section >= 0 && section < int(columns_.size())) return columns_[std::size_t(section)].label.toUpper();
  }
  if (role == Qt::TextAlignmentRole) {
    const bool numeric = section >= 0 && section < int(columns_.size()) && columns_[std::size_t(section)].numeric;
    return int((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  return {};
}

TableColumn field_column(const foundation::RecordSpec& spec, const char* column, int width, const QString& label) {
  // May be null for a column the spec does not list; cell() then shows the raw text. The column
  // keeps this bare pointer, so the field must outlive it.
  const foundation::FieldSpec* field = spec.field(QString::fromLatin1(column));
  TableColumn c;
  c.label = !label.isEmpty() ? label : field && !field->detail_label.isEmpty() ? field->detail_label
                                                                             : spec.label(QString::fromLatin1(column));
  c.width = width;
  c.key = QString::fromLatin1(column);
  c.secondary = field && field->secondary;
  c.field = field;
  return c;
}

TableColumn field_column(const foundation::RecordSpec& spec, const char* column, int width,
                         std::function<TableCell(int row)> render) {
  TableColumn c = field_column(spec, column, width);
  // cell() tries the renderer first, so the key and field set above no longer decide the content;
  // label, width and secondary mark still apply.
  c.render = std::move(render);
  return c;
}

TableColumn naming(TableColumn column) {
  column.names_row = true;
  return column;
}

TableColumn figures(TableColumn column) {
  column.numeric = true;
  return column;
}

TableColumn vocabulary_column(const foundation::RecordSpec& spec, const char* column, int width) {
  TableColumn c = field_column(spec, column, width);
  c.badge = true;
  return c;
}

TableCell text_cell(const QString& text, bool bold, bool muted) {
  TableCell c;
  c.text = text;
  c.bold = bold;
  c.muted = muted;
  return c;
}

TableCell two_line_cell(const QString& text, const QString& detail, bool bold) {
  TableCell c = text_cell(text, bold);
  c.detail = detail;
  return c;
}

TableCell badge_cell(const QString& text, const QString& tone) {
  TableCell c;
  c.text = text;
  c.badge_tone = tone;
  return c;
}

RowAction row_action(const QString& icon, const QString& tooltip, std::function<void(int)> run, bool danger,
                     std::function<bool(int)> visible) {
  RowAction a;
  a.icon = icon;
  a.tooltip = tooltip;
  a.run = std::move(run);
  a.danger = danger;
  a.visible = std::move(visible);
  return a;
}

RowText row_text(const foundation::Rows& rows) {
  // Shared by all copies of the returned function, and held by pointer because the lambda's own
  // captures are const. An absent key is remembered too, as a negative number that text_at() turns
  // into an empty text. Capturing `rows` by value keeps the result set alive as long as the
  // function.
  auto columns = std::make_shared<QHash<QString, int>>();
  return [rows, columns](int row, const QString& key) -> QString {
    auto it = columns->constFind(key);
    if (it == columns->constEnd()) it = columns->insert(key, rows.column(key.toStdString()));
    return rows[std::size_t(row)].text_at(*it);
  };
}

}  // namespace korindala::ui
