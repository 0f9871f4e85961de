/*
 * Lays out the welcome panel and the login card, side by side or stacked according to the width,
 * and takes a user through login. Submitting checks the account at once and ends in one of three
 * ways: an error on the form, the logged_in signal, or a dialog that demands a new password first.
 * In that last case logged_in is held back until the password has been stored, so the owner of
 * this screen never receives a user who still has to change it. The width class sets direction and
 * margins, and each resize then refits the panel widths.
 */
#include "foundation/shell/login_screen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include "foundation/components/button.h"
#include "foundation/core_client.h"
#include "foundation/components/card.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/look/icons.h"
#include "foundation/shell/login.h"
#include "foundation/shell/password_dialog.h"
#include "foundation/look/responsive.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"
#include "foundation/typography.h"

namespace korindala::ui {
namespace {

// Returns the frame without a parent; the layout it is added to takes ownership. The minimum
// height set here gives way to the one apply_width chooses.
QWidget* welcome_panel(const foundation::SettingsMap& settings) {
  auto* hero = new QFrame;
  hero->setObjectName(QStringLiteral("login-hero"));
  hero->setMinimumHeight(300);
  auto* layout = new QVBoxLayout(hero);
  layout->setContentsMargins(40, 40, 40, 40);
  layout->setSpacing(16);
  layout->addStretch(1);
  auto* emblem = new QLabel;
  emblem->setPixmap(emblem_pixmap(92, 2.0));
  layout->addWidget(emblem);
  auto* title = new QLabel(foundation::setting_or(settings, QStringLiteral("app_name"), QStringLiteral("KORINDALA")));
  title->setObjectName(QStringLiteral("login-title"));
  title->setWordWrap(true);
  layout->addWidget(title);
  auto* tagline = new QLabel(QStringLiteral("Population • Ménages • Documents administratifs • Statistiques"));
  tagline->setObjectName(QStringLiteral("login-tagline"));
  tagline->setWordWrap(true);
  layout->addWidget(tagline);
  auto* pill = new QFrame;
  pill->setObjectName(QStringLiteral("login-pill"));
  auto* pill_row = new QHBoxLayout(pill);
  pill_row->setContentsMargins(12, 7, 14, 7);
  pill_row->setSpacing(8);
  auto* pill_icon = new QLabel;
  pill_icon->setPixmap(icon_pixmap(QStringLiteral("wifi-off"), theme::color(theme::kWhite), 16, 2.0));
  auto* pill_text = new QLabel(QStringLiteral("Véritable fichier SQLite — aucune connexion Internet"));
  pill_text->setObjectName(QStringLiteral("login-pill-text"));
  pill_row->addWidget(pill_icon);
  pill_row->addWidget(pill_text, 1);
  layout->addWidget(pill, 0, Qt::AlignLeft);
  layout->addStretch(1);
  return hero;
}

}  // namespace

LoginScreen::LoginScreen(const foundation::SettingsMap& settings, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("login"));
  set_style_property(this, "kind", QStringLiteral("page-background"));
  // A plain QWidget subclass does not paint its style sheet background without this attribute.
  setAttribute(Qt::WA_StyledBackground);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  // Stacked on small windows the panels may be taller than the window: they scroll.
  auto* scroll = new QScrollArea;
  set_style_property(scroll, "kind", QStringLiteral("page-scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);  // a click beside the fields leaves the cursor where it was
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  set_style_property(content, "kind", QStringLiteral("page-content"));
  scroll->setWidget(content);
  page->addWidget(scroll);
  outer_ = new QVBoxLayout(content);
  QVBoxLayout* outer = outer_;
  outer->setContentsMargins(28, 28, 28, 28);
  outer->addStretch(1);
  panels_ = new QBoxLayout(QBoxLayout::LeftToRight);
  panels_->setSpacing(24);
  outer->addLayout(panels_);
  outer->addStretch(1);

  QWidget* hero = welcome_panel(settings);
  auto* card = new Card;
  card->setObjectName(QStringLiteral("login-card"));
  card->set_padding(32);
  QVBoxLayout* body = card->body();
  body->setSpacing(14);
  auto* lock = new QLabel;
  lock->setObjectName(QStringLiteral("login-lock"));
  lock->setFixedSize(52, 52);
  lock->setAlignment(Qt::AlignCenter);
  lock->setPixmap(icon_pixmap(QStringLiteral("lock"), theme::color(theme::kRed), 24, 2.0));
  body->addWidget(lock);
  auto* heading = new QLabel(QStringLiteral("Connexion sécurisée"));
  heading->setObjectName(QStringLiteral("login-heading"));
  body->addWidget(heading);
  // A missing key reads as an empty string, so an office that has not entered its place yet gets
  // the first-use wording.
  const QString fokontany = settings.value(QStringLiteral("fokontany"));
  auto* place = new QLabel(fokontany.isEmpty() ? QStringLiteral("Première utilisation")
                                               : QStringLiteral("Fokontany %1").arg(fokontany));
  place->setObjectName(QStringLiteral("login-place"));
  body->addWidget(place);

  form_ = new Form;
  FormGrid* grid = form_->add_grid(1);
  username_ = new TextInput;
  username_->setObjectName(QStringLiteral("login-username"));
  username_->setText(QStringLiteral("admin"));
  password_ = new PasswordInput;
  password_->setObjectName(QStringLiteral("login-password"));
  form_->add_field(grid, QStringLiteral("username"), QStringLiteral("Identifiant"), username_);
  form_->add_field(grid, QStringLiteral("password"), QStringLiteral("Mot de passe"), password_);
  body->addWidget(form_);
  submit_ = new Button(QStringLiteral("Se connecter"), QStringLiteral("primary"), QStringLiteral("log-in"));
  submit_->setObjectName(QStringLiteral("login-submit"));
  submit_->set_size(QStringLiteral("lg"));
  form_->set_submit_button(submit_);
  connect(submit_, &QPushButton::clicked, this, &LoginScreen::submit);
  body->addWidget(submit_);

  auto* first = new QFrame;
  first->setObjectName(QStringLiteral("first-access"));
  auto* first_layout = new QVBoxLayout(first);
  first_layout->setContentsMargins(14, 12, 14, 12);
  first_layout->setSpacing(4);
  auto* first_text = new QLabel(foundation::french_spacing(QStringLiteral("<b>Premier accès :</b> identifiant <b>admin</b>")));
  first_text->setWordWrap(true);
  auto* first_note = new QLabel(foundation::french_spacing(QStringLiteral("Modifiez ce mot de passe dans « Utilisateurs & journal ».")));
  first_note->setObjectName(QStringLiteral("first-access-note"));
  first_note->setWordWrap(true);
  first_layout->addWidget(first_text);
  first_layout->addWidget(first_note);
  body->addWidget(first);

  hero_ = hero;
  card_ = card;
  // Never squeezed below their height: the page scrolls instead.
  hero->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  // Hero and card share the width 6 to 5 up to the maximums set in fit_panels; the equal stretches
  // on both sides keep the pair centred.
  panels_->addStretch(1);
  panels_->addWidget(hero, 6);
  panels_->addWidget(card, 5);
  panels_->addStretch(1);
  // Registered last because apply_width uses the layouts and both panels, which must exist by
  // then.
  follow_width(this, [this](WidthClass w) { apply_width(w); });
}

QString LoginScreen::error() const { return form_->error(); }

PasswordDialog* LoginScreen::password_dialog() const { return change_dialog_; }

void LoginScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Focus is placed on the first show only, so hiding and showing the screen again does not move
  // the cursor or select the text.
  if (!focused_once_) {
    focused_once_ = true;
    (start_on_password_ ? password_ : username_)->setFocus();
    // The pre-filled identifier is selected: another clerk types over it, admin presses Tab.
    if (!start_on_password_) username_->selectAll();
  }
}

// Works before or after the first show: before it, the flag steers showEvent; after it, the focus
// moves at once.
void LoginScreen::start_on_password() {
  start_on_password_ = true;
  if (focused_once_) password_->setFocus();
}

// The margins and stacked_ must be set before fit_panels runs, since it computes the widths from
// them.
void LoginScreen::apply_width(WidthClass width) {
  stacked_ = panels_stack(width);
  panels_->setDirection(stacked_ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  hero_->setMinimumHeight(stacked_ ? 0 : 320);
  panels_->setAlignment(hero_, stacked_ ? Qt::AlignHCenter : Qt::Alignment());
  panels_->setAlignment(card_, stacked_ ? Qt::AlignHCenter : Qt::Alignment());
  const int m = content_margin(width);
  outer_->setContentsMargins(m, m, m, m);
  fit_panels();
}

// With margins of 28, a stacked window 500 px wide gives panels of 444, and one of 800 gives 560
// instead of 744. A window narrower than its margins gives 0, never a negative width.
void LoginScreen::fit_panels() {
  if (stacked_) {
    // One above the other, both as wide as the window allows, up to 560 px.
    const int w = qMin(560, width() - 2 * outer_->contentsMargins().left());
    hero_->setFixedWidth(qMax(0, w));
    card_->setFixedWidth(qMax(0, w));
  } else {
    // Stacking fixes the widths, which sets minimum and maximum together; both have to be released
    // on the way back to side by side.
    hero_->setMinimumWidth(0);
    card_->setMinimumWidth(0);
    hero_->setMaximumWidth(640);
    card_->setMaximumWidth(480);
  }
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fit_panels();
}

void LoginScreen::submit() {
  // Ignores a second submit while one is still being handled.
  if (submit_->loading()) return;
  submit_->set_loading(true);
  form_->set_error(QString());
  const LoginOutcome outcome = attempt_login(username_->text(), password_->text());
  submit_->set_loading(false);
  if (!outcome.user) {
    form_->set_error(outcome.error);
    return;
  }
  // The account is already verified here, but logged_in waits for the new password.
  if (outcome.user->must_change_password == 1) {
    ask_new_password(*outcome.user);
    return;
  }
  emit logged_in(*outcome.user);
}

// The handlers capture the user by value because the outcome it comes from is local to submit.
// They also hold this dialog's own pointer, so they keep acting on it even if change_dialog_ is
// replaced.
void LoginScreen::ask_new_password(const foundation::SessionUser& user) {
  if (change_dialog_) change_dialog_->deleteLater();
  change_dialog_ = make_password_change_dialog(this);
  PasswordDialog* dialog = change_dialog_;
  connect(dialog, &PasswordDialog::accepted, this, [this, dialog, user](const QString& password) {
    dialog->save_button()->set_loading(true);
    try {
      change_password(user.id, password);
    } catch (const foundation::CoreError& e) {
      // After a failure the dialog stays open with the error text and its button usable, so the
      // user can try again.
      dialog->save_button()->set_loading(false);
      dialog->set_error(e.text());
      return;
    }
    dialog->save_button()->set_loading(false);
    // The record was read before the change and still carries the flag, so a corrected copy is
    // passed on.
    foundation::SessionUser changed = user;
    changed.must_change_password = 0;
    // Without this, closing the dialog after a success would also run the handler below, which
    // treats it as cancelled and clears the password field.
    disconnect(dialog, &Modal::closed, this, nullptr);
    dialog->close_modal();
    dialog->deleteLater();
    // Comes last because AppRoot answers by replacing this screen; it deletes the old view later,
    // so this handler can still return.
    emit logged_in(changed);
  });
  connect(dialog, &Modal::closed, this, [this, dialog] {
    // Closed without a new password: back to the login, nobody logged in.
    password_->clear();
    dialog->deleteLater();
  });
  dialog->open();
}

}  // namespace korindala::ui
