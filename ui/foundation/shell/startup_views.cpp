/*
 * Builds the two pages shown around start-up: a splash, and the card for a start-up that failed.
 * Each hands a new Card to centred(), then fills the layout it gets back. The failure card takes
 * its wording from startup_card_text(), whose offers_restore flag also decides whether a restore
 * button is created. The buttons do nothing themselves: their clicks leave as the view's retry,
 * quit and restore signals, for its owner to act on. Title and error go into their labels through
 * french_spacing() and are read back through plain_spacing().
 */
#include "foundation/shell/startup_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/feedback.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"
#include "foundation/typography.h"

namespace korindala::ui {
namespace {

// A page-background widget holding `card` in its centre.
QVBoxLayout* centred(QWidget* page, Card* card, int width) {
  set_style_property(page, "kind", QStringLiteral("page-background"));
  // Qt does not paint a style sheet background on a plain QWidget subclass unless this attribute
  // is set.
  page->setAttribute(Qt::WA_StyledBackground);
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(16, 16, 16, 16);
  outer->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  card->setMaximumWidth(width);
  // Vertically the size hint is the upper limit, so the card stays as tall as its content and the
  // stretches above and below take the spare height.
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  // The stretches of 1, 10 and 1 give the card about 10/12 of the row until it reaches its maximum
  // width. With a width of 460 that happens at a row of about 552 px; beyond it the sides share
  // the rest.
  row->addWidget(card, 10);
  row->addStretch(1);
  // This also makes the page the parent of the card, which was created without one, so the page
  // deletes it.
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

StartupCardText startup_card_text(const StartupOutcome& outcome) {
  using F = core::DatabaseFault;
  // The fault is read only when the database failed; for other failures it has no bearing on the
  // text.
  if (!outcome.database_failed)
    return {QStringLiteral("Démarrage impossible"),
            QStringLiteral("Korindala n’a pas pu terminer son démarrage.")};
  switch (outcome.fault) {
    case F::Locked:
      return {QStringLiteral("Base de données occupée par un autre programme"),
              QStringLiteral("Un autre programme garde le fichier de la base verrouillé (un visualiseur de base de "
                             "données, une synchronisation ou un antivirus, par exemple). Fermez-le, puis cliquez sur "
                             "« Réessayer ».")};
    case F::ReadOnly:
      return {QStringLiteral("Base de données en lecture seule"),
              QStringLiteral("Korindala ne peut pas écrire dans le fichier de la base ou dans son dossier. Retirez "
                             "l’attribut « Lecture seule » du fichier, vérifiez les droits du dossier, puis cliquez sur "
                             "« Réessayer ».")};
    case F::Empty:
      // The trailing `true` fills offers_restore. The returns that leave it out keep the member's
      // default of false: there the user clears the cause and tries again with the same file.
      return {QStringLiteral("Base de données vide"),
              QStringLiteral("Le fichier de la base existe mais ne contient plus rien, après une coupure de courant "
                             "ou une copie interrompue par exemple. Korindala ne le remplace pas par un registre vide : "
                             "restaurez une sauvegarde."),
              true};
    case F::NotKorindala:
      return {QStringLiteral("Ce fichier n’est pas une base de Korindala"),
              QStringLiteral("Le fichier placé à l’emplacement de la base n’est pas un registre de Korindala. "
                             "Korindala ne l’a pas modifié. Remettez le bon fichier à sa place ou restaurez une "
                             "sauvegarde."),
              true};
    case F::Damaged:
      return {QStringLiteral("Base de données endommagée"),
              QStringLiteral("SQLite signale que le fichier de la base est endommagé. Korindala n’y écrit plus rien : "
                             "restaurez une sauvegarde récente."),
              true};
    case F::DiskFull:
      return {QStringLiteral("Disque plein"),
              QStringLiteral("Il ne reste plus assez de place sur le disque pour ouvrir la base. Libérez de l’espace "
                             "(corbeille, téléchargements), puis cliquez sur « Réessayer ».")};
    case F::Other: break;
  }
  // Reached for Other and for a value that matches no case, so the function returns a text
  // whatever the fault.
  return {QStringLiteral("Ouverture de la base impossible"),
          QStringLiteral("Korindala n’a pas pu ouvrir ou préparer sa base de données.")};
}

// `outcome` is only read here and no reference to it is kept; the labels hold their own text, so
// another failure needs a new view.
StartupErrorView::StartupErrorView(const StartupOutcome& outcome, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("startup-error"));
  const StartupCardText card_text = startup_card_text(outcome);
  auto* card = new Card;
  card->set_padding(32);
  card->set_accent(theme::color(theme::kRed), theme::kStatTopBorder);
  QVBoxLayout* body = centred(this, card, 680);
  body->setSpacing(14);
  auto* icon_label = new QLabel;
  icon_label->setPixmap(icon_pixmap(QStringLiteral("triangle-alert"), theme::color(theme::kRed), 44, 2.0));
  body->addWidget(icon_label);
  title_ = new QLabel(foundation::french_spacing(card_text.title));
  title_->setObjectName(QStringLiteral("startup-title"));
  title_->setWordWrap(true);
  body->addWidget(title_);
  auto* explanation = new QLabel(foundation::french_spacing(card_text.text));
  explanation->setObjectName(QStringLiteral("startup-explanation"));
  explanation->setWordWrap(true);
  body->addWidget(explanation);
  if (!outcome.database_path.isEmpty()) {
    // The path skips french_spacing(): in a folder named "Registre !" it would swap the space for
    // a no-break one, and a path copied from the label would no longer match the file.
    auto* path = new QLabel(QStringLiteral("Fichier : ") + outcome.database_path);
    path->setObjectName(QStringLiteral("startup-path"));
    set_style_property(path, "kind", QStringLiteral("muted"));
    path->setWordWrap(true);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->addWidget(path);
  }
  // Created even when the error is empty, because error_text() uses text_ without a null check.
  text_ = new QLabel(foundation::french_spacing(outcome.error));
  text_->setObjectName(QStringLiteral("startup-text"));
  set_style_property(text_, "kind", QStringLiteral("muted"));
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  body->addWidget(text_);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(10);
  // A Damaged fault gives three buttons, a Locked one only two; restore_ then keeps the nullptr of
  // its declaration.
  if (card_text.offers_restore) {
    restore_ = new Button(QStringLiteral("Restaurer une sauvegarde…"), QStringLiteral("secondary"),
                          QStringLiteral("database-backup"));
    restore_->setObjectName(QStringLiteral("startup-restore"));
    // Signal connected to signal: the `checked` argument of clicked is dropped, since restore()
    // takes none.
    connect(restore_, &QPushButton::clicked, this, &StartupErrorView::restore);
    actions->addWidget(restore_);
  }
  // Added with or without the restore button, so that "Quitter" and "Réessayer" stay on the right
  // in both cases.
  actions->addStretch(1);
  quit_ = new Button(QStringLiteral("Quitter"), QStringLiteral("ghost"));
  quit_->setObjectName(QStringLiteral("startup-quit"));
  connect(quit_, &QPushButton::clicked, this, &StartupErrorView::quit);
  actions->addWidget(quit_);
  retry_ = new Button(QStringLiteral("Réessayer"), QStringLiteral("primary"), QStringLiteral("refresh-cw"));
  retry_->setObjectName(QStringLiteral("startup-retry"));
  connect(retry_, &QPushButton::clicked, this, &StartupErrorView::retry);
  actions->addWidget(retry_);
  body->addLayout(actions);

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

QString StartupErrorView::title_text() const { return foundation::plain_spacing(title_->text()); }
// No-break spaces that were already in the error also come back as ordinary ones, so the result
// can differ from the outcome's own string.
QString StartupErrorView::error_text() const { return foundation::plain_spacing(text_->text()); }

}  // namespace korindala::ui
