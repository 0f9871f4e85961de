#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "foundation/components/modal.h"
#include "foundation/paper/laid_out_paper.h"

class QLabel;

namespace korindala::ui {
class Button;
}

namespace korindala::documents {

// "Aperçu du document": every page of the paper, large, one at a time, with the page buttons
// (and the arrow, Page Up and Page Down keys) to move between them.
class LargePreviewDialog : public ui::Modal {
  Q_OBJECT
 public:
  // The page width in pixels the dialog draws at.
  static constexpr int kPageWidth = 760;

  LargePreviewDialog(QWidget* anchor, const pdf::LaidOutPaper& paper, const QString& subtitle = QString());

  int page_count() const { return paper_.page_count(); }
  int page() const { return page_; }
  void show_page(int index);
  QLabel* page_view() const { return view_; }
  QLabel* position() const { return position_; }
  ui::Button* previous_button() const { return previous_; }
  ui::Button* next_button() const { return next_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  pdf::LaidOutPaper paper_;
  std::vector<QImage> pages_;  // each drawn when first shown
  qreal ratio_ = 1;
  int page_ = 0;
  QLabel* view_;
  QLabel* position_;
  ui::Button* previous_;
  ui::Button* next_;
};

}  // namespace korindala::documents
