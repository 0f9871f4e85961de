#pragma once

#include <QPointer>

#include "census/resident_store.h"
#include "foundation/components/record_form.h"

namespace korindala::ui {
class Button;
}

namespace korindala::census {

class DuplicateWarningDialog;

// "Nouvel habitant" / "Modifier la fiche habitant": the resident's field table in four
// sections of four columns with the identity photo; saves through the store and stays open
// with the error when the save fails. Before a new resident is saved, the register is searched
// for the same person (resident_duplicates): when someone matches, a warning asks whether to
// register anyway or to open the existing record instead.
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
  // What the main button and Enter do: for a new resident, the duplicate check first.
  void save_checked();
  // The warning open now, if any.
  DuplicateWarningDialog* duplicate_warning() const;

 signals:
  // The clerk chose to open this registered resident rather than register a new one.
  void open_existing(qint64 resident_id);

 private:
  const ResidentStore& store_;
  qint64 id_;
  QPointer<DuplicateWarningDialog> warning_;
};

}  // namespace korindala::census
