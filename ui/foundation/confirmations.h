#pragma once

#include <QString>

class QWidget;

namespace korindala::foundation {

// Asks the user to confirm a destructive or irreversible action.
class Confirmations {
 public:
  virtual ~Confirmations() = default;
  virtual bool ask(QWidget* parent, const QString& text) = 0;
};

// True when the user accepts `text`. Uses the installed asker (the shell's, or a test's),
// else a plain message box.
bool ask_confirmation(QWidget* parent, const QString& text);
// Installs `asker` (not owned); nullptr restores the default.
void set_confirmations(Confirmations* asker);

}  // namespace korindala::foundation
