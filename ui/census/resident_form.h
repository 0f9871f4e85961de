#pragma once

#include "census/resident_store.h"
#include "foundation/components/modal.h"

class QLabel;

namespace korindala::ui {
class Button;
class Form;
}  // namespace korindala::ui

namespace korindala::census {

// "Nouvel habitant" / "Modifier la fiche habitant": four sections of four columns and the
// identity photo; saves through the store and stays open with the error when the save fails.
class ResidentFormDialog : public ui::Modal {
  Q_OBJECT
 public:
  // `id` 0 opens a new resident; `values` come from the store (defaults or a row's form).
  ResidentFormDialog(QWidget* anchor, const ResidentStore& store, const FormValues& values, qint64 id,
                     const QString& code, qint64 user_id);

  ui::Form* form() const { return form_; }
  ui::Button* save_button() const { return save_; }
  ui::Button* photo_button() const { return photo_button_; }
  QString photo() const { return photo_; }
  bool is_new() const { return id_ == 0; }

  // Asks for an image file and takes it as the photo, unless it is refused.
  void choose_photo();

 signals:
  void saved(qint64 id);

 private:
  void save();
  void show_photo();

  const ResidentStore& store_;
  qint64 id_;
  qint64 user_id_;
  QString photo_;
  ui::Form* form_;
  ui::Button* save_;
  ui::Button* photo_button_;
  QLabel* photo_preview_;
};

}  // namespace korindala::census
