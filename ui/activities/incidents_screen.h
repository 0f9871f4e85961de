#pragma once

#include "activities/incident_store.h"
#include "foundation/components/register_page.h"

namespace korindala::activities {

// "Sécurité & incidents": the register of incidents, its search, form and deletion.
class IncidentsScreen : public ui::RegisterPage {
  Q_OBJECT
 public:
  enum Column { Date, Category, Severity, Location, Persons, Status, Reference };

  explicit IncidentsScreen(const foundation::SessionUser& user, QWidget* parent = nullptr);

  void reload();
  void open_new() override;
  // The form of a listed incident; read only for a user who may not write.
  void open_edit(int index);
  void remove(int index);

  const IncidentStore& store() const { return store_; }

 private:
  void open_form(const foundation::Row& row);
  IncidentStore store_;
};

}  // namespace korindala::activities
