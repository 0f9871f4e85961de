#pragma once

#include <QPushButton>
#include <QString>

class QKeyEvent;
class QTimer;

namespace korindala::ui {

// Enter or Return without modifier: what activates the focused button, item or tile.
bool is_enter_key(const QKeyEvent* event);
// From then on Enter clicks whatever push or tool button has the focus (the theme's Button
// does it itself), outside Qt's own dialogs which have their default buttons. Once per run.
void install_enter_activation();

// Push button of the theme: variant primary (default), secondary, ghost, danger, success;
// size sm, md (default), lg; an optional icon before the text. While loading it shows a
// spinning icon in place of its own and is disabled.
class Button : public QPushButton {
  Q_OBJECT
 public:
  explicit Button(const QString& text, const QString& variant = QStringLiteral("primary"),
                  QWidget* parent = nullptr);
  Button(const QString& text, const QString& variant, const QString& icon_name,
         QWidget* parent = nullptr);

  void set_variant(const QString& variant);
  QString variant() const { return variant_; }
  void set_size(const QString& size);  // "sm", "md", "lg"
  void set_icon_name(const QString& icon_name);

  // Loading keeps the button disabled until it ends; the enabled state it had is restored.
  void set_loading(bool loading);
  bool loading() const { return loading_; }

 protected:
  void changeEvent(QEvent* event) override;
  // Enter clicks it as Space does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void refresh_icon();
  int icon_size() const;

  QString variant_;
  QString size_ = QStringLiteral("md");
  QString icon_name_;
  bool loading_ = false;
  bool enabled_before_loading_ = true;
  int spin_angle_ = 0;
  QTimer* spin_timer_ = nullptr;
};

}  // namespace korindala::ui
