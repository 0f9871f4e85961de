#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

#include "foundation/components/table_model.h"

class QMenu;
class QTableView;

namespace korindala::ui {

class EmptyState;
class TableView;

// A table over a screen's loaded rows: columns by label, width and key or rendering; badges,
// avatars and row action buttons painted by a delegate (no widget per row), so long lists
// scroll smoothly. With a row handler rows show a pointer and a click calls it; action
// buttons never do. No rows: "Aucune donnée" and the table's empty text ("Aucun résultat"
// unless given). The header stays while the body scrolls; at least 720 px wide, scrolling
// sideways inside its frame.
class DataTable : public QFrame {
  Q_OBJECT
 public:
  explicit DataTable(std::vector<TableColumn> columns, QWidget* parent = nullptr);

  void set_columns(std::vector<TableColumn> columns);
  void set_actions(std::vector<RowAction> actions);
  void set_row_handler(std::function<void(int row)> handler);
  void set_empty_text(const QString& text);
  QString empty_text() const;

  // The rows: how many, and how to read field `key` of row `row` (source numbering).
  void set_source(int row_count, RowText text);
  void set_rows(const foundation::Rows& rows);
  // Keeps the rows for which `keep` is true; call refilter() when its inputs change.
  void set_filter(std::function<bool(int row)> keep);
  void refilter();
  int visible_row_count() const;
  int source_row(int view_row) const { return model_->source_row(view_row); }
  TableCell cell(int view_row, int column) const { return model_->cell(view_row, column); }

  // Whether column `column` is shown at the present width (secondary columns hide first).
  bool column_shown(int column) const;

  // Height follows the rows instead of filling the space (short tables in cards and dialogs).
  void set_fit_to_rows(bool fit);

  QTableView* view() const;
  TableModel* model() const { return model_; }
  EmptyState* empty_state() const { return empty_; }
  const std::vector<RowAction>& actions() const { return actions_; }
  bool has_row_handler() const { return bool(row_handler_); }
  // The actions shown on a view row (indices in actions()), in order. Each action has a slot
  // of its own, left empty on a row where it does not apply, so one place always does one
  // thing. Its rectangle lies in actions_viewport(): the pinned view of the actions while the
  // table scrolls sideways, else the table's own viewport.
  std::vector<int> visible_actions(int view_row) const;
  QRect action_rect(int view_row, int action) const;
  QWidget* actions_viewport() const;
  bool actions_pinned() const;
  // The column that names the row: the one marked names_row, else the first stretching one.
  int name_column() const;

  // The row and action under the pointer, painted alike in both views.
  int hovered_row() const { return hovered_row_; }
  int hovered_action() const { return hovered_action_; }
  void set_hover(int row, int action);

  // The keyboard's ways to a row's actions (view numbering). Enter: the row handler, else the
  // first action shown. Delete: the first danger action shown (delete, archive, cancel), which
  // asks its own confirmation. The menu (right-click, Menu key, Shift+F10) offers the actions
  // shown on the row, so exactly what the user's role allows; null when there are none.
  void run_main_action(int view_row);
  void run_delete_action(int view_row);
  QMenu* open_row_menu(int view_row, const QPoint& at);

 signals:
  void visible_count_changed(int count);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TableView;
  void after_rows_changed(bool remeasure);
  void measure_columns();
  void resize_columns();
  int actions_width() const;
  void place_pinned();
  void update_height();
  void activate_row(int view_row);

  TableModel* model_;
  TableView* view_;
  TableView* pinned_;
  EmptyState* empty_;
  int hovered_row_ = -1;
  int hovered_action_ = -1;
  std::vector<RowAction> actions_;
  std::function<void(int)> row_handler_;
  bool fit_to_rows_ = false;
  std::vector<int> wanted_;  // per column: the width its sampled content and header need
  std::vector<bool> badges_;  // per column: its sampled cells are badges (a status)
  bool measured_empty_ = true;  // the widths stand in for rows not seen yet
  int total_width_ = 0;      // of the shown columns, actions included
};

}  // namespace korindala::ui
