#pragma once

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "foundation/components/confirm_dialog.h"
#include "foundation/core_client.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/session.h"
#include "foundation/shell/style.h"
#include "support/sample_data.h"
#include "support/temp_data_dir.h"

namespace korindala::testing {

// The application object with the real theme, so stylesheet and resources are exercised.
inline QApplication& shell_app() {
  static int argc = 1;
  static char arg0[] = "shell_tests";
  static char* argv[] = {arg0, nullptr};
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    ui::apply_theme(*a);
    return a;
  }();
  return *app;
}

// A window standing for the main window, of a given width.
struct TestWindow {
  struct AppFirst {
    AppFirst() { shell_app(); }
  } app_first;  // the application must exist before the window
  QWidget window;
  explicit TestWindow(int width = 1440, int height = 900) {
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.resize(width, height);
    window.show();
    QCoreApplication::processEvents();
  }
  void add(QWidget* w) {
    window.layout()->addWidget(w);
    QCoreApplication::processEvents();
  }
};

// A fresh seeded database (admin / SampleData::admin_password()) and an empty session store.
class ShellTest : public TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    shell_app();
    ui::SessionStore::instance().clear();
    data_ = std::make_unique<SampleData>();
  }
  void TearDown() override {
    ui::SessionStore::instance().clear();
    data_.reset();
    TempDataDir::TearDown();
  }

  // An AppRoot in a window, started.
  ui::AppRoot* start_root(TestWindow& w, ui::AppConfig config = {}) {
    auto* root = new ui::AppRoot(std::move(config));
    w.add(root);
    root->run_startup_now();
    QCoreApplication::processEvents();
    return root;
  }

  foundation::Row one(const QString& sql, const foundation::Params& params = {}) const {
    return db_.query_rows(sql, params).first();
  }

  std::unique_ptr<SampleData> data_;
  foundation::CoreClient db_;
};

}  // namespace korindala::testing
