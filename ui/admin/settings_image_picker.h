#pragma once

#include "foundation/components/inputs.h"

class QLabel;
class QPushButton;

namespace korindala::ui {
class Button;
}

namespace korindala::admin {

// One image of the settings (a logo, the signature or the stamp): a 126 × 88 frame with the
// image scaled to fit, or an image icon over "Aucune image"; a small "Choisir" that opens the
// file chooser for PNG and JPEG files; and, once there is an image, the link "Retirer" that
// empties it. A refused file leaves the image in place and emits refused() with the message.
class SettingsImagePicker : public ui::ValueInput {
  Q_OBJECT
 public:
  explicit SettingsImagePicker(const QString& label, QWidget* parent = nullptr);

  QString value() const override { return value_; }
  void set_value(const QString& data_url) override;
  // Without "Choisir" and "Retirer" (LECTURE).
  void set_read_only(bool read_only);

  // Opens the file chooser and takes the chosen file when it is acceptable.
  void choose();
  // Takes the file at `path`, or emits refused(); true when taken.
  bool take_file(const QString& path);

  ui::Button* choose_button() const { return choose_; }
  QPushButton* remove_button() const { return remove_; }
  QLabel* frame() const { return frame_; }
  // True when the frame shows a picture (not the "Aucune image" placeholder).
  bool shows_image() const { return shows_image_; }

 signals:
  void refused(const QString& message);

 private:
  void refresh();

  QString label_;
  QString value_;
  QLabel* frame_;
  ui::Button* choose_;
  QPushButton* remove_;
  bool read_only_ = false;
  bool shows_image_ = false;
};

}  // namespace korindala::admin
