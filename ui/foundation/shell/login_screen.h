#pragma once

#include <QPointer>
#include <QWidget>

#include "foundation/session_user.h"
#include "foundation/settings.h"

class QBoxLayout;
class QLineEdit;
class QVBoxLayout;

namespace korindala::ui {

class Button;
class Form;
class PasswordDialog;
enum class WidthClass;

// Two panels (one above the other on narrow windows): the red-to-yellow welcome panel and the
// card with the login form. A first login with `must_change_password` asks a new password
// before `logged_in`; closing that dialog leaves nobody logged in.
class LoginScreen : public QWidget {
  Q_OBJECT
 public:
  explicit LoginScreen(const foundation::SettingsMap& settings, QWidget* parent = nullptr);

  QLineEdit* username_input() const { return username_; }
  QLineEdit* password_input() const { return password_; }
  Button* submit_button() const { return submit_; }
  QString error() const;
  // The forced password change while it is open.
  PasswordDialog* password_dialog() const;

  void submit();
  // The first run has just chosen the password of the pre-filled identifier: the cursor
  // starts in "Mot de passe" instead.
  void start_on_password();

 signals:
  void logged_in(const foundation::SessionUser& user);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ask_new_password(const foundation::SessionUser& user);
  void apply_width(WidthClass width);
  void fit_panels();

  QVBoxLayout* outer_;
  QBoxLayout* panels_;
  QWidget* hero_;
  QWidget* card_;
  Form* form_;
  QLineEdit* username_;
  QLineEdit* password_;
  Button* submit_;
  QPointer<PasswordDialog> change_dialog_;
  bool focused_once_ = false;
  bool start_on_password_ = false;
  bool stacked_ = false;
};

}  // namespace korindala::ui
