#pragma once

#include "census/movement_store.h"
#include "foundation/components/record_form.h"

namespace korindala::ui {
class SearchableSelect;
}

namespace korindala::census {

// "Nouveau mouvement" / "Modifier le mouvement": the movement's field table in two columns.
// The resident is chosen among every registered one, by typing part of the name or code;
// choosing one takes its household along. Saves the movement and the resident's status
// together; the dialog stays open with the error when that fails.
class MovementFormDialog : public ui::FormDialog {
  Q_OBJECT
 public:
  // `id` 0 opens a new movement; `values` come from the store (defaults or a row's form).
  MovementFormDialog(QWidget* anchor, const MovementStore& store, const FormValues& values, qint64 id,
                     qint64 user_id);

  ui::SearchableSelect* resident_choice() const;
  bool is_new() const { return id_ == 0; }

 private:
  qint64 id_;
};

}  // namespace korindala::census
