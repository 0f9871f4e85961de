/*
 * Checks the main window's fixed properties and the replacement of the host's file dialogs.
 * Widgets need a QApplication, so the window test first calls a helper that builds one on first
 * use; the dialog test needs none, as its double answers directly.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "core/app_info.h"
#include "host/file_dialogs.h"
#include "host/main_window.h"

namespace korindala::testing {
namespace {

// QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
// globals rather than locals of the helper.
int argc = 1;
char arg0[] = "host_tests";
char* argv[] = {arg0, nullptr};

QApplication& app() {
  static QApplication* instance = [] {
    // Configuration runs before the constructor, since some Qt application settings take effect
    // only if made before the application object exists.
    host::configure_application();
    return new QApplication(argc, argv);
  }();
  return *instance;
}

TEST(MainWindowTest, OneWindowNamedMainWithItsSizes) {
  app();
  host::MainWindow w;
  EXPECT_EQ(w.objectName(), "main");
  EXPECT_EQ(w.windowTitle(), "Korindala");
  EXPECT_EQ(w.size(), QSize(1440, 900));
  EXPECT_EQ(w.minimumSize(), QSize(1050, 700));
  // QWIDGETSIZE_MAX is Qt's default maximum, so this means the window has no upper size limit.
  EXPECT_EQ(w.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  EXPECT_EQ(QCoreApplication::applicationVersion(), "1.4.0");
}

// The dialogs are reached through one seam that tests replace.
TEST(FileDialogsTest, InstalledDialogsAnswerAndCancel) {
  struct Scripted : host::FileDialogs {
    std::optional<std::string> answer;
    host::SaveDialogOptions seen;
    std::optional<std::string> open_file(const host::OpenDialogOptions&) override { return answer; }
    std::optional<std::string> save_file(const host::SaveDialogOptions& o) override {
      seen = o;
      return answer;
    }
  } scripted;
  host::set_file_dialogs(&scripted);
  scripted.answer = "/tmp/a.pdf";
  EXPECT_EQ(host::save_file_dialog({"Enregistrer le PDF", "RECU.pdf", {"PDF", {"pdf"}}}), "/tmp/a.pdf");
  EXPECT_EQ(scripted.seen.default_name, "RECU.pdf");
  scripted.answer.reset();
  EXPECT_FALSE(host::open_file_dialog({"Ouvrir", {"SQLite", {"sqlite", "db"}}}).has_value());
  // The double is a local object, so its pointer must be withdrawn before the test returns.
  host::set_file_dialogs(nullptr);
  EXPECT_NE(&host::file_dialogs(), &scripted);
}

}  // namespace
}  // namespace korindala::testing
