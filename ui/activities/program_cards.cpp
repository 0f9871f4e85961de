/*
 * Shows the aid programmes as cards in a responsive grid and turns a click on a card's corner
 * button into a call of edit_ with the programme's index. set_programs() throws away the previous
 * cards and builds one per row through make_card(), which knows only the row and a ready callback.
 * The write right changes the button's icon and tooltip, not what the click calls, so the receiver
 * of edit_ has to open the programme read only where needed.
 */
#include "activities/program_cards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "activities/aid_store.h"
#include "foundation/components/badge.h"
#include "foundation/components/card.h"
#include "foundation/components/responsive_grid.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"

namespace korindala::activities {

namespace {

// The card is returned without a parent; set_programs() hands it to the grid.
QWidget* make_card(const foundation::Row& program, const std::function<void()>& edit, bool can_write) {
  auto* card = new ui::Card;
  card->setObjectName(QStringLiteral("program-card"));
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  auto* icon = new QLabel;
  icon->setPixmap(ui::icon_pixmap(QStringLiteral("hand-heart"), QColor(ui::theme::kRed), 22));
  icon->setFixedSize(44, 44);
  icon->setAlignment(Qt::AlignCenter);
  ui::set_style_property(icon, "kind", QStringLiteral("stat-icon"));
  row->addWidget(icon, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  auto* name = new QLabel(program.text("name"));
  name->setObjectName(QStringLiteral("program-name"));
  ui::set_style_property(name, "kind", QStringLiteral("strong"));
  name->setWordWrap(true);
  auto* provider = new QLabel(AidStore::provider_text(program));
  ui::set_style_property(provider, "kind", QStringLiteral("muted"));
  provider->setWordWrap(true);
  auto* period = new QLabel(AidStore::period_text(program));
  period->setObjectName(QStringLiteral("program-period"));
  const QString status = program.text("status");
  auto* badge = new ui::Badge(program_statuses().label(status), program_statuses().tone(status));
  texts->addWidget(name);
  texts->addWidget(provider);
  texts->addWidget(period);
  texts->addWidget(badge, 0, Qt::AlignLeft);
  // The stretch gives the spare width to the texts, which keeps the edit button at the right edge.
  row->addLayout(texts, 1);

  auto* edit_button = new QToolButton;
  edit_button->setObjectName(QStringLiteral("program-edit"));
  edit_button->setIcon(ui::icon(can_write ? QStringLiteral("pencil") : QStringLiteral("eye"), QColor(ui::theme::kDarkRed), 16));
  edit_button->setToolTip(can_write ? QStringLiteral("Modifier") : QStringLiteral("Consulter"));
  edit_button->setAutoRaise(true);
  edit_button->setCursor(Qt::PointingHandCursor);
  // With the card as context object, the connection ends when the card is destroyed.
  QObject::connect(edit_button, &QToolButton::clicked, card, edit);
  row->addWidget(edit_button, 0, Qt::AlignTop);
  card->body()->addLayout(row);
  return card;
}

}  // namespace

ProgramCards::ProgramCards(std::function<void(int)> edit, bool can_write, QWidget* parent)
    : QWidget(parent), edit_(std::move(edit)), can_write_(can_write) {
  setObjectName(QStringLiteral("program-cards"));
  grid_ = new ui::ResponsiveGrid({.wide = 3, .large = 3, .medium = 2, .narrow = 1}, this, 14);
}

void ProgramCards::set_programs(const foundation::Rows& programs) {
  // cards_ holds plain pointers, so it is emptied along with the grid.
  grid_->clear_blocks();
  cards_.clear();
  for (std::size_t i = 0; i < programs.size(); ++i) {
    // The index is captured by value and is the position in this list: the third card calls
    // edit_(2). The receiver must look it up in the same list, in the same order.
    cards_.push_back(make_card(programs[i], [this, i] { edit_(int(i)); }, can_write_));
    grid_->add(cards_.back());
  }
  // Without programmes the whole widget is hidden and takes no room in its layout.
  setVisible(!cards_.empty());
}

}  // namespace korindala::activities
