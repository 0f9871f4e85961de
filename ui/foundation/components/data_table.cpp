#include "foundation/components/data_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/components/data_table_view.h"
#include "foundation/components/feedback.h"
#include "foundation/core_client.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"

namespace korindala::ui {
namespace {

constexpr int kFlexMinimum = 110;
// A sampled column never asks for more than this; longer texts are elided.
constexpr int kFixedMaximum = 280;
constexpr int kStretchMaximum = 520;
// The column that names the row keeps its content up to about forty characters.
constexpr int kNameCharacters = 40;
// Widths and row height come from the first rows, those drawn first (a cell may read a photo).
constexpr int kSampleRows = 24;

void set_up_view(QTableView* view) {
  set_style_property(view, "kind", QStringLiteral("data-table"));
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setShowGrid(false);
  view->setWordWrap(false);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->verticalHeader()->hide();
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(theme::kTableRowHeight);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->horizontalHeader()->setHighlightSections(false);
  view->horizontalHeader()->setFixedHeight(theme::kTableHeaderHeight);
  view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

DataTable::DataTable(std::vector<TableColumn> columns, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("data-table"));
  set_style_property(this, "kind", QStringLiteral("table-frame"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  model_ = new TableModel(this);
  model_->set_columns(std::move(columns));
  view_ = new TableView(this, this, false);
  set_up_view(view_);
  view_->setModel(model_);
  view_->setItemDelegate(new TableDelegate(this, view_, view_));
  view_->setFocusPolicy(Qt::StrongFocus);
  // Tab goes on to the next control; the arrows move between rows.
  view_->setTabKeyNavigation(false);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  view_->setMinimumHeight(theme::kTableHeaderHeight + 150);
  view_->viewport()->installEventFilter(this);
  layout->addWidget(view_);

  // The actions column again, pinned over the right edge while the other columns scroll
  // sideways under it; it follows the main view up and down and never takes the focus.
  pinned_ = new TableView(this, view_, true);
  set_up_view(pinned_);
  pinned_->setObjectName(QStringLiteral("data-table-pinned-actions"));
  pinned_->setModel(model_);
  pinned_->setItemDelegate(new TableDelegate(this, pinned_, view_));
  pinned_->setFocusPolicy(Qt::NoFocus);
  pinned_->setFrameShape(QFrame::NoFrame);
  pinned_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pinned_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pinned_->hide();
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, pinned_->verticalScrollBar(), &QScrollBar::setValue);
  connect(pinned_->verticalScrollBar(), &QScrollBar::valueChanged, view_->verticalScrollBar(), &QScrollBar::setValue);
  connect(view_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { place_pinned(); });

  empty_ = new EmptyState(QStringLiteral("Aucun résultat"), QStringLiteral("Aucune donnée"),
                          QStringLiteral("file-question"), view_->viewport());
  set_source(0, {});
}

void DataTable::set_columns(std::vector<TableColumn> columns) {
  model_->set_columns(std::move(columns));
  after_rows_changed(true);
}

void DataTable::set_actions(std::vector<RowAction> actions) {
  actions_ = std::move(actions);
  // Reads the member, as the parameter has been moved from. Data column widths do not depend on
  // the actions, so sharing out the space again is enough.
  model_->set_has_actions(!actions_.empty());
  resize_columns();
}

void DataTable::set_row_handler(std::function<void(int row)> handler) { row_handler_ = std::move(handler); }

void DataTable::set_empty_text(const QString& text) { empty_->set_text(text); }
QString DataTable::empty_text() const { return empty_->text(); }

void DataTable::set_source(int row_count, RowText text) {
  model_->set_source(row_count, std::move(text));
  after_rows_changed(true);
}

void DataTable::set_rows(const foundation::Rows& rows) { set_source(int(rows.size()), row_text(rows)); }

void DataTable::set_filter(std::function<bool(int row)> keep) {
  model_->set_filter(std::move(keep));
  // False keeps the measured widths; rows, row height and the empty message are still updated.
  after_rows_changed(false);
}

void DataTable::refilter() {
  model_->refilter();
  after_rows_changed(false);
}

int DataTable::visible_row_count() const { return model_->rowCount(); }

void DataTable::set_fit_to_rows(bool fit) {
  fit_to_rows_ = fit;
  // In this mode the table grows to hold all its rows, so the vertical bar is switched off and
  // scrolling is left to whatever contains the table.
  view_->setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  view_->setSizePolicy(QSizePolicy::Expanding, fit ? QSizePolicy::Fixed : QSizePolicy::Expanding);
  update_height();
}

QTableView* DataTable::view() const { return view_; }

// An action without a visible function is shown on each row. The functions run while painting and
// on mouse moves over a row, so they should be quick and free of side effects. A row out of range
// gives an empty list.
std::vector<int> DataTable::visible_actions(int view_row) const {
  std::vector<int> shown;
  if (view_row < 0 || view_row >= visible_row_count()) return shown;
  const int source = model_->source_row(view_row);
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (!actions_[i].visible || actions_[i].visible(source)) shown.push_back(int(i));
  return shown;
}

QWidget* DataTable::actions_viewport() const { return pinned_->isVisible() ? pinned_->viewport() : view_->viewport(); }

QRect DataTable::action_rect(int view_row, int action) const {
  return (pinned_->isVisible() ? pinned_ : view_)->action_rect(view_row, action);
}

bool DataTable::actions_pinned() const { return pinned_->isVisible(); }

void DataTable::set_hover(int row, int action) {
  if (row == hovered_row_ && action == hovered_action_) return;
  hovered_row_ = row;
  hovered_action_ = action;
  view_->viewport()->update();
  pinned_->viewport()->update();
}

bool DataTable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::Resize) {
    empty_->setGeometry(view_->viewport()->rect());
    resize_columns();
    place_pinned();
  }
  return QFrame::eventFilter(watched, event);
}

void DataTable::activate_row(int view_row) {
  // Does nothing without a handler or for a row that is not there, so callers need not check
  // first.
  if (row_handler_ && view_row >= 0 && view_row < visible_row_count()) row_handler_(model_->source_row(view_row));
}

void DataTable::run_main_action(int view_row) {
  if (view_row < 0 || view_row >= visible_row_count()) return;
  if (row_handler_) {
    activate_row(view_row);
    return;
  }
  const std::vector<int> shown = visible_actions(view_row);
  if (shown.empty()) return;
  const RowAction& a = actions_[std::size_t(shown.front())];
  if (a.run) a.run(model_->source_row(view_row));
}

void DataTable::run_delete_action(int view_row) {
  for (int i : visible_actions(view_row)) {
    const RowAction& a = actions_[std::size_t(i)];
    if (!a.danger) continue;
    if (a.run) a.run(model_->source_row(view_row));
    return;
  }
}

QMenu* DataTable::open_row_menu(int view_row, const QPoint& at) {
  const std::vector<int> shown = visible_actions(view_row);
  if (shown.empty()) return nullptr;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("row-menu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  bool delete_shown = false;
  const int source = model_->source_row(view_row);
  for (int i : shown) {
    const RowAction& a = actions_[std::size_t(i)];
    QAction* item = menu->addAction(icon(a.icon, a.danger ? theme::color(theme::kRed) : theme::color(theme::kDeepRed), 16),
                                    a.tooltip);
    if (a.danger && !delete_shown) {
      // Shown as a hint only: the table itself answers Delete.
      item->setShortcut(QKeySequence(Qt::Key_Delete));
      item->setShortcutVisibleInContextMenu(true);
      delete_shown = true;
    }
    // Run once the menu has gone, so a confirmation or dialog opens over the screen.
    auto run = a.run;
    QObject::connect(item, &QAction::triggered, this, [run, source] {
      if (run) QMetaObject::invokeMethod(qApp, [run, source] { run(source); }, Qt::QueuedConnection);
    });
  }
  menu->popup(view_->viewport()->mapToGlobal(at));
  return menu;
}

void DataTable::after_rows_changed(bool remeasure) {
  // Two lines (detail, avatar) need taller rows; look at the first rows only.
  bool tall = false;
  const int sample = qMin(visible_row_count(), kSampleRows);
  for (int r = 0; r < sample && !tall; ++r)
    for (int c = 0; c < int(model_->columns().size()) && !tall; ++c) {
      const TableCell cell = model_->cell(r, c);
      tall = !cell.detail.isEmpty() || !cell.avatar.isEmpty() || !cell.avatar_image.isNull();
    }
  view_->verticalHeader()->setDefaultSectionSize(tall ? 58 : theme::kTableRowHeight);
  pinned_->verticalHeader()->setDefaultSectionSize(tall ? 58 : theme::kTableRowHeight);
  const bool empty = visible_row_count() == 0;
  empty_->setVisible(empty);
  empty_->setGeometry(view_->viewport()->rect());
  // New rows or columns: widths from their content. A filter keeps the widths, so the columns
  // do not jump while the clerk types.
  if (remeasure || wanted_.size() != model_->columns().size() || (measured_empty_ && !empty)) measure_columns();
  resize_columns();
  update_height();
  emit visible_count_changed(visible_row_count());
}

// Reflects the last resize_columns(), so the answer can change with the width of the view.
bool DataTable::column_shown(int column) const { return !view_->isColumnHidden(column); }

void DataTable::measure_columns() {
  const auto& columns = model_->columns();
  const QFont base = view_->font();
  const int rows = qMin(visible_row_count(), kSampleRows);
  measured_empty_ = rows == 0;
  wanted_.assign(columns.size(), 0);
  badges_.assign(columns.size(), false);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TableColumn& c = columns[i];
    int w = header_width(c.label, base);
    if (rows == 0) {
      w = qMax(w, c.width > 0 ? c.width : kFlexMinimum);
    } else {
      for (int r = 0; r < rows; ++r) {
        const TableCell cell = model_->cell(r, int(i));
        w = qMax(w, cell_width(cell, base));
        badges_[i] = badges_[i] || !cell.badge_tone.isEmpty();
      }
      w = qMin(w, c.width > 0 ? qMax(c.width, kFixedMaximum) : kStretchMaximum);
    }
    wanted_[i] = w;
  }
}

int DataTable::name_column() const {
  const auto& columns = model_->columns();
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].names_row) return int(i);
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].width <= 0) return int(i);
  return columns.empty() ? -1 : 0;
}

int DataTable::actions_width() const {
  if (actions_.empty()) return 0;
  return qMax(header_width(QStringLiteral("Actions"), view_->font()),
              2 * kCellPadding + int(actions_.size()) * (kActionSize + kActionGap) - kActionGap);
}

// Every column gets what its content needs, and the column that names the row (a name, a
// subject, a label) takes what is left. When that does not fit: secondary columns hide
// (rightmost first), then the other columns give way down to their floor, then the name down
// to its content or about forty characters, whichever is less; only then does the table
// scroll sideways, with the actions pinned at its right edge.
void DataTable::resize_columns() {
  const auto& columns = model_->columns();
  if (model_->columnCount() == 0) return;
  if (wanted_.size() != columns.size()) measure_columns();
  const QFont base = view_->font();
  const int actions = actions_width();
  // The columns fit the frame whenever they can; a table scrolls sideways only when even
  // their floors are wider than it.
  const int available = view_->viewport()->width();
  const int n = int(columns.size());
  const int name = name_column();
  std::vector<bool> shown(std::size_t(n), true);
  std::vector<int> widths(wanted_);
  auto total = [&] {
    int sum = actions;
    for (int i = 0; i < n; ++i)
      if (shown[std::size_t(i)]) sum += widths[std::size_t(i)];
    return sum;
  };
  for (int i = n - 1; i >= 0 && total() > available; --i)
    if (columns[std::size_t(i)].secondary && i != name) shown[std::size_t(i)] = false;

  auto floor_of = [&](int i) {
    const TableColumn& c = columns[std::size_t(i)];
    const int header = header_width(c.label, base);
    if (i == name) {
      QFont cell = base;
      cell.setPixelSize(13);
      const int forty = QFontMetrics(cell).averageCharWidth() * kNameCharacters + 2 * kCellPadding;
      return qMin(widths[std::size_t(i)], qMax(header, forty));
    }
    if (c.width <= 0) return qMin(widths[std::size_t(i)], qMax(kFlexMinimum, header));
    return qMin(widths[std::size_t(i)], qMax(c.width, header));
  };
  // Gives `over` pixels back from the columns of `pass` (0: the others, 1: the name), evenly,
  // each down to its floor.
  auto shrink = [&](int pass, int over) {
    for (int round = 0; round < 4 && over > 0; ++round) {
      int room = 0;
      for (int i = 0; i < n; ++i)
        if (shown[std::size_t(i)] && (i == name) == (pass == 1)) room += widths[std::size_t(i)] - floor_of(i);
      if (room <= 0) break;
      const int take = qMin(over, room);
      int given = 0;
      for (int i = 0; i < n && given < take; ++i) {
        if (!shown[std::size_t(i)] || (i == name) != (pass == 1)) continue;
        const int spare_here = widths[std::size_t(i)] - floor_of(i);
        const int give = qMin(spare_here, int(std::ceil(double(take) * spare_here / room)));
        const int g = qMin(give, take - given);
        widths[std::size_t(i)] -= g;
        given += g;
      }
      over -= given;
    }
    return over;
  };
  int over = total() - available;
  if (over > 0) over = shrink(0, over);
  if (over > 0) over = shrink(1, over);
  // Still too wide (a narrow window): the other columns hide from the right, plain ones
  // before badges (a status must show as long as it can), so that the name never goes behind
  // a scroll bar. What has hidden gives its room back to the columns left.
  for (const bool badges : {false, true}) {
    for (int i = n - 1; i >= 0 && over > 0; --i) {
      if (i == name || !shown[std::size_t(i)] || (columns[std::size_t(i)].badge || badges_[std::size_t(i)]) != badges) continue;
      shown[std::size_t(i)] = false;
      over -= widths[std::size_t(i)];
    }
  }
  if (over < 0) {
    // Room came back: the shrunk columns take their content again, the name first.
    std::vector<int> order;
    if (name >= 0) order.push_back(name);
    for (int i = 0; i < n; ++i)
      if (i != name) order.push_back(i);
    for (int i : order) {
      if (!shown[std::size_t(i)] || over >= 0) continue;
      const int back = qMin(-over, wanted_[std::size_t(i)] - widths[std::size_t(i)]);
      widths[std::size_t(i)] += back;
      over += back;
    }
  }
  int spare = available - total();
  if (spare > 0) {
    if (name >= 0 && shown[std::size_t(name)])
      widths[std::size_t(name)] += spare;
    else if (actions_.empty() && n > 0)
      widths[std::size_t(n - 1)] += spare;
  }
  int used = 0;
  for (int i = 0; i < n; ++i) {
    view_->setColumnHidden(i, !shown[std::size_t(i)]);
    if (!shown[std::size_t(i)]) continue;
    view_->setColumnWidth(i, widths[std::size_t(i)]);
    used += widths[std::size_t(i)];
  }
  if (!actions_.empty()) {
    const int w = qMax(actions, available - used);
    view_->setColumnWidth(n, w);
    used += w;
  }
  total_width_ = used;
  if (fit_to_rows_) update_height();
  place_pinned();
}

void DataTable::place_pinned() {
  const int n = int(model_->columns().size());
  const bool overflow = !actions_.empty() && total_width_ > view_->viewport()->width();
  if (!overflow) {
    pinned_->hide();
    return;
  }
  const int w = actions_width();
  for (int i = 0; i < n; ++i) pinned_->setColumnHidden(i, true);
  pinned_->setColumnHidden(n, false);
  pinned_->setColumnWidth(n, w);
  const QRect port = view_->viewport()->geometry();
  pinned_->setGeometry(port.right() + 1 - w, view_->frameWidth(), w, port.bottom() + 1 - view_->frameWidth());
  pinned_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value());
  pinned_->show();
  pinned_->raise();
}

void DataTable::update_height() {
  if (!fit_to_rows_) {
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    view_->setMinimumHeight(theme::kTableHeaderHeight + 150);
    return;
  }
  const int rows = visible_row_count();
  // An empty table keeps 180 px for its message; otherwise the rows are counted at the shared
  // height, so three rows of 58 px make 174.
  const int body = rows == 0 ? 180 : rows * view_->verticalHeader()->defaultSectionSize();
  int h = theme::kTableHeaderHeight + body + 2;
  // Room for the sideways scroll bar below the last row when the columns are wider than the
  // view (decided from the widths: the bar itself shows only after the next layout).
  if (total_width_ > view_->viewport()->width())
    h += view_->horizontalScrollBar()->sizeHint().height();
  view_->setMinimumHeight(h);
  view_->setMaximumHeight(h);
  // The 2 px are the layout's margins above and below the view.
  setFixedHeight(h + 2);
}

}  // namespace korindala::ui
