/*
 * Shows a due agenda event as a banner and lets the user finish, postpone or delete it, or go to
 * the agenda. AgendaReminders supplies the due event and builds the banner; the banner keeps its
 * own copy of the row and acts through AgendaStore. Each action that succeeds ends in handled(),
 * which refreshes open agendas and tells the shell, while a failure leaves the banner in place
 * with its message. Snoozing goes through a dialog of its own, whose errors show in its form.
 */
#include "activities/reminder_banner.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "activities/agenda_screen.h"
#include "activities/agenda_store.h"
#include "foundation/components/button.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/modal.h"
#include "foundation/confirmations.h"
#include "foundation/formatting.h"
#include "foundation/look/icons.h"
#include "foundation/shell/reminder_host.h"
#include "foundation/look/responsive.h"
#include "foundation/shell/shell_services.h"
#include "foundation/look/style.h"

namespace korindala::activities {

std::optional<foundation::Row> AgendaReminders::check_due_reminder() { return AgendaStore::due_reminder(); }

QWidget* AgendaReminders::make_banner(const foundation::Row& reminder, ui::ShellServices& shell) {
  return new ReminderBanner(reminder, shell);
}

// The reminder is stored by value, but the shell only by reference, so the shell must outlive the
// banner.
ReminderBanner::ReminderBanner(foundation::Row reminder, ui::ShellServices& shell, QWidget* parent)
    : QFrame(parent), reminder_(std::move(reminder)), shell_(shell) {
  setObjectName(QStringLiteral("reminder-banner"));
  ui::set_style_property(this, "kind", QStringLiteral("reminder-banner"));
  auto* row = new QGridLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  row->setHorizontalSpacing(14);
  row->setVerticalSpacing(10);
  auto* icon = new QLabel;
  icon->setObjectName(QStringLiteral("reminder-icon"));
  icon->setPixmap(ui::icon_pixmap(QStringLiteral("alarm-clock"), QColor("#ffffff"), 22, devicePixelRatioF()));
  icon->setFixedSize(42, 42);
  icon->setAlignment(Qt::AlignCenter);
  row->addWidget(icon, 0, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  heading_ = new QLabel(AgendaStore::banner_heading(reminder_));
  heading_->setObjectName(QStringLiteral("reminder-heading"));
  title_ = new QLabel(reminder_.text("title"));
  title_->setObjectName(QStringLiteral("reminder-title"));
  title_->setWordWrap(true);
  details_ = new QLabel(AgendaStore::banner_details(reminder_));
  details_->setObjectName(QStringLiteral("reminder-details"));
  details_->setWordWrap(true);
  // An event without details leaves no blank line between the title and the buttons.
  details_->setVisible(!details_->text().isEmpty());
  error_ = new QLabel;
  ui::set_style_property(error_, "kind", QStringLiteral("field-error"));
  error_->setWordWrap(true);
  // Stays hidden until an action fails; mark_done(), mark_all_done() and delete_event() write
  // their error here.
  error_->hide();
  for (QLabel* label : {heading_, title_, details_, error_}) texts->addWidget(label);
  row->addLayout(texts, 0, 1);
  row->setColumnStretch(1, 1);

  auto* actions_box = new QWidget;
  auto* actions = new QHBoxLayout(actions_box);
  actions->setContentsMargins(0, 0, 0, 0);
  actions->setSpacing(8);
  // Each call appends its button to the row, so the order of the calls below is the order on
  // screen.
  auto small = [&](const QString& text, const QString& variant, const QString& icon_name) {
    auto* b = new ui::Button(text, variant, icon_name);
    b->set_size(QStringLiteral("sm"));
    actions->addWidget(b);
    return b;
  };
  // A read-only user gets none of the buttons that change events, only "Agenda".
  if (!shell_.current_user().read_only()) {
    done_ = small(QStringLiteral("Marquer comme terminé"), QStringLiteral("success"), QStringLiteral("circle-check"));
    connect(done_, &QPushButton::clicked, this, &ReminderBanner::mark_done);
    int due = 0;
    try {
      // A failed count leaves due at 0: the button for all events is left out and the rest of the
      // banner is still built.
      due = AgendaStore::due_count();
    } catch (const foundation::CoreError&) {
    }
    // With a single due event, "Marquer comme terminé" already covers it; from two on, the second
    // button appears with the count.
    if (due > 1) {
      all_done_ = small(QStringLiteral("Tout marquer comme terminé (%1)").arg(foundation::format_count(due)),
                        QStringLiteral("ghost"), QStringLiteral("check"));
      all_done_->setObjectName(QStringLiteral("reminder-all-done"));
      connect(all_done_, &QPushButton::clicked, this, &ReminderBanner::mark_all_done);
    }
    snooze_ = small(QStringLiteral("Rappeler"), QStringLiteral("secondary"), QStringLiteral("alarm-clock"));
    delete_ = small(QStringLiteral("Supprimer"), QStringLiteral("danger"), QStringLiteral("trash-2"));
    connect(snooze_, &QPushButton::clicked, this, &ReminderBanner::open_snooze_dialog);
    connect(delete_, &QPushButton::clicked, this, &ReminderBanner::delete_event);
  }
  agenda_ = small(QStringLiteral("Agenda"), QStringLiteral("ghost"), QStringLiteral("calendar-clock"));
  connect(agenda_, &QPushButton::clicked, this, [this] { shell_.set_page(QStringLiteral("agenda")); });
  // On narrow windows the buttons go under the texts.
  ui::follow_width(this, [row, actions_box](ui::WidthClass w) {
    // The box is taken out of its cell before being placed again, since the same widget moves
    // between row 1 under the texts and column 2 beside them.
    row->removeWidget(actions_box);
    if (w == ui::WidthClass::Narrow)
      row->addWidget(actions_box, 1, 1, Qt::AlignLeft);
    else
      row->addWidget(actions_box, 0, 2, Qt::AlignVCenter);
  });
}

QString ReminderBanner::heading() const { return heading_->text(); }
QString ReminderBanner::title() const { return title_->text(); }
QString ReminderBanner::details() const { return details_->text(); }

ui::Modal* ReminderBanner::snooze_dialog() const { return dialog_; }
ui::Form* ReminderBanner::snooze_form() const { return form_; }

void ReminderBanner::open_snooze_dialog() {
  // Anchored to the window's content rather than the banner, which a check may replace.
  auto* modal = new ui::Modal(parentWidget() ? parentWidget() : this, QStringLiteral("Personnaliser le prochain rappel"));
  modal->set_max_width(560);
  auto* form = new ui::Form;
  auto* grid = form->add_grid(2);
  auto* date = new ui::DateInput;
  // Days before today cannot be chosen for the new reminder.
  date->set_minimum(foundation::today_iso());
  form->add_field(grid, QStringLiteral("date"), QStringLiteral("Nouvelle date"), date);
  form->add_field(grid, QStringLiteral("time"), QStringLiteral("Nouvelle heure"), new ui::TimeInput);
  const Snooze later = snooze_default();
  // The form opens already filled with the default from snooze_default(), so it can be submitted
  // as it stands.
  form->set_values({{QStringLiteral("date"), later.date}, {QStringLiteral("time"), later.time}});
  modal->body()->addWidget(form);
  ui::Button* main = modal->add_form_footer(QStringLiteral("Programmer le rappel"));
  form->set_submit_button(main);
  connect(main, &QPushButton::clicked, this, &ReminderBanner::snooze);
  // Both members are set before the dialog opens because snooze() reads the values from form_ and
  // closes dialog_.
  dialog_ = modal;
  form_ = form;
  modal->open_in(dialog_);
}

void ReminderBanner::snooze() {
  if (!form_) return;
  // This call reports a refusal as text. The dialog then stays open with what was typed, and the
  // message appears in the form rather than on the banner.
  const QString error =
      AgendaStore::snooze(reminder_.integer("id"), form_->value(QStringLiteral("date")), form_->value(QStringLiteral("time")));
  if (!error.isEmpty()) {
    form_->set_error(error);
    return;
  }
  // The dialog normally hangs from the banner's parent and would not disappear with the banner, so
  // it is closed before handled() may replace the banner.
  dialog_->close_modal();
  handled();
}

void ReminderBanner::delete_event() {
  // Declining the question changes nothing and keeps the banner.
  if (!foundation::ask_confirmation(this, AgendaStore::delete_question(reminder_.text("title")))) return;
  try {
    AgendaStore::remove_from_banner(reminder_.integer("id"));
  } catch (const foundation::CoreError& e) {
    error_->setText(e.text());
    error_->show();
    return;
  }
  handled();
}

void ReminderBanner::mark_done() {
  try {
    // Runs without a confirmation, unlike deleting or finishing all events. On failure the return
    // skips handled(), so the reminder is not dropped.
    AgendaStore::mark_done(reminder_, shell_.current_user().id);
  } catch (const foundation::CoreError& e) {
    error_->setText(e.text());
    error_->show();
    return;
  }
  handled();
}

void ReminderBanner::mark_all_done() {
  int due = 0;
  try {
    // Counted again because the number may have changed since the button was labelled; the
    // question shows this newer count.
    due = AgendaStore::due_count();
  } catch (const foundation::CoreError&) {
  }
  if (!foundation::ask_confirmation(this, AgendaStore::all_done_question(due))) return;
  try {
    // Takes no event id: it covers the events due at the time of the call, not just the one shown
    // in the banner.
    AgendaStore::mark_all_due_done(shell_.current_user().id);
  } catch (const foundation::CoreError& e) {
    error_->setText(e.text());
    error_->show();
    return;
  }
  handled();
}

// The common end of the four actions, reached only after the store call went through. It must stay
// their last step, as the banner may be on its way out afterwards.
void ReminderBanner::handled() {
  // An agenda open under the banner shows the event as it now stands.
  for (AgendaScreen* agenda : window()->findChildren<AgendaScreen*>()) agenda->reload();
  // Both calls may replace this banner (deleted later, so finishing here is safe).
  ui::ShellServices& shell = shell_;
  // Uses the local reference, so that nothing after this call reads a member of a banner that may
  // have been replaced.
  shell.reminders().drop_due();
  shell.agenda_changed();
}

}  // namespace korindala::activities
