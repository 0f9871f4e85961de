#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include <algorithm>

#include "core/app_info.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/native_printer.h"
#include "foundation/core_client.h"

namespace korindala::testing {
namespace {

int argc = 1;
char arg0[] = "app_tests";
char* argv[] = {arg0, nullptr};

QApplication& app() {
  static QApplication* instance = [] {
    app::configure_application();
    return new QApplication(argc, argv);
  }();
  return *instance;
}

TEST(MainWindowTest, OneWindowNamedMainWithItsSizes) {
  app();
  app::MainWindow w;
  EXPECT_EQ(w.objectName(), "main");
  EXPECT_EQ(w.windowTitle(), "Korindala");
  EXPECT_EQ(w.size(), QSize(1440, 900));
  EXPECT_EQ(w.minimumSize(), QSize(1050, 700));
  EXPECT_EQ(w.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  EXPECT_EQ(QCoreApplication::applicationVersion(), "1.4.0");
}

// The first size is larger than a 1366×768 laptop's screen: the window starts within the screen,
// never below its minimum size.
TEST(MainWindowTest, StartsWithinItsScreen) {
  app();
  app::MainWindow w;
  w.center_on_screen();
  const QRect available = w.screen()->availableGeometry();
  EXPECT_EQ(w.width(), std::clamp(available.width(), 1050, 1440));
  EXPECT_EQ(w.height(), std::clamp(available.height(), 700, 900));
  if (available.width() >= 1050 && available.height() >= 700) EXPECT_TRUE(available.contains(w.frameGeometry()));
}

// The last place is kept as text and taken back only when it is whole on a connected screen and
// no smaller than the minimum size; anything unreadable is ignored.
TEST(MainWindowTest, LastPlacementIsRestoredOnlyWhenItFitsAScreen) {
  const app::WindowPlacement kept{QRect(40, 30, 1200, 700), true};
  EXPECT_EQ(app::placement_text(kept), "40,30,1200,700,1");
  const auto back = app::parse_placement(app::placement_text(kept));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->geometry, kept.geometry);
  EXPECT_TRUE(back->maximized);
  for (const char* bad : {"", "40,30,1200,700", "a,30,1200,700,0", "40,30,0,700,0", "40,30,1200,700,2"})
    EXPECT_FALSE(app::parse_placement(QString::fromLatin1(bad)).has_value()) << bad;

  const QList<QRect> laptop_and_monitor{QRect(0, 0, 1366, 728), QRect(1366, 0, 1920, 1040)};
  struct Case {
    QRect geometry;
    bool fits;
  };
  const Case cases[] = {
      {QRect(10, 20, 1300, 700), true},      // on the laptop
      {QRect(1400, 40, 1440, 900), true},    // on the monitor
      {QRect(-37, -66, 1440, 900), false},   // larger than the laptop, title bar off the screen
      {QRect(1000, 40, 1200, 700), false},   // across both screens
      {QRect(3400, 40, 1200, 700), false},   // a screen no longer connected
      {QRect(10, 30, 900, 600), false},      // below the minimum size
  };
  for (const Case& c : cases) EXPECT_EQ(app::placement_fits(c.geometry, laptop_and_monitor), c.fits) << c.geometry.x();

  app();
  app::MainWindow w;
  const QRect screen = w.screen()->availableGeometry();
  const QRect inside(screen.left() + 10, screen.top() + 40, 1050, 700);
  if (screen.contains(inside)) {
    EXPECT_TRUE(w.restore_placement({inside, false}));
    EXPECT_EQ(w.geometry(), inside);
  }
  const QRect before = w.geometry();
  EXPECT_FALSE(w.restore_placement({QRect(screen.right() + 5000, 0, 1200, 800), false}));
  EXPECT_EQ(w.geometry(), before);

  std::optional<app::WindowPlacement> closing;
  w.set_on_closing([&closing](const app::WindowPlacement& p) { closing = p; });
  w.show();
  w.close();
  ASSERT_TRUE(closing.has_value());
  EXPECT_EQ(closing->geometry.size(), w.geometry().size());
  EXPECT_FALSE(closing->maximized);
}

// Closing the window in the middle of a restore would end the program between the register's
// copy and its swap: the window stays until the restore is over.
TEST(MainWindowTest, StaysOpenWhileARestoreRuns) {
  app();
  app::MainWindow w;
  w.show();
  // close() refuses, and the window is still there once every pending event is delivered.
  {
    const foundation::WritesPaused restoring;
    EXPECT_FALSE(w.close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
  }
  EXPECT_TRUE(w.close());
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.isVisible());
}

// The application installs the native dialogs and printer into foundation's seams, and takes them
// away when it ends.
TEST(NativeServicesTest, InstallsDialogsAndPrinterForItsLifetime) {
  app();
  {
    const app::NativeServices services;
    EXPECT_NE(dynamic_cast<app::NativeFileDialogs*>(foundation::installed_file_dialogs()), nullptr);
    EXPECT_NE(dynamic_cast<app::NativePaperPrinter*>(foundation::installed_paper_printer()), nullptr);
  }
  EXPECT_EQ(foundation::installed_file_dialogs(), nullptr);
  EXPECT_EQ(foundation::installed_paper_printer(), nullptr);
}

}  // namespace
}  // namespace korindala::testing
