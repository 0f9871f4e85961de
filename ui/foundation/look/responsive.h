#pragma once

#include <QObject>
#include <functional>
#include <optional>

class QWidget;

namespace korindala::ui {

// The window-width classes of the narrow-window rules; the one place the breakpoints apply.
enum class WidthClass {
  Wide,    // above 1280 px
  Large,   // up to 1280: four-column grids use two
  Medium,  // up to 980: the sidebar slides out, side-by-side panels stack
  Narrow,  // up to 700: one column everywhere, narrower margins, no offline pill
};

WidthClass width_class_for(int window_width);
// Columns a grid asking for `requested` gets in `width`.
int grid_columns(int requested, WidthClass width);
// Side-by-side panels (dashboard, login, profiles) stack in one column.
bool panels_stack(WidthClass width);
bool sidebar_slides(WidthClass width);
// Outer margin around the content.
int content_margin(WidthClass width);

// Follows one top-level window's width and tells whoever listens when its class changes.
class Responsive : public QObject {
  Q_OBJECT
 public:
  // The hub of `widget`'s window, created on first use.
  static Responsive* of(QWidget* widget);
  WidthClass width_class() const { return class_; }
  int window_width() const { return width_; }

 signals:
  void changed(korindala::ui::WidthClass width);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit Responsive(QWidget* window);
  QWidget* window_;
  int width_ = 0;
  WidthClass class_ = WidthClass::Wide;
};

// Calls `apply` with the width class of `widget`'s window now and whenever it changes, also
// after the widget moves to another window. Lives as long as `widget`.
void follow_width(QWidget* widget, std::function<void(WidthClass)> apply);

}  // namespace korindala::ui
