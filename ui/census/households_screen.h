#pragma once

#include "census/household_store.h"
#include "foundation/components/register_page.h"

namespace korindala::ui {
class Button;
}

namespace korindala::census {

// "Ménages": the households register, its search, form, detail and archiving.
class HouseholdsScreen : public ui::RegisterPage {
  Q_OBJECT
 public:
  // The table's columns, in order.
  enum Column { Code, Head, Address, Members, Housing, Vulnerable };

  explicit HouseholdsScreen(const foundation::SessionUser& user, QWidget* parent = nullptr);

  void reload();
  void open_new() override;
  void open_edit(int index);
  void open_detail(int index);
  void archive(int index);
  // "Importer un registre": the guided import, for ADMIN only.
  void open_import();

  const HouseholdStore& store() const { return store_; }
  // Null for every role but ADMIN.
  ui::Button* import_button() const { return import_button_; }

 private:
  void open_form(const foundation::Row& row);

  HouseholdStore store_;
  ui::Button* import_button_ = nullptr;
};

}  // namespace korindala::census
