#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QFrame;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace korindala::ui {

class Button;

// Gives each "Imprimer…" button under `scope` the tooltip of its shortcut, Ctrl+P.
void mark_print_shortcut(QWidget* scope);

// A dialog drawn inside the window: a dark translucent backdrop over the whole window and a
// card centred on it, with a header (title, optional subtitle, a close button named
// "Fermer"), a scrolling body and an optional footer whose buttons sit at the right.
// A press on the backdrop, the close button, Esc or the form footer's "Annuler" asks to close
// it (request_close): a close guard may keep it open (forms with unsaved changes). Width up to 900 px unless set,
// height at most 94 % of the window; full-screen on request; nearly the whole window on
// narrow windows. Lives while `anchor` (the screen that opened it) lives.
class Modal : public QWidget {
  Q_OBJECT
 public:
  Modal(QWidget* anchor, const QString& title, const QString& subtitle = QString());

  QVBoxLayout* body() const { return body_layout_; }
  QWidget* body_widget() const { return body_content_; }
  // Footer buttons, left to right; the footer shows once it has one.
  void add_footer(QWidget* widget);
  // A footer widget at the left end, away from the main buttons (e.g. a paper of the record).
  void add_footer_start(QWidget* widget);
  // The usual form footer: "Annuler" (ghost, closes) then the main button, which is returned.
  Button* add_form_footer(const QString& main_label);
  // The form footer's "Annuler", null without one.
  Button* cancel_button() const { return cancel_; }
  void set_title(const QString& title);
  void set_subtitle(const QString& subtitle);
  QString title() const;
  void set_max_width(int pixels);
  void set_full_screen(bool full_screen);
  // A dialog that must be answered: no close button, backdrop and Esc do nothing.
  void set_dismissable(bool dismissable);
  // What Enter runs when the focus is on no button, and Ctrl+Enter wherever it is (a text
  // area takes Enter). Unset: the rightmost shown footer button (the main one).
  void set_default_button(QAbstractButton* button);
  QAbstractButton* default_button() const;

  void open();
  // Opens this dialog as a screen's one dialog: `current` is closed first and then points
  // here; the dialog deletes itself once closed.
  void open_in(QPointer<Modal>& current);
  // Hides the dialog and emits `closed` (once per opening), whatever the guard says.
  void close_modal();
  // What the user's ways of closing do: closes unless the guard answers false. True when closed.
  bool request_close();
  // Asked before the user's ways of closing close the dialog; false keeps it open.
  void set_close_guard(std::function<bool()> allow_close);
  bool is_open() const { return open_; }
  // The open dialog on top in `window`, if any (keyboard shortcuts of the screen behind wait).
  static Modal* top_open(const QWidget* window);

  QAbstractButton* close_button() const;
  QWidget* card() const;

 signals:
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void attach_to_window();
  void reposition();
  void focus_first();

  QPointer<QWidget> anchor_;
  QPointer<QWidget> return_focus_;  // the control that had the focus when the dialog opened
  QPointer<QAbstractButton> default_button_;
  QPointer<QWidget> host_;
  QFrame* card_;
  QLabel* title_;
  QLabel* subtitle_;
  QToolButton* close_;
  Button* cancel_ = nullptr;
  QScrollArea* scroll_;
  QWidget* body_content_;
  QVBoxLayout* body_layout_;
  QFrame* footer_;
  QHBoxLayout* footer_layout_;
  int max_width_;
  int footer_start_count_ = 0;
  bool full_screen_ = false;
  bool dismissable_ = true;
  bool open_ = false;
  std::function<bool()> close_guard_;
  QMetaObject::Connection focus_guard_;
};

}  // namespace korindala::ui
