#pragma once

#include <vector>

#include "census/resident_duplicates.h"
#include "foundation/components/modal.h"

namespace korindala::ui {
class Button;
class DataTable;
}  // namespace korindala::ui

namespace korindala::census {

// Shown before a new resident is registered when the register already holds someone who may
// be the same person: who matches (name, code, household, status, and on what), then
// "Enregistrer quand même" or "Ouvrir la fiche existante" (a click on a row opens that one).
// "Annuler" goes back to the form. Nothing is blocked.
class DuplicateWarningDialog : public ui::Modal {
  Q_OBJECT
 public:
  DuplicateWarningDialog(QWidget* anchor, std::vector<DuplicateMatch> matches);

  ui::DataTable* table() const { return table_; }
  ui::Button* register_button() const { return register_; }
  ui::Button* open_button() const { return open_; }

 signals:
  void register_anyway();
  // The resident chosen among the matches (the first one through the button).
  void open_existing(qint64 resident_id);

 private:
  void open_match(int index);

  std::vector<DuplicateMatch> matches_;
  ui::DataTable* table_;
  ui::Button* register_;
  ui::Button* open_;
};

}  // namespace korindala::census
