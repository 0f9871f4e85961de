/*
 * Lays out a page header above a single card that holds the screen's icon and a short text.
 * Everything is built once in the constructor from the PageSpec and the resident's name; neither
 * is kept, so later changes to them do not show. The widgets pass to the page through its layouts,
 * and nothing here needs deleting by hand.
 */
#include "foundation/shell/placeholder_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/components/card.h"
#include "foundation/components/page_header.h"
#include "foundation/look/icons.h"
#include "foundation/shell/pages.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"
#include "foundation/typography.h"

namespace korindala::ui {

PlaceholderPage::PlaceholderPage(const PageSpec& page, const QString& handed_over, QWidget* parent)
    : QWidget(parent) {
  // The key makes the name distinct for each screen: "agenda" gives "placeholder-agenda".
  setObjectName(QStringLiteral("placeholder-") + page.key);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(18);
  layout->addWidget(new PageHeader(page.title, QStringLiteral("Écran en préparation.")));
  auto* card = new Card;
  card->set_padding(28);
  auto* row = new QHBoxLayout;
  row->setSpacing(18);
  auto* icon_box = new QLabel;
  set_style_property(icon_box, "kind", QStringLiteral("stat-icon"));
  icon_box->setFixedSize(64, 64);
  icon_box->setAlignment(Qt::AlignCenter);
  // The 30-pixel icon is centred in a fixed 64-pixel box, so the box keeps its size whatever the
  // length of the text beside it.
  icon_box->setPixmap(icon_pixmap(page.icon, theme::color(theme::kRed), 30, 2.0));
  row->addWidget(icon_box, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  // The title "Agenda" gives "« Agenda » arrive bientôt", which french_spacing then processes.
  auto* title = new QLabel(foundation::french_spacing(QStringLiteral("« %1 » arrive bientôt").arg(page.title)));
  title->setObjectName(QStringLiteral("placeholder-title"));
  set_style_property(title, "kind", QStringLiteral("section-title"));
  title->setWordWrap(true);
  auto* text = new QLabel(QStringLiteral("Cet écran sera disponible dans une prochaine version de Korindala. "
                                         "Les autres écrans du menu restent utilisables."));
  set_style_property(text, "kind", QStringLiteral("section-description"));
  text->setWordWrap(true);
  texts->addWidget(title);
  texts->addWidget(text);
  // An empty name, the default argument, adds no label at all, so no blank line appears under the
  // text.
  if (!handed_over.isEmpty()) {
    auto* resident = new QLabel(QStringLiteral("Habitant transmis : %1").arg(handed_over));
    resident->setObjectName(QStringLiteral("placeholder-resident"));
    set_style_property(resident, "kind", QStringLiteral("section-title"));
    resident->setWordWrap(true);
    texts->addWidget(resident);
  }
  // Stretch 1 gives the texts the width left by the icon, and their labels wrap within it.
  row->addLayout(texts, 1);
  card->body()->addLayout(row);
  layout->addWidget(card);
  // Takes the spare height, so the header and card stay at the top.
  layout->addStretch(1);
}

}  // namespace korindala::ui
