/*
 * Draws the theme's push button and lets Enter activate buttons across the application. A change
 * of variant, size, icon name, enabled state or loading state ends in refresh_icon, which rebuilds
 * the whole icon from the stored fields, so no caller has to patch it. Enter reaches a themed
 * button through its own keyPressEvent, and other push or tool buttons through an event filter on
 * the application that skips themed ones, so one press gives one click.
 */
#include "foundation/components/button.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QPainter>
#include <QTimer>
#include <QTransform>

#include "foundation/components/feedback.h"
#include "foundation/look/icons.h"
#include "foundation/look/style.h"
#include "foundation/look/theme.h"

namespace korindala::ui {
namespace {

QColor icon_color_for(const QString& variant, bool enabled) {
  if (!enabled) return QColor("#a8958f");
  if (variant == u"secondary" || variant == u"ghost") return theme::color(theme::kDeepRed);
  return theme::color(theme::kWhite);
}

// Fusion leaves almost no room between icon and text: the icon carries its own gap.
constexpr int kIconGap = 6;

// Widens the pixmap in device pixels: an icon 32 wide at ratio 2 becomes 32 + 12 = 44, or 22
// logical, which matches the size refresh_icon sets for a 16 px icon. The ratio is set before
// painting so that the icon keeps its logical size.
QPixmap with_gap(const QPixmap& icon) {
  const qreal ratio = icon.devicePixelRatio();
  QPixmap out(icon.width() + qRound(kIconGap * ratio), icon.height());
  out.fill(Qt::transparent);
  out.setDevicePixelRatio(ratio);
  QPainter p(&out);
  p.drawPixmap(QPointF(0, 0), icon);
  p.end();
  return out;
}

}  // namespace

Button::Button(const QString& text, const QString& variant, QWidget* parent)
    : Button(text, variant, QString(), parent) {}

// Qt reads a single "&" as a shortcut mark, so it is doubled: "A & B" is stored as "A && B" and
// shows as "A & B".
Button::Button(const QString& text, const QString& variant, const QString& icon_name, QWidget* parent)
    : QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent), icon_name_(icon_name) {
  setCursor(Qt::PointingHandCursor);
  setAutoDefault(false);
  set_variant(variant.isEmpty() ? QStringLiteral("primary") : variant);
  set_style_property(this, "scale", size_);
}

void Button::set_variant(const QString& variant) {
  variant_ = variant;
  set_style_property(this, "variant", variant);
  refresh_icon();
}

void Button::set_size(const QString& size) {
  size_ = size;
  set_style_property(this, "scale", size);
  refresh_icon();
}

void Button::set_icon_name(const QString& icon_name) {
  icon_name_ = icon_name;
  refresh_icon();
}

int Button::icon_size() const {
  if (size_ == u"sm") return 14;
  if (size_ == u"lg") return 20;
  return 16;
}

void Button::set_loading(bool loading) {
  // A repeated call must stop here: a second set_loading(true) would save the disabled state as
  // the one to restore.
  if (loading == loading_) return;
  loading_ = loading;
  if (loading) {
    enabled_before_loading_ = isEnabled();
    setEnabled(false);
    if (!spin_timer_) {
      spin_timer_ = new QTimer(this);
      spin_timer_->setInterval(80);
      connect(spin_timer_, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees, 80 ms apart, make one turn in about a second.
        spin_angle_ = (spin_angle_ + 30) % 360;
        refresh_icon();
      });
    }
    spin_timer_->start();
  } else {
    if (spin_timer_) spin_timer_->stop();
    setEnabled(enabled_before_loading_);
  }
  refresh_icon();
}

void Button::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) refresh_icon();
  QPushButton::changeEvent(event);
}

bool is_enter_key(const QKeyEvent* event) {
  // Enter on the number pad carries the keypad modifier, so that one is ignored; Shift+Enter or
  // Ctrl+Enter does not match.
  return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
         (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

namespace {

class EnterActivation : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    // Push and tool buttons only: a check box in a form leaves Enter to the form.
    QAbstractButton* button = qobject_cast<QPushButton*>(watched);
    if (!button) button = qobject_cast<QToolButton*>(watched);
    if (!button || qobject_cast<Button*>(button) || !button->isEnabled() || qobject_cast<QDialog*>(button->window()))
      return false;
    if (!is_enter_key(static_cast<QKeyEvent*>(event))) return false;
    button->click();
    // Consumes the key press, so neither the button nor its parents handle the same Enter again.
    return true;
  }
};

}  // namespace

void install_enter_activation() {
  static EnterActivation* filter = nullptr;
  // Without an application object nothing is installed, and a later call can still do it.
  if (filter || !qApp) return;
  filter = new EnterActivation(qApp);
  qApp->installEventFilter(filter);
}

void Button::keyPressEvent(QKeyEvent* event) {
  if (is_enter_key(event) && isEnabled()) {
    click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void Button::refresh_icon() {
  const int size = icon_size();
  setIconSize(QSize(size + kIconGap, size));
  const QColor color = icon_color_for(variant_, isEnabled());
  if (loading_) {
    const QPixmap turned = turned_pixmap(QStringLiteral("loader-circle"), color, size, spin_angle_);
    QIcon spinning;
    spinning.addPixmap(with_gap(turned), QIcon::Normal);
    // The button is disabled while loading, so the spinner is given for that mode too; otherwise
    // Qt would derive a greyed one.
    spinning.addPixmap(with_gap(turned), QIcon::Disabled);
    setIcon(spinning);
    return;
  }
  if (icon_name_.isEmpty()) {
    setIcon(QIcon());
    return;
  }
  QIcon i;
  i.addPixmap(with_gap(icon_pixmap(icon_name_, icon_color_for(variant_, true), size, 2.0)), QIcon::Normal);
  i.addPixmap(with_gap(icon_pixmap(icon_name_, icon_color_for(variant_, false), size, 2.0)), QIcon::Disabled);
  setIcon(i);
}

}  // namespace korindala::ui
