#pragma once

#include "census/household_store.h"
#include "foundation/components/modal.h"

namespace korindala::ui {
class Button;
class DataTable;
class Form;
}  // namespace korindala::ui

namespace korindala::census {

class DetailCard;

// "Nouveau ménage" / "Modifier le ménage": three sections of four columns; saves through the
// store and stays open with the error when the save fails.
class HouseholdFormDialog : public ui::Modal {
  Q_OBJECT
 public:
  // An invalid `row` opens a new household.
  HouseholdFormDialog(QWidget* anchor, const HouseholdStore& store, const foundation::Row& row, qint64 user_id);

  ui::Form* form() const { return form_; }
  ui::Button* save_button() const { return save_; }
  bool is_new() const { return id_ == 0; }

 signals:
  void saved(qint64 id);

 private:
  void save();

  const HouseholdStore& store_;
  qint64 id_;
  qint64 user_id_;
  ui::Form* form_;
  ui::Button* save_;
};

// A household's housing, situation and active members; no footer.
class HouseholdDetailDialog : public ui::Modal {
  Q_OBJECT
 public:
  HouseholdDetailDialog(QWidget* anchor, const foundation::Row& household, const foundation::Rows& members);

  DetailCard* housing_card() const { return housing_; }
  DetailCard* situation_card() const { return situation_; }
  ui::DataTable* members_table() const { return members_; }

 private:
  DetailCard* housing_;
  DetailCard* situation_;
  ui::DataTable* members_;
};

}  // namespace korindala::census
