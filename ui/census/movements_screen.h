#pragma once

#include "census/movement_store.h"
#include "foundation/components/register_page.h"

namespace korindala::census {

// "Mouvements de population": arrivals, departures, returns, births, deaths and moves inside
// the fokontany, with their search; the form sets the resident's status as the type says.
class MovementsScreen : public ui::RegisterPage {
  Q_OBJECT
 public:
  // The table's columns, in order.
  enum Column { Date, Type, Resident, Origin, Destination, Reason, Reference };

  explicit MovementsScreen(const foundation::SessionUser& user, QWidget* parent = nullptr);

  void reload();
  void open_new() override;
  void open_edit(int index);
  void remove(int index);

  const MovementStore& store() const { return store_; }

 private:
  void open_form(const FormValues& values, qint64 id);

  MovementStore store_;
  QString query_;
};

}  // namespace korindala::census
