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
  QRect frame = frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

void MainWindow::closeEvent(QCloseEvent* event) {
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
