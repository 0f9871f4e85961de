/*
 * Sorts window widths into four classes and pushes class changes to widgets. A hub watches its
 * window's resize and show events and emits a signal only when the class changes, not at each
 * pixel. Each follower finds the hub of its widget's current window, connects to it and hands the
 * class to a callback. Columns, stacking and margins are plain functions of the class.
 */
#include "foundation/look/responsive.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "foundation/look/theme.h"

namespace korindala::ui {

WidthClass width_class_for(int w) {
  // Limits are inclusive and tested from the smallest up: 700 is Narrow, 701 and 980 are Medium,
  // 1281 is Wide.
  if (w <= theme::kNarrowLimit) return WidthClass::Narrow;
  if (w <= theme::kMediumLimit) return WidthClass::Medium;
  if (w <= theme::kWideLimit) return WidthClass::Large;
  return WidthClass::Wide;
}

int grid_columns(int requested, WidthClass width) {
  if (requested <= 1) return 1;
  if (width == WidthClass::Narrow) return 1;
  // Two or three columns are kept here: 3 in Medium stays 3, while 4 becomes 2.
  if (width != WidthClass::Wide && requested >= 4) return 2;
  return requested;
}

bool panels_stack(WidthClass width) { return width == WidthClass::Medium || width == WidthClass::Narrow; }
bool sidebar_slides(WidthClass width) { return panels_stack(width); }
int content_margin(WidthClass width) { return width == WidthClass::Narrow ? 12 : 28; }

Responsive::Responsive(QWidget* window) : QObject(window), window_(window) {
  setObjectName(QStringLiteral("responsive-hub"));
  width_ = window->width();
  class_ = width_class_for(width_);
  window->installEventFilter(this);
}

Responsive* Responsive::of(QWidget* widget) {
  QWidget* window = widget->window();
  // Only direct children count: a dialog parented to this window may hold a hub of its own.
  if (auto* hub = window->findChild<Responsive*>(QStringLiteral("responsive-hub"), Qt::FindDirectChildrenOnly))
    return hub;
  return new Responsive(window);
}

bool Responsive::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    const int w = window_->width();
    if (w != width_) {
      width_ = w;
      const WidthClass c = width_class_for(w);
      if (c != class_) {
        // Stored before the signal, so a listener that reads width_class() gets the new class.
        class_ = c;
        emit changed(c);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

namespace {

// Reconnects its widget to the hub of whichever window holds it.
class WidthFollower : public QObject {
 public:
  WidthFollower(QWidget* widget, std::function<void(WidthClass)> apply)
      : QObject(widget), widget_(widget), apply_(std::move(apply)) {
    widget->installEventFilter(this);
    attach();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
      attach();
    return QObject::eventFilter(watched, event);
  }

 private:
  void attach() {
    Responsive* hub = Responsive::of(widget_);
    if (hub != hub_) {
      if (hub_) disconnect(connection_);
      hub_ = hub;
      connection_ = connect(hub, &Responsive::changed, this, [this](WidthClass c) { deliver(c); });
    }
    deliver(hub->width_class());
  }
  void deliver(WidthClass c) {
    // Empty until the first delivery, so that one goes through whatever the class; later repeats,
    // as on each Show, are dropped.
    if (delivered_ && *delivered_ == c) return;
    delivered_ = c;
    apply_(c);
  }

  QWidget* widget_;
  std::function<void(WidthClass)> apply_;
  QPointer<Responsive> hub_;
  QMetaObject::Connection connection_;
  std::optional<WidthClass> delivered_;
};

}  // namespace

void follow_width(QWidget* widget, std::function<void(WidthClass)> apply) {
  new WidthFollower(widget, std::move(apply));
}

}  // namespace korindala::ui
