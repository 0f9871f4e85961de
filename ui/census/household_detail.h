/*
 * Declares a window built in full by its constructor from a household row and its members. The
 * accessors hand out the widgets it created.
 */
#pragma once

#include "census/household_store.h"
#include "foundation/components/modal.h"

namespace korindala::ui {
// Forward declarations are enough here, since the class only holds and returns pointers to these
// types.
class DataTable;
class DetailCard;
}  // namespace korindala::ui

namespace korindala::census {

// A household's housing, situation and active members; no footer.
class HouseholdDetailDialog : public ui::Modal {
  Q_OBJECT
 public:
  HouseholdDetailDialog(QWidget* anchor, const foundation::Row& household, const foundation::Rows& members);

  ui::DetailCard* housing_card() const { return housing_; }
  ui::DetailCard* situation_card() const { return situation_; }
  ui::DataTable* members_table() const { return members_; }

 private:
  ui::DetailCard* housing_;
  ui::DetailCard* situation_;
  ui::DataTable* members_;
};

}  // namespace korindala::census
