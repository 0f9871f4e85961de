#pragma once

#include "census/resident_store.h"
#include "foundation/components/record_form.h"

namespace korindala::ui {
class Button;
}

namespace korindala::census {

// "Nouvel habitant" / "Modifier la fiche habitant": the resident's field table in four
// sections of four columns with the identity photo; saves through the store and stays open
// with the error when the save fails.
class ResidentFormDialog : public ui::FormDialog {
  Q_OBJECT
 public:
  // `id` 0 opens a new resident; `values` come from the store (defaults or a row's form).
  ResidentFormDialog(QWidget* anchor, const ResidentStore& store, const FormValues& values, qint64 id,
                     const QString& code, qint64 user_id);

  ui::Button* photo_button() const;
  QString photo() const;
  bool is_new() const { return id_ == 0; }

  // Asks for an image file and takes it as the photo, unless it is refused.
  void choose_photo();

 private:
  qint64 id_;
};

}  // namespace korindala::census
