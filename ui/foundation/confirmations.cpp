/*
 * Puts yes/no questions to the user through the installed asker when there is one, otherwise
 * through a plain message box. Callers get a single bool and needn't know which of the two
 * answered.
 */
#include "foundation/confirmations.h"

#include <QMessageBox>
#include <QPushButton>

namespace korindala::foundation {
namespace {

// Shared by the whole program and not owned: an asker must be replaced or reset to nullptr before
// it is destroyed.
Confirmations* installed = nullptr;

bool ask_with_message_box(QWidget* parent, const Question& q) {
  QMessageBox box(QMessageBox::Warning, q.title, q.text, QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(q.confirm_label, QMessageBox::AcceptRole);
  box.addButton(q.cancel_label, QMessageBox::RejectRole);
  box.exec();
  // Only the confirming button counts as yes, so Escape or closing the window refuses.
  return box.clickedButton() == yes;
}

}  // namespace

bool ask_confirmation(QWidget* parent, const QString& text) {
  if (installed) return installed->ask(parent, text);
  // Title and answer labels come from Question's default values.
  Question q;
  q.text = text;
  return ask_with_message_box(parent, q);
}

bool ask_confirmation(QWidget* parent, const Question& question) {
  if (installed) return installed->ask_question(parent, question);
  return ask_with_message_box(parent, question);
}

void set_confirmations(Confirmations* asker) { installed = asker; }

Question discard_changes_question() {
  Question q;
  q.title = QStringLiteral("Modifications non enregistrées");
  q.text = QStringLiteral("Les informations saisies n’ont pas été enregistrées. Les abandonner ?");
  q.confirm_label = QStringLiteral("Abandonner");
  q.cancel_label = QStringLiteral("Continuer la saisie");
  q.focus_cancel = true;  // Enter by habit must not throw the form away
  return q;
}

}  // namespace korindala::foundation
