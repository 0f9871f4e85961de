/*
 * Sizes and places the main window, and turns its placement into text and back. A stored placement
 * is parsed, checked against the connected screens and applied before the window shows; if it is
 * refused, the window is centred after showing, when its frame can be measured. On closing, the
 * current placement goes to the handler set by the application.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "core/app_info.h"
#include "foundation/core_client.h"

namespace korindala::app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("main");
  setWindowTitle(core::kProductName);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  resize(kInitialWidth, kInitialHeight);
}

void MainWindow::center_on_screen() {
  fit_into_screen();
  // Until the window manager has framed the window, its title bar is not counted: fit again
  // once the window is first exposed, so that the title bar is never above the screen.
  if (frameGeometry().size() == size() && windowHandle() && !fit_when_shown_) {
    // The flag keeps the filter from being installed twice and tells eventFilter that a second fit
    // is still due.
    fit_when_shown_ = true;
    windowHandle()->installEventFilter(this);
  }
}

void MainWindow::fit_into_screen() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // A 1366×768 laptop is smaller than the first size: the window never starts beyond its screen.
  const QRect available = screen->availableGeometry();
  const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QSize decorations(margins.left() + margins.right(), margins.top() + margins.bottom());
  // On an available area of 1366×728 with a 30-pixel title bar, 1440×900 is cut to 1366×698, then
  // raised to the minimum height of 700. The frame is then 730 high, two more than the area, so
  // the clamp below keeps its top at the area's top.
  resize(QSize(kInitialWidth, kInitialHeight).boundedTo(available.size() - decorations).expandedTo(minimumSize()));
  QRect frame(QPoint(), size() + decorations);
  frame.moveCenter(available.center());
  // Never above or left of the area: the title bar stays reachable even when the minimum size
  // is taller than the screen.
  frame.moveTopLeft(QPoint(qMax(frame.left(), available.left()), qMax(frame.top(), available.top())));
  move(frame.topLeft());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (fit_when_shown_ && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    const QMargins margins = windowHandle()->frameMargins();
    // Margins can still be null at the first expose; the filter then stays installed and waits for
    // a later one.
    if (!margins.isNull()) {
      fit_when_shown_ = false;
      windowHandle()->removeEventFilter(this);
      // Resizing here would spoil a maximised or full-screen window.
      if (!isMaximized() && !isFullScreen()) fit_into_screen();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

QString placement_text(const WindowPlacement& p) {
  const QRect& g = p.geometry;
  return QStringLiteral("%1,%2,%3,%4,%5").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).arg(p.maximized ? 1 : 0);
}

// Reads what placement_text writes, such as "120,80,1440,900,1". x and y may be negative, since a
// screen left of or above the primary one has negative coordinates; an empty size or a flag other
// than 0 or 1 is refused.
std::optional<WindowPlacement> parse_placement(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != 5) return std::nullopt;
  int n[5];
  for (int i = 0; i < 5; ++i) {
    bool ok = false;
    n[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
  }
  if (n[2] <= 0 || n[3] <= 0 || (n[4] != 0 && n[4] != 1)) return std::nullopt;
  return WindowPlacement{QRect(n[0], n[1], n[2], n[3]), n[4] == 1};
}

bool placement_fits(const QRect& geometry, const QList<QRect>& available_areas) {
  if (geometry.width() < kMinimumWidth || geometry.height() < kMinimumHeight) return false;
  // One area must hold the whole rectangle, so a window straddling two screens does not fit.
  for (const QRect& area : available_areas)
    if (area.contains(geometry)) return true;
  return false;
}

bool MainWindow::restore_placement(const WindowPlacement& placement) {
  QList<QRect> areas;
  for (QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
  if (!placement_fits(placement.geometry, areas)) return false;
  setGeometry(placement.geometry);
  // Only recorded here: show_placed() reads it, so this must run before the window is shown.
  start_maximized_ = placement.maximized;
  return true;
}

WindowPlacement MainWindow::placement() const {
  // While maximised, geometry() is the screen-filling size; the normal one is kept so that leaving
  // the maximised state after a restart has a size to return to.
  const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
  return WindowPlacement{normal.isValid() ? normal : geometry(), isMaximized()};
}

void MainWindow::show_placed() {
  if (start_maximized_)
    showMaximized();
  else
    show();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (foundation::writes_paused()) {
    event->ignore();
    return;
  }
  // Comes after the refusal above, so a close that is ignored reports no placement.
  if (on_closing_) on_closing_(placement());
  QMainWindow::closeEvent(event);
}

void configure_application() {
  QCoreApplication::setApplicationName(core::kProductName);
  QCoreApplication::setApplicationVersion(core::kAppVersion);
  QCoreApplication::setOrganizationDomain("korindala.mg");
  QGuiApplication::setDesktopFileName(core::kAppIdentifier);
}

}  // namespace korindala::app
