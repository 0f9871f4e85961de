/*
 * Builds a titled card of label and value pairs, laid out in a two-column grid. The pairs are also
 * kept in lines_, so value() can answer by label without looking at the widgets.
 */
#include "census/detail_card.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/shell/style.h"

namespace korindala::census {

DetailCard::DetailCard(const QString& title, const Lines& lines, QWidget* parent)
    : ui::Card(parent), title_(title), lines_(lines) {
  setObjectName(QStringLiteral("detail-card"));
  set_padding(16);
  auto* heading = new QLabel(title);
  ui::set_style_property(heading, "kind", QStringLiteral("detail-title"));
  body()->addWidget(heading);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(8);
  // Only the value column stretches, so long values get the spare width before they wrap.
  grid->setColumnStretch(1, 1);
  int row = 0;
  for (const auto& [label, value] : lines) {
    auto* name = new QLabel(label);
    ui::set_style_property(name, "kind", QStringLiteral("detail-label"));
    auto* text = new QLabel(value);
    ui::set_style_property(text, "kind", QStringLiteral("detail-value"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(name, row, 0, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(text, row, 1, Qt::AlignTop);
    ++row;
  }
  body()->addLayout(grid);
  body()->addStretch(1);
}

// Returns the first line with this label, so a repeated label hides the later ones. An unknown
// label gives an empty string.
QString DetailCard::value(const QString& label) const {
  for (const auto& [name, value] : lines_)
    if (name == label) return value;
  return {};
}

// Text made only of spaces counts as empty; other text is returned untrimmed.
QString or_dash(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("—") : text; }

}  // namespace korindala::census
