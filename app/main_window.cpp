/*
 * Sizes, centres and guards the main window, and sets the application's identity in Qt. Closing is
 * the one event it intercepts, and only paused writes make it refuse.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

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
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // A 1366×768 laptop is smaller than the first size: the window never starts beyond its screen.
  const QRect available = screen->availableGeometry();
  // The title bar and borders, which resize() does not count.
  const QSize decorations = frameGeometry().size() - size();
  // With 1366×728 available and a 30-pixel title bar, 1440×900 is cut to 1366×698, then raised to
  // the minimum height: 1366×700.
  resize(size().boundedTo(available.size() - decorations).expandedTo(minimumSize()));
  QRect frame = frameGeometry();
  frame.moveCenter(available.center());
  move(frame.topLeft());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // An ignored event leaves the window open, so the event loop keeps running.
  if (foundation::writes_paused()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void configure_application() {
  QCoreApplication::setApplicationName(core::kProductName);
  QCoreApplication::setApplicationVersion(core::kAppVersion);
  QCoreApplication::setOrganizationDomain("korindala.mg");
  QGuiApplication::setDesktopFileName(core::kAppIdentifier);
}

}  // namespace korindala::app
