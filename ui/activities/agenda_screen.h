#pragma once

#include <functional>

#include "activities/agenda_store.h"
#include "foundation/components/register_page.h"

namespace korindala::activities {

// "Agenda": the office's appointments and events, their form, "Marquer comme terminé" and
// deletion. Every change is told to the shell, which checks the reminders at once. A LECTURE
// user gets the list and the search only.
class AgendaScreen : public ui::RegisterPage {
  Q_OBJECT
 public:
  enum Column { DateTime, Event, Location, Status };

  AgendaScreen(const foundation::SessionUser& user, std::function<void()> agenda_changed,
               QWidget* parent = nullptr);

  void reload();
  void open_new() override;
  void open_edit(int index);
  void mark_done(int index);
  void remove(int index);

  const AgendaStore& store() const { return store_; }

 private:
  void open_form(const foundation::Row& row);
  void changed();

  AgendaStore store_;
  std::function<void()> agenda_changed_;
};

}  // namespace korindala::activities
