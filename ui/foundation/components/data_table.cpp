#include "foundation/components/data_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/components/badge.h"
#include "foundation/components/feedback.h"
#include "foundation/core_client.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"

namespace korindala::ui {
namespace {

constexpr int kCellPadding = 12;
constexpr int kActionSize = 30;
constexpr int kActionGap = 6;
constexpr int kAvatarSize = 34;
constexpr int kFlexMinimum = 110;
// A sampled column never asks for more than this; longer texts are elided.
constexpr int kFixedMaximum = 280;
constexpr int kStretchMaximum = 520;
// Widths and row height come from the first rows, those drawn first (a cell may read a photo).
constexpr int kSampleRows = 40;

QFont cell_font(const QFont& base, int pixels, bool bold) {
  QFont f = base;
  f.setPixelSize(pixels);
  if (bold) f.setWeight(QFont::Bold);
  return f;
}

// The width a cell's content takes, padding included (as the delegate paints it).
int cell_width(const TableCell& cell, const QFont& base) {
  int w = 0;
  if (!cell.badge_tone.isEmpty()) {
    w = cell.text.isEmpty() ? 0 : badge_width(cell.text, base);
  } else {
    // Rounded up, with a pixel to spare, so the delegate never elides a text measured whole.
    auto advance = [&](const QString& text, int pixels, bool bold) {
      return int(std::ceil(QFontMetricsF(cell_font(base, pixels, bold)).horizontalAdvance(text))) + 1;
    };
    w = advance(cell.text, 13, cell.bold);
    if (!cell.detail.isEmpty()) w = qMax(w, advance(cell.detail, 11, false));
  }
  if (!cell.avatar.isEmpty() || !cell.avatar_image.isNull()) w += kAvatarSize + 10;
  return w + 2 * kCellPadding;
}

int header_width(const QString& label, const QFont& base) {
  QFont f = cell_font(base, 10, true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  return QFontMetrics(f).horizontalAdvance(label.toUpper()) + 2 * kCellPadding;
}

}  // namespace

// The view: tracks the hovered row and action, routes clicks to actions or the row handler.
class TableView : public QTableView {
 public:
  explicit TableView(DataTable* table) : QTableView(table), table_(table) {
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
  }
  int hovered_row() const { return hovered_row_; }
  int hovered_action() const { return hovered_action_; }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    const int action = action_at(row, pos);
    if (row != hovered_row_ || action != hovered_action_) {
      hovered_row_ = row;
      hovered_action_ = action;
      viewport()->update();
    }
    const bool pointer = action >= 0 || (row >= 0 && table_->has_row_handler());
    viewport()->setCursor(pointer ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  void leaveEvent(QEvent* event) override {
    hovered_row_ = hovered_action_ = -1;
    viewport()->update();
    QTableView::leaveEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint pos = event->position().toPoint();
    pressed_row_ = rowAt(pos.y());
    pressed_action_ = action_at(pressed_row_, pos);
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    const int action = action_at(row, pos);
    if (event->button() == Qt::LeftButton && row >= 0 && row == pressed_row_) {
      if (action >= 0 && action == pressed_action_) {
        const RowAction& a = table_->actions()[std::size_t(action)];
        const int source = table_->source_row(row);
        if (a.run) a.run(source);
      } else if (action < 0 && pressed_action_ < 0) {
        table_->activate_row(row);
      }
    }
    pressed_row_ = pressed_action_ = -1;
    event->accept();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
  void keyPressEvent(QKeyEvent* event) override {
    const int row = keyboard_row();
    const bool shift_f10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Menu || shift_f10) {
      if (row >= 0) table_->open_row_menu(row, visualRect(model()->index(row, 0)).center());
      event->accept();
      return;
    }
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
      if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && row >= 0) {
        table_->run_main_action(row);
        return;
      }
      if (event->key() == Qt::Key_Delete && row >= 0) {
        table_->run_delete_action(row);
        return;
      }
    }
    QTableView::keyPressEvent(event);
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    const int row = event->reason() == QContextMenuEvent::Mouse ? rowAt(event->pos().y()) : keyboard_row();
    if (row < 0) return;
    setCurrentIndex(model()->index(row, currentIndex().isValid() ? currentIndex().column() : 0));
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->pos()
                                                                   : visualRect(model()->index(row, 0)).center();
    table_->open_row_menu(row, at);
    event->accept();
  }
  bool viewportEvent(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      const int row = rowAt(help->pos().y());
      const int action = action_at(row, help->pos());
      if (action >= 0) {
        QToolTip::showText(help->globalPos(), table_->actions()[std::size_t(action)].tooltip, viewport());
      } else {
        QToolTip::hideText();
        event->ignore();
      }
      return true;
    }
    return QTableView::viewportEvent(event);
  }

 private:
  // The row the keyboard acts on: the current one, else the first.
  int keyboard_row() const {
    if (currentIndex().isValid()) return currentIndex().row();
    return model()->rowCount() > 0 ? 0 : -1;
  }
  // The index (in the table's actions) of the button under `pos`, or -1.
  int action_at(int row, const QPoint& pos) const {
    if (row < 0) return -1;
    const std::vector<int> shown = table_->visible_actions(row);
    for (std::size_t n = 0; n < shown.size(); ++n)
      if (table_->action_rect(row, int(n)).contains(pos)) return shown[n];
    return -1;
  }

  DataTable* table_;
  int hovered_row_ = -1;
  int hovered_action_ = -1;
  int pressed_row_ = -1;
  int pressed_action_ = -1;
};

namespace {

class TableDelegate : public QStyledItemDelegate {
 public:
  TableDelegate(DataTable* table, TableView* view) : QStyledItemDelegate(view), table_(table), view_(view) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    QColor background = index.row() % 2 ? theme::color(theme::kRowAlternate) : theme::color(theme::kWhite);
    if (index.row() == view_->hovered_row()) background = theme::color(theme::kRowHover);
    p->fillRect(r, background);
    p->setPen(QColor(234, 216, 164, 110));
    p->drawLine(r.bottomLeft(), r.bottomRight());
    if (table_->model()->is_action_column(index.column())) {
      paint_actions(p, index.row(), option.font);
    } else {
      paint_cell(p, r, table_->cell(index.row(), index.column()), option.font);
    }
    // The keyboard's row (Enter, Delete, the menu): a ring around the whole row and a red mark
    // at its start.
    if (view_->hasFocus() && view_->currentIndex().row() == index.row()) {
      const QColor ring = theme::color(theme::kFocusRing);
      p->setRenderHint(QPainter::Antialiasing, false);
      p->fillRect(QRect(r.left(), r.top(), r.width(), 2), ring);
      p->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), ring);
      const int last = table_->model()->columnCount() - 1;
      if (index.column() == 0) p->fillRect(QRect(r.left(), r.top(), 4, r.height()), theme::color(theme::kRed));
      if (index.column() == last) p->fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), ring);
    }
    p->restore();
  }

 private:
  void paint_actions(QPainter* p, int row, const QFont&) const {
    const std::vector<int> shown = table_->visible_actions(row);
    for (std::size_t n = 0; n < shown.size(); ++n) {
      const RowAction& a = table_->actions()[std::size_t(shown[n])];
      const QRectF box = QRectF(table_->action_rect(row, int(n))).adjusted(0.5, 0.5, -0.5, -0.5);
      const bool hot = view_->hovered_row() == row && view_->hovered_action() == shown[n];
      QColor fill(hot ? "#ffe58a" : theme::kCream), line = theme::color(theme::kLine), ink = theme::color(theme::kDeepRed);
      if (a.danger) fill = QColor(hot ? "#fbd3d0" : "#fde8e6"), line = QColor("#f2a7a3"), ink = theme::color(theme::kRed);
      if (a.success) fill = QColor(hot ? "#c9ecd6" : "#e4f6eb"), line = QColor("#9fd8b5"), ink = theme::color(theme::kGreen);
      p->setPen(QPen(line, 1));
      p->setBrush(fill);
      p->drawRoundedRect(box, 9, 9);
      const QPixmap pm = icon_pixmap(a.icon, ink, 16, 2.0);
      const QPointF at(box.center().x() - 8, box.center().y() - 8);
      p->drawPixmap(at, pm);
    }
  }

  void paint_cell(QPainter* p, const QRect& r, const TableCell& cell, const QFont& base) const {
    QRect area = r.adjusted(kCellPadding, 0, -kCellPadding, 0);
    if (!cell.avatar.isEmpty() || !cell.avatar_image.isNull()) {
      const QRectF circle(area.left(), r.center().y() - kAvatarSize / 2.0 + 0.5, kAvatarSize, kAvatarSize);
      QPainterPath clip;
      clip.addEllipse(circle);
      if (!cell.avatar_image.isNull()) {
        p->save();
        p->setClipPath(clip);
        const QPixmap scaled = cell.avatar_image.scaled(kAvatarSize * 2, kAvatarSize * 2,
                                                        Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p->drawPixmap(circle, scaled, QRectF(0, 0, kAvatarSize * 2, kAvatarSize * 2));
        p->restore();
      } else {
        p->fillPath(clip, theme::color(theme::kYellow));
        QFont f = base;
        f.setPixelSize(14);
        f.setWeight(QFont::Black);
        p->setFont(f);
        p->setPen(theme::color(theme::kDeepRed));
        p->drawText(circle, Qt::AlignCenter, cell.avatar.left(1).toUpper());
      }
      area.setLeft(area.left() + kAvatarSize + 10);
    }
    if (!cell.badge_tone.isEmpty()) {
      if (!cell.text.isEmpty()) paint_badge(p, area, cell.text, cell.badge_tone, base);
      return;
    }
    QFont main = base;
    main.setPixelSize(13);
    if (cell.bold) main.setWeight(QFont::Bold);
    const QColor ink = cell.muted ? theme::color(theme::kMuted) : theme::color(theme::kInk);
    const QFontMetrics fm(main);
    if (cell.detail.isEmpty()) {
      p->setFont(main);
      p->setPen(ink);
      p->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(cell.text, Qt::ElideRight, area.width()));
      return;
    }
    QFont small = base;
    small.setPixelSize(11);
    const QFontMetrics sm(small);
    const int total = fm.height() + 2 + sm.height();
    const int top = r.center().y() - total / 2;
    p->setFont(main);
    p->setPen(ink);
    p->drawText(QRect(area.left(), top, area.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                fm.elidedText(cell.text, Qt::ElideRight, area.width()));
    p->setFont(small);
    p->setPen(theme::color(theme::kMuted));
    p->drawText(QRect(area.left(), top + fm.height() + 2, area.width(), sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                sm.elidedText(cell.detail, Qt::ElideRight, area.width()));
  }

  DataTable* table_;
  TableView* view_;
};

}  // namespace

DataTable::DataTable(std::vector<TableColumn> columns, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("data-table"));
  set_style_property(this, "kind", QStringLiteral("table-frame"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  model_ = new TableModel(this);
  model_->set_columns(std::move(columns));
  view_ = new TableView(this);
  set_style_property(view_, "kind", QStringLiteral("data-table"));
  view_->setModel(model_);
  view_->setItemDelegate(new TableDelegate(this, view_));
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setFocusPolicy(Qt::StrongFocus);
  // Tab goes on to the next control; the arrows move between rows.
  view_->setTabKeyNavigation(false);
  view_->setShowGrid(false);
  view_->setWordWrap(false);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(theme::kTableRowHeight);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->horizontalHeader()->setHighlightSections(false);
  view_->horizontalHeader()->setFixedHeight(theme::kTableHeaderHeight);
  view_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  view_->setMinimumHeight(theme::kTableHeaderHeight + 150);
  view_->viewport()->installEventFilter(this);
  layout->addWidget(view_);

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
  after_rows_changed(false);
}

void DataTable::refilter() {
  model_->refilter();
  after_rows_changed(false);
}

int DataTable::visible_row_count() const { return model_->rowCount(); }

void DataTable::set_fit_to_rows(bool fit) {
  fit_to_rows_ = fit;
  view_->setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  view_->setSizePolicy(QSizePolicy::Expanding, fit ? QSizePolicy::Fixed : QSizePolicy::Expanding);
  update_height();
}

QTableView* DataTable::view() const { return view_; }

std::vector<int> DataTable::visible_actions(int view_row) const {
  std::vector<int> shown;
  if (view_row < 0 || view_row >= visible_row_count()) return shown;
  const int source = model_->source_row(view_row);
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (!actions_[i].visible || actions_[i].visible(source)) shown.push_back(int(i));
  return shown;
}

QRect DataTable::action_rect(int view_row, int nth) const {
  const int column = int(model_->columns().size());
  const QRect cell = view_->visualRect(model_->index(view_row, column));
  const int x = cell.left() + kCellPadding + nth * (kActionSize + kActionGap);
  return QRect(x, cell.center().y() - kActionSize / 2 + 1, kActionSize, kActionSize);
}

bool DataTable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::Resize) {
    empty_->setGeometry(view_->viewport()->rect());
    resize_columns();
  }
  return QFrame::eventFilter(watched, event);
}

void DataTable::activate_row(int view_row) {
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

bool DataTable::column_shown(int column) const { return !view_->isColumnHidden(column); }

void DataTable::measure_columns() {
  const auto& columns = model_->columns();
  const QFont base = view_->font();
  const int rows = qMin(visible_row_count(), kSampleRows);
  measured_empty_ = rows == 0;
  wanted_.assign(columns.size(), 0);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TableColumn& c = columns[i];
    int w = header_width(c.label, base);
    if (rows == 0) {
      w = qMax(w, c.width > 0 ? c.width : kFlexMinimum);
    } else {
      for (int r = 0; r < rows; ++r) w = qMax(w, cell_width(model_->cell(r, int(i)), base));
      w = qMin(w, c.width > 0 ? qMax(c.width, kFixedMaximum) : kStretchMaximum);
    }
    wanted_[i] = w;
  }
}

// Every column gets what its content needs; what is left goes to the stretching columns. When
// that does not fit, secondary columns hide (rightmost first), then the stretching columns
// give way down to a floor, and only then does the table scroll sideways.
void DataTable::resize_columns() {
  const auto& columns = model_->columns();
  if (model_->columnCount() == 0) return;
  if (wanted_.size() != columns.size()) measure_columns();
  const QFont base = view_->font();
  const int actions_width =
      actions_.empty() ? 0 : qMax(header_width(QStringLiteral("Actions"), base),
                                  2 * kCellPadding + int(actions_.size()) * (kActionSize + kActionGap) - kActionGap);
  const int available = qMax(view_->viewport()->width(), theme::kTableMinWidth);
  const int n = int(columns.size());
  std::vector<bool> shown(std::size_t(n), true);
  auto wanted_total = [&] {
    int total = actions_width;
    for (int i = 0; i < n; ++i)
      if (shown[std::size_t(i)]) total += wanted_[std::size_t(i)];
    return total;
  };
  for (int i = n - 1; i >= 0 && wanted_total() > available; --i)
    if (columns[std::size_t(i)].secondary) shown[std::size_t(i)] = false;

  std::vector<int> widths(wanted_);
  int stretching = 0;
  for (int i = 0; i < n; ++i)
    if (shown[std::size_t(i)] && columns[std::size_t(i)].width <= 0) ++stretching;
  int spare = available - wanted_total();
  if (spare < 0 && stretching > 0) {
    // Too narrow: the stretching columns shrink evenly, never below their floor.
    int over = -spare;
    for (int i = 0; i < n && over > 0; ++i) {
      if (!shown[std::size_t(i)] || columns[std::size_t(i)].width > 0) continue;
      const int floor = qMin(widths[std::size_t(i)], qMax(kFlexMinimum, header_width(columns[std::size_t(i)].label, base)));
      const int give = qMin(widths[std::size_t(i)] - floor, (over + stretching - 1) / stretching);
      widths[std::size_t(i)] -= give;
      over -= give;
    }
    spare = 0;
  }
  int last_shown = -1;
  for (int i = 0; i < n; ++i)
    if (shown[std::size_t(i)]) last_shown = i;
  if (spare > 0) {
    if (stretching > 0) {
      int k = 0;
      for (int i = 0; i < n; ++i) {
        if (!shown[std::size_t(i)] || columns[std::size_t(i)].width > 0) continue;
        widths[std::size_t(i)] += spare / stretching + (k++ < spare % stretching ? 1 : 0);
      }
    } else if (actions_.empty() && last_shown >= 0) {
      widths[std::size_t(last_shown)] += spare;
    }
  }
  int used = 0;
  for (int i = 0; i < n; ++i) {
    view_->setColumnHidden(i, !shown[std::size_t(i)]);
    if (!shown[std::size_t(i)]) continue;
    view_->setColumnWidth(i, widths[std::size_t(i)]);
    used += widths[std::size_t(i)];
  }
  if (!actions_.empty()) {
    const int w = qMax(actions_width, available - used);
    view_->setColumnWidth(n, w);
    used += w;
  }
  total_width_ = used;
  if (fit_to_rows_) update_height();
}

void DataTable::update_height() {
  if (!fit_to_rows_) {
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    view_->setMinimumHeight(theme::kTableHeaderHeight + 150);
    return;
  }
  const int rows = visible_row_count();
  const int body = rows == 0 ? 180 : rows * view_->verticalHeader()->defaultSectionSize();
  int h = theme::kTableHeaderHeight + body + 2;
  // Room for the sideways scroll bar below the last row when the columns are wider than the
  // view (decided from the widths: the bar itself shows only after the next layout).
  if (total_width_ > view_->viewport()->width())
    h += view_->horizontalScrollBar()->sizeHint().height();
  view_->setMinimumHeight(h);
  view_->setMaximumHeight(h);
  setFixedHeight(h + 2);
}

}  // namespace korindala::ui
