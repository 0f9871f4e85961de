#pragma once

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <memory>

#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "foundation/session_user.h"
#include "support/sample_census.h"
#include "support/sample_data.h"
#include "support/temp_data_dir.h"

namespace korindala::testing {

inline QApplication& census_app() {
  static int argc = 1;
  static char arg0[] = "census_tests";
  static char* argv[] = {arg0, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

inline foundation::SessionUser user_with_role(const QString& role, qint64 id = 1) {
  foundation::SessionUser u;
  u.id = id;
  u.username = role.toLower();
  u.full_name = role;
  u.role = role;
  return u;
}

// A fresh, seeded database per test; the small census when asked.
class CensusTest : public TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    census_app();
    data_ = std::make_unique<SampleData>();
  }
  void TearDown() override {
    foundation::set_fixed_date_time(std::nullopt);
    data_.reset();
    TempDataDir::TearDown();
  }
  SmallCensus small() { return add_small_census(*data_); }
  void fix_now(const QString& iso_utc) {
    foundation::set_fixed_date_time(QDateTime::fromString(iso_utc, Qt::ISODate));
  }

  foundation::Rows query(const QString& sql, const foundation::Params& params = {}) const {
    return db_.query_rows(sql, params);
  }
  foundation::Row one(const QString& sql, const foundation::Params& params = {}) const {
    return db_.query_rows(sql, params).first();
  }
  // A file of exactly `size` bytes that reads as a PNG (its header, then zeros).
  QString png_file(qint64 size) {
    const QString path = QString::fromStdString(scratch().string()) + QStringLiteral("/p%1.png").arg(size);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    f.write(bytes);
    return path;
  }
  // A second user, so audit rows show whose action they record.
  qint64 clerk() { return clerk_ = data_->user("clerk", "mot-de-passe", "AGENT"); }
  foundation::Row last_audit() const { return one("SELECT * FROM audit_logs ORDER BY id DESC LIMIT 1"); }

  std::unique_ptr<SampleData> data_;
  foundation::CoreClient db_;
  qint64 clerk_ = 0;
};

}  // namespace korindala::testing

#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "foundation/components/data_table.h"

namespace korindala::testing {

// A window of the application's size holding one screen (dialogs attach to the window).
template <typename Screen>
struct ScreenWindow {
  QWidget window;
  Screen* screen = nullptr;
  template <typename... Args>
  explicit ScreenWindow(Args&&... args) {
    auto* layout = new QVBoxLayout(&window);
    screen = new Screen(std::forward<Args>(args)...);
    layout->addWidget(screen);
    window.resize(1440, 900);
    window.show();
    QCoreApplication::processEvents();
  }
};

// The tooltips of the action buttons shown on a view row.
inline QStringList action_names(const ui::DataTable* table, int view_row) {
  QStringList names;
  for (int a : table->visible_actions(view_row)) names << table->actions()[std::size_t(a)].tooltip;
  return names;
}

// Clicks the action `tooltip` of a view row as the user does.
inline bool click_action(ui::DataTable* table, int view_row, const QString& tooltip) {
  const std::vector<int> shown = table->visible_actions(view_row);
  for (std::size_t n = 0; n < shown.size(); ++n) {
    if (table->actions()[std::size_t(shown[n])].tooltip != tooltip) continue;
    table->view()->scrollTo(table->model()->index(view_row, 0));
    const QPoint at = table->action_rect(view_row, int(n)).center();
    QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {}, at);
    return true;
  }
  return false;
}

// The view row showing source row `source`, or -1.
inline int view_row_of(const ui::DataTable* table, int source) {
  for (int v = 0; v < table->visible_row_count(); ++v)
    if (table->source_row(v) == source) return v;
  return -1;
}

}  // namespace korindala::testing
