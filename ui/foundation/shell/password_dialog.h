#pragma once

#include <QString>
#include <optional>

#include "foundation/components/modal.h"

namespace korindala::ui {

class Button;
class Form;
class PasswordInput;

// Asks a new password twice (at least 6 characters, both alike) and hands it over through
// `accepted`; refusals show in the form's error box.
class PasswordDialog : public Modal {
  Q_OBJECT
 public:
  PasswordDialog(QWidget* anchor, const QString& title, const QString& subtitle, const QString& save_label);
  Form* form() const { return form_; }
  Button* save_button() const { return save_; }
  void set_error(const QString& error);
  // Fills both fields (tests, screenshots).
  void fill(const QString& password, const QString& confirmation);

 signals:
  void accepted(const QString& password);

 private:
  Form* form_;
  PasswordInput* password_;
  PasswordInput* confirmation_;
  Button* save_;
};

// The forced change at a first login.
PasswordDialog* make_password_change_dialog(QWidget* anchor);

// The first-run dialog for the account "admin": cannot be dismissed; waits for a valid
// password. Nothing when the application quits meanwhile.
PasswordDialog* make_first_run_dialog(QWidget* anchor);
std::optional<QString> ask_initial_password(QWidget* anchor);

}  // namespace korindala::ui
