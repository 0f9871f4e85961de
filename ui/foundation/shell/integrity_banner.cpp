/*
 * Builds a banner that states the damage, advises what to do and quotes SQLite's report. The
 * prefix is joined to the report once, in the constructor, so the label and report_text() give the
 * same string. The button only emits open_backup; opening the screen is left to whoever connects
 * to it.
 */
#include "foundation/shell/integrity_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/components/button.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"

namespace korindala::ui {

IntegrityBanner::IntegrityBanner(const QString& report, QWidget* parent)
    : QFrame(parent), report_(QStringLiteral("Intégrité SQLite : ") + report) {
  setObjectName(QStringLiteral("integrity-banner"));
  set_style_property(this, "kind", QStringLiteral("integrity-banner"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(12);
  auto* icon_label = new QLabel;
  icon_label->setPixmap(icon_pixmap(QStringLiteral("triangle-alert"), QColor("#ffffff"), 22, 2.0));
  row->addWidget(icon_label, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new QLabel(QStringLiteral("La base de données est endommagée."));
  set_style_property(title, "kind", QStringLiteral("strong"));
  auto* text = new QLabel(QStringLiteral("Faites une sauvegarde, puis restaurez une copie saine depuis l’écran "
                                         "Sauvegarde / restauration avant de continuer la saisie."));
  text->setWordWrap(true);
  auto* detail = new QLabel(report_);
  detail->setObjectName(QStringLiteral("integrity-report"));
  detail->setWordWrap(true);
  // The report can be selected with the mouse, so a user can copy the exact wording when asking
  // for help.
  detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
  texts->addWidget(title);
  texts->addWidget(text);
  texts->addWidget(detail);
  // The stretch gives the spare width to the texts, which wrap, while the icon and the button keep
  // their own width.
  row->addLayout(texts, 1);
  auto* go = new Button(QStringLiteral("Sauvegarde / restauration"), QStringLiteral("secondary"),
                        QStringLiteral("database-backup"));
  go->setObjectName(QStringLiteral("integrity-open-backup"));
  go->set_size(QStringLiteral("sm"));
  connect(go, &QPushButton::clicked, this, &IntegrityBanner::open_backup);
  row->addWidget(go, 0, Qt::AlignVCenter);
}

}  // namespace korindala::ui
