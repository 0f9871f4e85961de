#include "foundation/shell/startup_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/components/card.h"
#include "foundation/components/feedback.h"
#include "foundation/shell/icons.h"
#include "foundation/shell/style.h"
#include "foundation/shell/theme.h"

namespace korindala::ui {
namespace {

// A page-background widget holding `card` in its centre.
QVBoxLayout* centred(QWidget* page, Card* card, int width) {
  set_style_property(page, "kind", QStringLiteral("page-background"));
  page->setAttribute(Qt::WA_StyledBackground);
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(16, 16, 16, 16);
  outer->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  card->setMaximumWidth(width);
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  row->addWidget(card, 10);
  row->addStretch(1);
  outer->addLayout(row);
  outer->addStretch(1);
  return card->body();
}

}  // namespace

SplashView::SplashView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("splash"));
  auto* card = new Card;
  card->set_padding(36);
  QVBoxLayout* body = centred(this, card, 460);
  body->setSpacing(14);
  auto* emblem = new QLabel;
  emblem->setPixmap(emblem_pixmap(96, 2.0));
  emblem->setAlignment(Qt::AlignCenter);
  body->addWidget(emblem);
  auto* title = new QLabel(QStringLiteral("KORINDALA"));
  title->setObjectName(QStringLiteral("splash-title"));
  title->setAlignment(Qt::AlignCenter);
  body->addWidget(title);
  body->addWidget(new InlineLoader(QStringLiteral("Initialisation de la base SQLite réelle…")));
}

StartupErrorView::StartupErrorView(const QString& error, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("startup-error"));
  auto* card = new Card;
  card->set_padding(32);
  card->set_accent(theme::color(theme::kRed), theme::kStatTopBorder);
  QVBoxLayout* body = centred(this, card, 640);
  body->setSpacing(14);
  auto* icon_label = new QLabel;
  icon_label->setPixmap(icon_pixmap(QStringLiteral("triangle-alert"), theme::color(theme::kRed), 44, 2.0));
  body->addWidget(icon_label);
  auto* title = new QLabel(QStringLiteral("Mode application de bureau requis"));
  title->setObjectName(QStringLiteral("startup-title"));
  title->setWordWrap(true);
  body->addWidget(title);
  text_ = new QLabel(error);
  text_->setObjectName(QStringLiteral("startup-text"));
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  body->addWidget(text_);
  auto* offline = new QHBoxLayout;
  offline->setSpacing(8);
  auto* offline_icon = new QLabel;
  offline_icon->setPixmap(icon_pixmap(QStringLiteral("wifi-off"), theme::color(theme::kGreen), 18, 2.0));
  auto* offline_text = new QLabel(QStringLiteral("L'application finale ne nécessite aucune connexion Internet."));
  offline_text->setObjectName(QStringLiteral("startup-offline"));
  offline_text->setWordWrap(true);
  offline->addWidget(offline_icon);
  offline->addWidget(offline_text, 1);
  body->addLayout(offline);
}

QString StartupErrorView::error_text() const { return text_->text(); }

}  // namespace korindala::ui
