#pragma once

#include <QFrame>
#include <QPointer>
#include <memory>

#include "foundation/core_client.h"
#include "foundation/shell/reminder_host.h"

class QLabel;

namespace korindala::ui {
class Button;
class Form;
class Modal;
class ShellServices;
}  // namespace korindala::ui

namespace korindala::activities {

// The agenda's reminders as the shell hosts them: the due check and the banner.
class AgendaReminders : public ui::ReminderSource {
 public:
  std::optional<foundation::Row> check_due_reminder() override;
  QWidget* make_banner(const foundation::Row& reminder, ui::ShellServices& shell) override;
};

// The due reminder at the top of every screen: its moment, title and details, with
// "Marquer comme terminé" (the agenda's own action, journaled as there), "Rappeler" (a new
// moment), "Supprimer" (the event) and "Agenda"; with several reminders due, also one action
// that marks them all done. A LECTURE user gets only "Agenda". Rappeler and Supprimer write no
// journal row.
class ReminderBanner : public QFrame {
  Q_OBJECT
 public:
  ReminderBanner(foundation::Row reminder, ui::ShellServices& shell, QWidget* parent = nullptr);

  ui::Button* done_button() const { return done_; }
  ui::Button* all_done_button() const { return all_done_; }
  ui::Button* snooze_button() const { return snooze_; }
  ui::Button* delete_button() const { return delete_; }
  ui::Button* agenda_button() const { return agenda_; }
  QString heading() const;
  QString title() const;
  QString details() const;

  // "Personnaliser le prochain rappel", pre-filled one hour from now.
  void open_snooze_dialog();
  ui::Modal* snooze_dialog() const;
  ui::Form* snooze_form() const;

 private:
  void snooze();
  void delete_event();
  void mark_done();
  void mark_all_done();
  // The reminder was handled: drop it and look for the next one at once.
  void handled();

  foundation::Row reminder_;
  ui::ShellServices& shell_;
  QLabel* heading_;
  QLabel* title_;
  QLabel* details_;
  QLabel* error_;
  ui::Button* done_ = nullptr;
  ui::Button* all_done_ = nullptr;
  ui::Button* snooze_ = nullptr;
  ui::Button* delete_ = nullptr;
  ui::Button* agenda_ = nullptr;
  QPointer<ui::Modal> dialog_;
  QPointer<ui::Form> form_;
};

}  // namespace korindala::activities
