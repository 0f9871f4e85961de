/*
 * Paints a table's cells and turns mouse, keyboard and tooltip events into row clicks and row
 * actions. The same view class serves as the main table and as the pinned copy of its actions
 * column. Both report hover to the shared DataTable, and the delegate reads it back while
 * painting. Button geometry comes from action_rect alone, for painting, hit testing and tooltips,
 * so a button is hit exactly where it is drawn. Rows are in view numbering here and become source
 * rows just before an action runs. cell_width repeats the fonts and paddings of paint_cell: change
 * the two together.
 */
#include "foundation/components/data_table_view.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cmath>

#include "foundation/components/badge.h"
#include "foundation/components/data_table.h"
#include "foundation/look/icons.h"
#include "foundation/look/theme.h"

namespace korindala::ui {
namespace {

QFont cell_font(const QFont& base, int pixels, bool bold) {
  QFont f = base;
  f.setPixelSize(pixels);
  if (bold) f.setWeight(QFont::Bold);
  return f;
}

// Digits of equal width, so that amounts and counts line up in a column (the interface's font
// sets proportional figures, and this Qt has no switch for its tabular ones).
qreal tabular_advance(const QFontMetricsF& fm, QChar c) {
  static const QString digits = QStringLiteral("0123456789");
  if (!c.isDigit()) return fm.horizontalAdvance(c);
  // A digit takes the width of the widest of the ten: if that is 8 px, a 5 px "1" still takes 8.
  // Other characters, such as separators, keep their own width.
  qreal widest = 0;
  for (QChar d : digits) widest = qMax(widest, fm.horizontalAdvance(d));
  return widest;
}

qreal tabular_width(const QFontMetricsF& fm, const QString& text) {
  qreal w = 0;
  for (QChar c : text) w += tabular_advance(fm, c);
  return w;
}

// Right-aligned text with tabular figures, each digit centred in its slot.
void draw_tabular(QPainter* p, const QRect& area, const QString& text) {
  const QFontMetricsF fm(p->font());
  // QRect::right() is left + width - 1, so the added 1 makes the text end on the true edge: for
  // left 0 and width 100 it ends at 100, not 99.
  qreal x = area.right() + 1 - tabular_width(fm, text);
  // Centres the ascent and descent together on the middle of the area. With ascent 12 and descent
  // 4 the baseline falls 4.5 px under the centre.
  const qreal baseline = area.center().y() + (fm.ascent() - fm.descent()) / 2.0 + 0.5;
  for (QChar c : text) {
    const qreal slot = tabular_advance(fm, c);
    const qreal glyph = fm.horizontalAdvance(c);
    p->drawText(QPointF(x + (slot - glyph) / 2.0, baseline), QString(c));
    x += slot;
  }
}

}  // namespace

int cell_width(const TableCell& cell, const QFont& base) {
  int w = 0;
  if (!cell.badge_tone.isEmpty()) {
    // A badge without text is not painted, so it takes no width beyond the padding.
    w = cell.text.isEmpty() ? 0 : badge_width(cell.text, base);
  } else {
    // Rounded up, with a pixel to spare, so the delegate never elides a text measured whole.
    auto advance = [&](const QString& text, int pixels, bool bold) {
      const QFontMetricsF fm(cell_font(base, pixels, bold));
      // The column's kind is unknown here, so the wider of the plain and tabular measures counts.
      // A text of 61.2 px gives 62 + 1 = 63.
      return int(std::ceil(qMax(fm.horizontalAdvance(text), tabular_width(fm, text)))) + 1;
    };
    w = advance(cell.text, 13, cell.bold);
    if (!cell.detail.isEmpty()) w = qMax(w, advance(cell.detail, 11, false));
  }
  // The same 34 + 10 px by which paint_cell moves the text. A 100 px text beside an avatar needs
  // 100 + 44 + 24 = 168.
  if (!cell.avatar.isEmpty() || !cell.avatar_image.isNull()) w += kAvatarSize + 10;
  return w + 2 * kCellPadding;
}

int header_width(const QString& label, const QFont& base) {
  QFont f = cell_font(base, 10, true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  return QFontMetrics(f).horizontalAdvance(label.toUpper()) + 2 * kCellPadding;
}

TableView::TableView(DataTable* table, QWidget* parent, bool pinned) : QTableView(parent), table_(table), pinned_(pinned) {
  // Without tracking, move events arrive only while a button is held, and hover and cursor would
  // not follow the pointer.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
}

QRect TableView::action_rect(int row, int action) const {
  // The actions column comes right after the data columns, so its index equals their number.
  const int column = int(table_->model()->columns().size());
  const QRect cell = visualRect(model()->index(row, column));
  // The slot follows the action's index, not its rank among those shown. With the cell's left at
  // 500, action 2 starts at 500 + 12 + 2 * 36 = 584, even when action 1 is absent.
  const int x = cell.left() + kCellPadding + action * (kActionSize + kActionGap);
  // The added 1 makes up for QRect::center() rounding down: in a 52 px row from 0 the centre is 25
  // and the button covers 11 to 40, leaving 11 px on both sides.
  return QRect(x, cell.center().y() - kActionSize / 2 + 1, kActionSize, kActionSize);
}

// Under the last row rowAt gives -1, which clears the hover. The base handler is not called, so
// dragging does not select cells.
void TableView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const int row = rowAt(pos.y());
  const int action = action_at(row, pos);
  table_->set_hover(row, action);
  const bool pointer = action >= 0 || (row >= 0 && table_->has_row_handler());
  viewport()->setCursor(pointer ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TableView::leaveEvent(QEvent* event) {
  table_->set_hover(-1, -1);
  QTableView::leaveEvent(event);
}

// Only notes where the press fell, whatever the button; mouseReleaseEvent decides whether it was a
// click.
void TableView::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  pressed_row_ = rowAt(pos.y());
  pressed_action_ = action_at(pressed_row_, pos);
  event->accept();
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const int row = rowAt(pos.y());
  const int action = action_at(row, pos);
  // A click needs the press and the release on the same row, and on the same button or both
  // outside the buttons. Pressing one button and letting go on another, or on the bare row, does
  // nothing, so a slip can be taken back.
  if (event->button() == Qt::LeftButton && row >= 0 && row == pressed_row_) {
    if (action >= 0 && action == pressed_action_) {
      const RowAction& a = table_->actions()[std::size_t(action)];
      // Handlers know rows by source numbering, which differs from the view's once a filter hides
      // rows.
      const int source = table_->source_row(row);
      if (a.run) a.run(source);
    } else if (action < 0 && pressed_action_ < 0) {
      table_->activate_row(row);
    }
  }
  pressed_row_ = pressed_action_ = -1;
  event->accept();
}

// Qt sends a double click in place of the second press. As the first release has reset
// pressed_row_ to -1, the second release matches no row and a double click acts once.
void TableView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void TableView::keyPressEvent(QKeyEvent* event) {
  const int row = keyboard_row();
  const bool shift_f10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  if (event->key() == Qt::Key_Menu || shift_f10) {
    if (row >= 0) table_->open_row_menu(row, visualRect(model()->index(row, 0)).center());
    event->accept();
    return;
  }
  // Enter on the numeric keypad carries KeypadModifier, so it is let in too. Combinations such as
  // Ctrl+Enter go to the base class.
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

void TableView::contextMenuEvent(QContextMenuEvent* event) {
  // A menu asked for by key has no meaningful pointer position, so it uses the keyboard's row.
  const int row = event->reason() == QContextMenuEvent::Mouse ? rowAt(event->pos().y()) : keyboard_row();
  if (row < 0) return;
  // A right click moves the current row to the one clicked, keeping the column, so that the keys
  // then act on the row whose menu was opened.
  if (!pinned_) setCurrentIndex(model()->index(row, currentIndex().isValid() ? currentIndex().column() : 0));
  const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->pos()
                                                                 : visualRect(model()->index(row, 0)).center();
  // The menu's point is given in the main view's viewport, so one taken in the pinned view has to
  // be translated.
  table_->open_row_menu(row, viewport()->mapTo(table_->view()->viewport(), at));
  event->accept();
}

bool TableView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int row = rowAt(help->pos().y());
    const int action = action_at(row, help->pos());
    // Tooltips are answered here in full: away from a button an open one is hidden and the base
    // class is not asked.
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

// Falls back to the first row so that the keys work before a row was chosen; -1 when the table is
// empty.
int TableView::keyboard_row() const {
  if (currentIndex().isValid()) return currentIndex().row();
  return model()->rowCount() > 0 ? 0 : -1;
}

int TableView::action_at(int row, const QPoint& pos) const {
  if (row < 0) return -1;
  // Only the actions shown on this row are tried, so the empty slot of one that does not apply
  // counts as bare row.
  for (int a : table_->visible_actions(row))
    if (action_rect(row, a).contains(pos)) return a;
  return -1;
}

TableDelegate::TableDelegate(DataTable* table, TableView* view, const TableView* keyboard_view)
    : QStyledItemDelegate(view), table_(table), view_(view), keyboard_view_(keyboard_view) {}

void TableDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  const QRect r = option.rect;
  QColor background = index.row() % 2 ? theme::color(theme::kRowAlternate) : theme::color(theme::kWhite);
  // Set after the stripe colour, so hover wins on odd and even rows alike.
  if (index.row() == table_->hovered_row()) background = theme::color(theme::kRowHover);
  p->fillRect(r, background);
  p->setPen(QColor(234, 216, 164, 110));
  p->drawLine(r.bottomLeft(), r.bottomRight());
  const bool actions = table_->model()->is_action_column(index.column());
  if (actions) {
    paint_actions(p, index.row());
  } else {
    const auto& columns = table_->model()->columns();
    const bool numeric = index.column() < int(columns.size()) && columns[std::size_t(index.column())].numeric;
    paint_cell(p, r, table_->cell(index.row(), index.column()), option.font, numeric);
  }
  // The pinned actions lie over the columns that scroll under them: a soft edge says so.
  if (view_->pinned() && actions) {
    p->setRenderHint(QPainter::Antialiasing, false);
    p->fillRect(QRect(r.left(), r.top(), 1, r.height()), theme::color(theme::kLine));
    QLinearGradient shade(r.left() - 6, 0, r.left(), 0);
    shade.setColorAt(0, QColor(43, 23, 20, 0));
    shade.setColorAt(1, QColor(43, 23, 20, 28));
    p->fillRect(QRect(r.left() - 6, r.top(), 6, r.height()), shade);
  }
  // The keyboard's row (Enter, Delete, the menu): a ring around the whole row and a red mark
  // at its start.
  if (keyboard_view_->hasFocus() && keyboard_view_->currentIndex().row() == index.row()) {
    const QColor ring = theme::color(theme::kFocusRing);
    p->setRenderHint(QPainter::Antialiasing, false);
    p->fillRect(QRect(r.left(), r.top(), r.width(), 2), ring);
    // bottom() is the last row of pixels inside the cell, so a 2 px bar starts one above it: for a
    // 40 px cell from 0 it covers 38 and 39.
    p->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), ring);
    const int last = table_->model()->columnCount() - 1;
    if (index.column() == 0) p->fillRect(QRect(r.left(), r.top(), 4, r.height()), theme::color(theme::kRed));
    if (index.column() == last) p->fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), ring);
  }
  p->restore();
}

void TableDelegate::paint_actions(QPainter* p, int row) const {
  for (int a_index : table_->visible_actions(row)) {
    const RowAction& a = table_->actions()[std::size_t(a_index)];
    // A 1 px pen is centred on its path; the half pixel inwards puts the outline on whole pixels
    // and inside the button.
    const QRectF box = QRectF(view_->action_rect(row, a_index)).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool hot = table_->hovered_row() == row && table_->hovered_action() == a_index;
    QColor fill(hot ? "#ffe58a" : theme::kCream), line = theme::color(theme::kLine), ink = theme::color(theme::kDeepRed);
    if (a.danger) fill = QColor(hot ? "#fbd3d0" : "#fde8e6"), line = QColor("#f2a7a3"), ink = theme::color(theme::kRed);
    // Tested after danger, so success colours win when an action has both flags.
    if (a.success) fill = QColor(hot ? "#c9ecd6" : "#e4f6eb"), line = QColor("#9fd8b5"), ink = theme::color(theme::kGreen);
    p->setPen(QPen(line, 1));
    p->setBrush(fill);
    p->drawRoundedRect(box, 9, 9);
    const QPixmap pm = icon_pixmap(a.icon, ink, 16, 2.0);
    const QPointF at(box.center().x() - 8, box.center().y() - 8);
    p->drawPixmap(at, pm);
  }
}

void TableDelegate::paint_cell(QPainter* p, const QRect& r, const TableCell& cell, const QFont& base,
                               bool numeric) const {
  QRect area = r.adjusted(kCellPadding, 0, -kCellPadding, 0);
  if (!cell.avatar.isEmpty() || !cell.avatar_image.isNull()) {
    const QRectF circle(area.left(), r.center().y() - kAvatarSize / 2.0 + 0.5, kAvatarSize, kAvatarSize);
    QPainterPath clip;
    clip.addEllipse(circle);
    if (!cell.avatar_image.isNull()) {
      p->save();
      p->setClipPath(clip);
      // Scaled to cover twice the avatar's size, for sharp screens, without distortion. A 100 x
      // 200 picture becomes 68 x 136, of which the first 68 x 68 are drawn.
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
  // A badge stands for the whole text: detail, bold, muted and numeric are not looked at.
  if (!cell.badge_tone.isEmpty()) {
    if (!cell.text.isEmpty()) paint_badge(p, area, cell.text, cell.badge_tone, base);
    return;
  }
  QFont main = base;
  main.setPixelSize(13);
  if (cell.bold) main.setWeight(QFont::Bold);
  const QColor ink = cell.muted ? theme::color(theme::kMuted) : theme::color(theme::kInk);
  const QFontMetrics fm(main);
  QFont small = base;
  small.setPixelSize(11);
  const QFontMetrics sm(small);
  const bool two_lines = !cell.detail.isEmpty();
  // Both lines and their 2 px gap are centred as one block: heights of 16 and 14 make 32, so the
  // block starts 16 px above the centre.
  const int total = two_lines ? fm.height() + 2 + sm.height() : fm.height();
  const int top = r.center().y() - total / 2;
  const QRect first(area.left(), top, area.width(), fm.height());
  p->setFont(main);
  p->setPen(ink);
  // draw_tabular cannot shorten a text, so a number too wide for its column takes the plain path,
  // which elides it.
  if (numeric && tabular_width(QFontMetricsF(main), cell.text) <= area.width() + 1)
    draw_tabular(p, two_lines ? first : area, cell.text);
  else
    p->drawText(two_lines ? first : area, Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft),
                fm.elidedText(cell.text, Qt::ElideRight, area.width()));
  if (!two_lines) return;
  p->setFont(small);
  p->setPen(theme::color(theme::kMuted));
  p->drawText(QRect(area.left(), top + fm.height() + 2, area.width(), sm.height()),
              (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
              sm.elidedText(cell.detail, Qt::ElideRight, area.width()));
}

}  // namespace korindala::ui
