#pragma once

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "core/data_dir.h"
#include "core/database.h"
#include "foundation/components/confirm_dialog.h"
#include "foundation/core_client.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/session.h"
#include "foundation/look/style.h"
#include "support/damaged_file.h"
#include "support/database_test.h"

namespace korindala::testing {

// A window standing for the main window, of a given width.
struct TestWindow {
  struct AppFirst {
    AppFirst() { widget_app(); }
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
class ShellTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ui::SessionStore::instance().clear();
  }
  void TearDown() override {
    ui::SessionStore::instance().clear();
    DatabaseTest::TearDown();
  }

  // An AppRoot in a window, started.
  ui::AppRoot* start_root(TestWindow& w, ui::AppConfig config = {}) {
    auto* root = new ui::AppRoot(std::move(config));
    w.add(root);
    root->run_startup_now();
    QCoreApplication::processEvents();
    return root;
  }

  // Overwrites the root page of `table` in the live file with garbage, as a failing disk would,
  // after folding the log into the file and closing every connection.
  static void damage_root_page(const char* table) {
    const std::filesystem::path live = core::resolve_database_path();
    {
      core::Connection db = core::open_database_at(live);
      db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    overwrite_table_page(live, table);
  }
};

}  // namespace korindala::testing
