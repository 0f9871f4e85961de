#pragma once

#include <vector>

#include "foundation/components/modal.h"
#include "foundation/core_client.h"

class QLabel;

namespace korindala::ui {
class Badge;
class Button;
class DetailCard;
}  // namespace korindala::ui

namespace korindala::census {

// A resident's profile: the photo (or a large letter avatar) and status (in the list's tone), six
// detail cards whose labels come from the field table, and
// for users who may write "Modifier" and "Délivrer un document".
class ResidentProfileDialog : public ui::Modal {
  Q_OBJECT
 public:
  // `row` is the resident's list row; `photo` its full photo ('' when none).
  ResidentProfileDialog(QWidget* anchor, const foundation::Row& row, const QString& photo, bool can_write);

  const std::vector<ui::DetailCard*>& cards() const { return cards_; }
  ui::DetailCard* card(const QString& title) const;
  ui::Badge* status_badge() const { return status_; }
  QLabel* picture() const { return picture_; }
  bool shows_photo() const { return shows_photo_; }
  // Null when the user may not write.
  ui::Button* edit_button() const { return edit_; }
  ui::Button* documents_button() const { return documents_; }

 signals:
  void edit_requested();
  void documents_requested();

 private:
  std::vector<ui::DetailCard*> cards_;
  QLabel* picture_;
  ui::Badge* status_;
  bool shows_photo_ = false;
  ui::Button* edit_ = nullptr;
  ui::Button* documents_ = nullptr;
};

}  // namespace korindala::census
