#pragma once

#include "census/household_store.h"
#include "foundation/components/register_page.h"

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

  const HouseholdStore& store() const { return store_; }

 private:
  void open_form(const foundation::Row& row);

  HouseholdStore store_;
};

}  // namespace korindala::census
