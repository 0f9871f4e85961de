#pragma once

#include "foundation/components/inputs.h"

class QLabel;

namespace korindala::ui {

class Button;

// An image held as a data URL: a yellow "Choisir" button (camera icon) and, once there is an
// image, its rounded preview beside it. The screen connects the button to its own choice
// (file dialog, size rules) and calls set_value() with what was chosen.
class ImageInput : public ValueInput {
  Q_OBJECT
 public:
  explicit ImageInput(int preview_size = 64, QWidget* parent = nullptr);
  QString value() const override { return value_; }
  void set_value(const QString& data_url) override;
  Button* button() const { return button_; }
  QLabel* preview() const { return preview_; }

 private:
  QString value_;
  int preview_size_;
  Button* button_;
  QLabel* preview_;
};

}  // namespace korindala::ui
