/*
 * Builds the modal that asks for a new password twice, plus two ready-made variants: one that can
 * be cancelled and one for the first run that cannot. A click on the save button checks both
 * fields with new_password_problem and emits accepted only when there is no problem. The dialog
 * neither stores the password nor closes itself on acceptance; the receiver of the signal does
 * that. ask_initial_password wraps the first-run variant in a local event loop to return the
 * password as a plain value.
 */
#include "foundation/shell/password_dialog.h"

#include <QEventLoop>
#include <QPointer>
#include <QVBoxLayout>

#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/shell/login.h"

namespace korindala::ui {

PasswordDialog::PasswordDialog(QWidget* anchor, const QString& title, const QString& subtitle,
                               const QString& save_label)
    : Modal(anchor, title, subtitle) {
  set_max_width(520);
  form_ = new Form;
  FormGrid* grid = form_->add_grid(1);
  password_ = new PasswordInput;
  password_->setObjectName(QStringLiteral("new-password"));
  confirmation_ = new PasswordInput;
  confirmation_->setObjectName(QStringLiteral("confirm-password"));
  Field* first = form_->add_field(grid, QStringLiteral("password"), QStringLiteral("Nouveau mot de passe"), password_, 1, true);
  first->set_hint(QStringLiteral("Au moins 6 caractères."));
  form_->add_field(grid, QStringLiteral("confirmation"), QStringLiteral("Confirmer le mot de passe"), confirmation_, 1, true);
  body()->addWidget(form_);

  // The button is created and wired here but not placed. Whoever builds a dialog must put
  // save_button() in the footer, as both functions below do.
  save_ = new Button(save_label, QStringLiteral("primary"), QStringLiteral("key-round"));
  save_->setObjectName(QStringLiteral("password-save"));
  form_->set_submit_button(save_);
  connect(save_, &QPushButton::clicked, this, [this] {
    const QString problem = new_password_problem(password_->text(), confirmation_->text());
    // Called even when the problem is empty, so that an accepted entry does not leave the message
    // of an earlier refusal.
    set_error(problem);
    if (problem.isEmpty()) emit accepted(password_->text());
  });
}

void PasswordDialog::set_error(const QString& error) { form_->set_error(error); }

void PasswordDialog::fill(const QString& password, const QString& confirmation) {
  password_->setText(password);
  confirmation_->setText(confirmation);
}

// Cancelling goes through close_modal and does not emit accepted, so the caller has to watch for
// the closing as well as for the signal.
PasswordDialog* make_password_change_dialog(QWidget* anchor) {
  auto* dialog = new PasswordDialog(anchor, QStringLiteral("Changement du mot de passe"),
                                    QStringLiteral("Pour votre première connexion, choisissez un nouveau mot de passe."),
                                    QStringLiteral("Enregistrer le mot de passe"));
  auto* cancel = new Button(QStringLiteral("Annuler"), QStringLiteral("ghost"));
  QObject::connect(cancel, &QPushButton::clicked, dialog, &Modal::close_modal);
  dialog->add_footer(cancel);
  dialog->add_footer(dialog->save_button());
  return dialog;
}

PasswordDialog* make_first_run_dialog(QWidget* anchor) {
  auto* dialog = new PasswordDialog(anchor, QStringLiteral("Premier démarrage : compte administrateur"),
                                    QStringLiteral("Choisissez le mot de passe du compte « admin »."),
                                    QStringLiteral("Créer le compte administrateur"));
  dialog->set_dismissable(false);
  auto* note = new MessageBox(QStringLiteral("Aucun compte n’existe encore."),
                              QStringLiteral("Ce mot de passe protège le compte administrateur « admin ». "
                                             "Il n’est jamais affiché : notez-le en lieu sûr."),
                              QStringLiteral("warning"));
  // The constructor has already put the form in the body; index 0 places the note above it.
  dialog->body()->insertWidget(0, note);
  dialog->add_footer(dialog->save_button());
  return dialog;
}

// Blocks its caller while the event loop runs. The result is empty only when the dialog was
// destroyed before a valid password was accepted.
std::optional<QString> ask_initial_password(QWidget* anchor) {
  QPointer<PasswordDialog> dialog = make_first_run_dialog(anchor);
  std::optional<QString> chosen;
  QEventLoop loop;
  // The lambda refers to locals of this function. With loop as the context object, the connection
  // ends when loop goes out of scope, so it cannot run after the return.
  QObject::connect(dialog, &PasswordDialog::accepted, &loop, [&](const QString& password) {
    chosen = password;
    loop.quit();
  });
  // Without this, a dialog destroyed from elsewhere, for instance along with its parent, would
  // leave the loop waiting for a signal that can no longer come.
  QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
  dialog->open();
  loop.exec();
  // The QPointer is null if the dialog was destroyed during the loop. Otherwise it is still open,
  // since accepting does not close it, and deletion is left to the event loop.
  if (dialog) {
    dialog->close_modal();
    dialog->deleteLater();
  }
  return chosen;
}

}  // namespace korindala::ui
