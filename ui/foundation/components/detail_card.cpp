/*
 * Builds a titled card of label and value pairs as stacked text labels, and keeps a copy of the
 * pairs so that a shown value can be looked up again.
 */
#include "foundation/components/detail_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "foundation/look/style.h"

namespace korindala::ui {

DetailCard::DetailCard(const QString& title, const Lines& lines, QWidget* parent)
    : Card(parent), title_(title), lines_(lines) {
  setObjectName(QStringLiteral("detail-card"));
  set_padding(16);
  auto* heading = new QLabel(title);
  set_style_property(heading, "kind", QStringLiteral("detail-title"));
  body()->addWidget(heading);
  // Each value under its label: cards sit three abreast and values (CIN, parents) are long.
  auto* lines_box = new QVBoxLayout;
  lines_box->setSpacing(8);
  for (const auto& [label, value] : lines) {
    auto* line = new QVBoxLayout;
    line->setSpacing(1);
    auto* name = new QLabel(label);
    set_style_property(name, "kind", QStringLiteral("detail-label"));
    auto* text = new QLabel(value);
    set_style_property(text, "kind", QStringLiteral("detail-value"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(name);
    line->addWidget(text);
    lines_box->addLayout(line);
  }
  body()->addLayout(lines_box);
  // Takes up the spare height, so the lines stay together at the top of a tall card.
  body()->addStretch(1);
}

// The label must match exactly; when one is repeated, the first line wins.
QString DetailCard::value(const QString& label) const {
  for (const auto& [name, value] : lines_)
    if (name == label) return value;
  return {};
}

// Only the test trims: " 12 " comes back with its spaces, while a text of spaces alone becomes the
// dash.
QString or_dash(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("—") : text; }

}  // namespace korindala::ui
