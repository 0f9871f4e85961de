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

// Closing the window in the middle of a restore would end the program between the register's
// copy and its swap: the window stays until the restore is over.
TEST(MainWindowTest, StaysOpenWhileARestoreRuns) {
  app();
  app::MainWindow w;
  w.show();
  // What close() returns depends on whether the platform delivers the close event at once, so
  // the test looks at the window once the event has been delivered.
  {
    const foundation::WritesPaused restoring;
    w.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
  }
  w.close();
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
