/*
 * Builds one push button per key in a flow layout and turns each press into chosen(key); the key
 * is also the object name, by which click() finds the button again.
 */
#include "documents/placeholder_buttons.h"

#include <QPushButton>

#include "foundation/components/flow_layout.h"
#include "foundation/look/style.h"

namespace korindala::documents {

PlaceholderButtons::PlaceholderButtons(const QStringList& keys, const QStringList& tooltips, QWidget* parent)
    : QWidget(parent), keys_(keys) {
  auto* flow = new ui::FlowLayout(this, 6);
  for (int i = 0; i < keys.size(); ++i) {
    auto* button = new QPushButton(keys[i]);
    button->setObjectName(keys[i]);
    ui::set_style_property(button, "kind", QStringLiteral("placeholder-key"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    // The tooltips may be fewer than the keys; the remaining buttons get none.
    if (i < tooltips.size()) button->setToolTip(tooltips[i]);
    // The key is captured by value, since the loop is over when the click comes.
    connect(button, &QPushButton::clicked, this, [this, key = keys[i]] { emit chosen(key); });
    flow->addWidget(button);
  }
}

bool PlaceholderButtons::click(const QString& key) {
  auto* button = findChild<QPushButton*>(key);
  if (!button) return false;
  button->click();
  return true;
}

}  // namespace korindala::documents
