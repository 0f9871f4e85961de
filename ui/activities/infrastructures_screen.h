#pragma once

#include "activities/infrastructure_store.h"
#include "foundation/components/register_page.h"

namespace korindala::activities {

// "Infrastructures & équipements": the inventory by category, its form and deletion; no search.
class InfrastructuresScreen : public ui::RegisterPage {
  Q_OBJECT
 public:
  enum Column { Name, Category, Owner, Condition, Capacity, Manager, Inspection };

  explicit InfrastructuresScreen(const foundation::SessionUser& user, QWidget* parent = nullptr);

  void reload();
  void open_new() override;
  // The form of a listed record; read only for a user who may not write.
  void open_edit(int index);
  void remove(int index);

  const InfrastructureStore& store() const { return store_; }

 private:
  void open_form(const foundation::Row& row);
  InfrastructureStore store_;
};

}  // namespace korindala::activities
