#pragma once

#include <QPointer>
#include <QWidget>

#include "census/household_store.h"
#include "foundation/components/modal.h"
#include "foundation/session_user.h"

namespace korindala::ui {
class Badge;
class Button;
class DataTable;
class MessageBox;
class SearchBox;
}  // namespace korindala::ui

namespace korindala::census {

// "Ménages": the households register, its search, form, detail and archiving.
class HouseholdsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit HouseholdsScreen(const foundation::SessionUser& user, QWidget* parent = nullptr);

  void reload();
  void open_new();
  void open_edit(int index);
  void open_detail(int index);
  void archive(int index);

  const HouseholdStore& store() const { return store_; }
  ui::DataTable* table() const { return table_; }
  ui::SearchBox* search_box() const { return search_; }
  ui::Badge* count_badge() const { return count_; }
  // Null for a user who may not write.
  ui::Button* new_button() const { return new_button_; }
  ui::MessageBox* error_box() const { return error_; }
  // The dialog open now, if any.
  ui::Modal* dialog() const { return dialog_; }

 private:
  void show_dialog(ui::Modal* dialog);
  void show_error(const QString& text);
  void refresh_count();

  foundation::SessionUser user_;
  bool can_write_;
  HouseholdStore store_;
  ui::Button* new_button_ = nullptr;
  ui::SearchBox* search_;
  ui::Badge* count_;
  ui::MessageBox* error_;
  ui::DataTable* table_;
  QPointer<ui::Modal> dialog_;
};

}  // namespace korindala::census
