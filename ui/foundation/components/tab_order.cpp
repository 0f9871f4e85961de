/*
 * Walks a widget's layout depth first, gathers the widgets that accept Tab into one list, then
 * links that list into Qt's focus chain. The layout and widget collectors call each other down the
 * tree, so the list follows layout item order. The walk reads the state at the time of the call:
 * widgets added, shown or enabled later need another call.
 */
#include "foundation/components/tab_order.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QWidget>
#include <vector>

namespace korindala::ui {
namespace {

bool takes_tab(const QWidget* w) {
  // isHidden() is false for a child whose window is merely not shown yet, so the order can be set
  // before the first show.
  return !w->isHidden() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// Controls whose inner widgets are theirs to order.
bool is_control(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w);
}

void collect_widget(QWidget* w, std::vector<QWidget*>& out);

void collect_layout(QLayout* layout, std::vector<QWidget*>& out) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QWidget* w = item->widget())
      collect_widget(w, out);
    else if (QLayout* inner = item->layout())
      collect_layout(inner, out);
  }
}

void collect_widget(QWidget* w, std::vector<QWidget*>& out) {
  if (w->isHidden()) return;
  if (takes_tab(w)) out.push_back(w);
  if (is_control(w)) return;
  if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
    // The content hangs off widget(), not off the scroll area's own layout.
    if (scroll->widget()) collect_widget(scroll->widget(), out);
    return;
  }
  if (w->layout()) collect_layout(w->layout(), out);
}

}  // namespace

void order_tabs_by_layout(QWidget* root) {
  if (!root || !root->layout()) return;
  std::vector<QWidget*> ordered;
  collect_layout(root->layout(), ordered);
  // Each call places the second widget after the first, so the pairs must run front to back: a, b,
  // c links a to b, then b to c.
  for (std::size_t i = 1; i < ordered.size(); ++i) QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}

}  // namespace korindala::ui
