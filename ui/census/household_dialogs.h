#pragma once

#include "census/household_store.h"
#include "foundation/components/modal.h"
#include "foundation/components/record_form.h"

namespace korindala::ui {
class DataTable;
class DetailCard;
}  // namespace korindala::ui

namespace korindala::census {

// "Nouveau ménage" / "Modifier le ménage": the household's field table in three sections of
// four columns; saves through the store and stays open with the error when the save fails.
class HouseholdFormDialog : public ui::FormDialog {
  Q_OBJECT
 public:
  // An invalid `row` opens a new household.
  HouseholdFormDialog(QWidget* anchor, const HouseholdStore& store, const foundation::Row& row, qint64 user_id);
  bool is_new() const { return id_ == 0; }

 private:
  qint64 id_;
};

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
