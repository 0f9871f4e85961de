/*
 * Builds the warning strip as a row of icon, text and button, and holds the rule for when to show
 * it. The banner neither reads settings nor changes screen: it emits configure, and its owner
 * decides what follows. setup_banner_shown is separate from the widget, so the owner must call it
 * again when the setting or the screen changes.
 */
#include "foundation/shell/setup_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/components/button.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"

namespace korindala::ui {

SetupBanner::SetupBanner(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("setup-banner"));
  set_style_property(this, "kind", QStringLiteral("setup-banner"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(12);
  auto* icon_label = new QLabel;
  icon_label->setPixmap(icon_pixmap(QStringLiteral("triangle-alert"), QColor("#a36a00"), 20, 2.0));
  row->addWidget(icon_label, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new QLabel(QStringLiteral("Configuration initiale incomplète."));
  set_style_property(title, "kind", QStringLiteral("strong"));
  auto* text = new QLabel(QStringLiteral("Renseignez le Fokontany, le Chef et les logos gauche, central et droit "
                                         "avant de délivrer des documents."));
  text->setWordWrap(true);
  texts->addWidget(title);
  texts->addWidget(text);
  // The texts take the remaining width, which keeps the button at the right edge.
  row->addLayout(texts, 1);
  auto* configure_button = new Button(QStringLiteral("Configurer"), QStringLiteral("secondary"), QStringLiteral("settings"));
  configure_button->setObjectName(QStringLiteral("setup-configure"));
  configure_button->set_size(QStringLiteral("sm"));
  connect(configure_button, &QPushButton::clicked, this, &SetupBanner::configure);
  row->addWidget(configure_button, 0, Qt::AlignVCenter);
}

// Trimming makes a name of spaces count as empty: "  " on "agenda" gives true, on "settings"
// false. The Chef and the logos named in the banner's text are not looked at.
bool setup_banner_shown(const QString& fokontany, const QString& page_key) {
  return fokontany.trimmed().isEmpty() && page_key != u"settings";
}

}  // namespace korindala::ui
