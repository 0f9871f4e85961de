#pragma once

#include <QString>

class QWidget;

namespace korindala::foundation {

// A yes/no question: its text (naming the record), the words of its two answers, its title.
struct Question {
  QString text{};
  QString confirm_label = QStringLiteral("Confirmer");
  QString cancel_label = QStringLiteral("Annuler");
  QString title = QStringLiteral("Confirmation");
  bool danger = true;          // the confirming answer destroys or discards something
  bool focus_cancel = false;   // the keyboard starts on the cancelling answer
};

// Asks the user to confirm a destructive or irreversible action.
class Confirmations {
 public:
  virtual ~Confirmations() = default;
  virtual bool ask(QWidget* parent, const QString& text) = 0;
  // A question with its own answers; askers that only show texts fall back to ask().
  virtual bool ask_question(QWidget* parent, const Question& question) { return ask(parent, question.text); }
};

// True when the user accepts `text`. Uses the installed asker (the shell's, or a test's),
// else a plain message box.
bool ask_confirmation(QWidget* parent, const QString& text);
bool ask_confirmation(QWidget* parent, const Question& question);
// Installs `asker` (not owned); nullptr restores the default.
void set_confirmations(Confirmations* asker);

// The question a form with unsaved changes asks before closing: "Abandonner" discards them,
// "Continuer la saisie" keeps the form open.
Question discard_changes_question();

}  // namespace korindala::foundation
