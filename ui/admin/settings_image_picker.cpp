/*
 * Lets the user choose, preview and remove one image, held as a data URL in `value_`. A chosen
 * file goes from choose() through take_file() to set_value(), which stores it, redraws and signals
 * the change. refresh() derives the preview and the buttons' visibility from `value_` and
 * `read_only_`, so every change to either must be followed by it.
 */
#include "admin/settings_image_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "admin/settings_store.h"
#include "foundation/components/button.h"
#include "foundation/components/pictures.h"
#include "foundation/file_operations.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"

namespace korindala::admin {
namespace {

constexpr int kFrameWidth = 126;
constexpr int kFrameHeight = 88;
// Pictures are drawn with twice the pixels of their displayed size, to stay sharp on dense
// screens: the 126 × 88 frame gets a 252 × 176 pixmap.
constexpr qreal kRatio = 2.0;

// The image icon over "Aucune image", drawn once per picker.
QPixmap empty_picture() {
  QPixmap pixmap(QSize(kFrameWidth, kFrameHeight) * kRatio);
  pixmap.setDevicePixelRatio(kRatio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const QColor muted(ui::theme::kMuted);
  // Centred across the frame: (126 − 26) / 2 puts the icon 50 from the left.
  p.drawPixmap(QPointF((kFrameWidth - 26) / 2.0, 18), ui::icon_pixmap(QStringLiteral("image"), muted, 26, kRatio));
  QFont font = p.font();
  font.setPixelSize(11);
  font.setWeight(QFont::DemiBold);
  p.setFont(font);
  p.setPen(muted);
  p.drawText(QRectF(0, 50, kFrameWidth, 18), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Aucune image"));
  return pixmap;
}

}  // namespace

SettingsImagePicker::SettingsImagePicker(const QString& label, QWidget* parent)
    : ValueInput(parent), label_(label) {
  setObjectName(QStringLiteral("image-picker"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  frame_ = new QLabel;
  frame_->setObjectName(QStringLiteral("image-picker-frame"));
  ui::set_style_property(frame_, "kind", QStringLiteral("image-frame"));
  frame_->setFixedSize(kFrameWidth, kFrameHeight);
  frame_->setAlignment(Qt::AlignCenter);
  frame_->setAccessibleName(label);
  layout->addWidget(frame_);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(6);
  choose_ = new ui::Button(QStringLiteral("Choisir"), QStringLiteral("secondary"), QStringLiteral("upload"));
  choose_->set_size(QStringLiteral("sm"));
  choose_->setAccessibleName(QStringLiteral("Choisir : ") + label);
  connect(choose_, &QPushButton::clicked, this, &SettingsImagePicker::choose);
  remove_ = new QPushButton(QStringLiteral("Retirer"));
  ui::set_style_property(remove_, "kind", QStringLiteral("link"));
  remove_->setCursor(Qt::PointingHandCursor);
  remove_->setAccessibleName(QStringLiteral("Retirer : ") + label);
  connect(remove_, &QPushButton::clicked, this, [this] { set_value(QString()); });
  buttons->addWidget(choose_);
  buttons->addWidget(remove_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  setFocusProxy(choose_);
  // Must follow the layout work: setVisible(true) on a button that still had no parent would open
  // it as a separate window.
  refresh();
}

// Setting the same value again redraws but stays silent. The signal comes last, so listeners
// already find the new value.
void SettingsImagePicker::set_value(const QString& data_url) {
  const bool changed = data_url != value_;
  value_ = data_url;
  refresh();
  if (changed) emit value_changed();
}

void SettingsImagePicker::set_read_only(bool read_only) {
  read_only_ = read_only;
  refresh();
}

void SettingsImagePicker::choose() {
  const std::optional<QString> path = foundation::choose_open_path(
      QStringLiteral("Images PNG ou JPEG"), {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")},
      QStringLiteral("Choisir une image : ") + label_);
  if (path) take_file(*path);
}

// A refused file leaves the current image in place and only emits the reason.
bool SettingsImagePicker::take_file(const QString& path) {
  const ImageChoice choice = read_settings_image(path);
  if (!choice.ok()) {
    emit refused(choice.error);
    return false;
  }
  set_value(choice.data_url);
  return true;
}

void SettingsImagePicker::refresh() {
  const QImage image = value_.isEmpty() ? QImage() : ui::image_from_data_url(value_);
  shows_image_ = !image.isNull();
  if (shows_image_) {
    // Leaves a margin of 4 on each side, so 236 × 160 pixels: a square image becomes 160 × 160 and
    // shows at 80 × 80.
    const QSize room = QSize(kFrameWidth - 8, kFrameHeight - 8) * kRatio;
    QPixmap pixmap = QPixmap::fromImage(image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(kRatio);
    frame_->setPixmap(pixmap);
  } else {
    frame_->setPixmap(empty_picture());
  }
  choose_->setVisible(!read_only_);
  // Depends on the value, not on the preview, so a value that cannot be decoded can still be
  // removed.
  remove_->setVisible(!read_only_ && !value_.isEmpty());
}

}  // namespace korindala::admin
