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
  const QSize decorations = frameGeometry().size() - size();
  resize(size().boundedTo(available.size() - decorations).expandedTo(minimumSize()));
  QRect frame = frameGeometry();
  frame.moveCenter(available.center());
  move(frame.topLeft());
}

QString placement_text(const WindowPlacement& p) {
  const QRect& g = p.geometry;
  return QStringLiteral("%1,%2,%3,%4,%5").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).arg(p.maximized ? 1 : 0);
}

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
  for (const QRect& area : available_areas)
    if (area.contains(geometry)) return true;
  return false;
}

bool MainWindow::restore_placement(const WindowPlacement& placement) {
  QList<QRect> areas;
  for (QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
  if (!placement_fits(placement.geometry, areas)) return false;
  setGeometry(placement.geometry);
  start_maximized_ = placement.maximized;
  return true;
}

WindowPlacement MainWindow::placement() const {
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
