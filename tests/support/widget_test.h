#pragma once

// What every widget test shares: one application (with the theme), a window holding one
// screen, the session users of each role, and the helpers that drive a DataTable as the user
// does, by column label rather than by column number.

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <utility>

#include "foundation/components/data_table.h"
#include "foundation/session_user.h"

namespace korindala::testing {

// The one application of a test executable, with the real theme applied (stylesheet, fonts,
// icons), so every widget test sees the screens as the user does.
QApplication& widget_app();

// A session user of `role` ("ADMIN", "SECRETAIRE", "AGENT", "LECTURE").
foundation::SessionUser user_with_role(const QString& role, qint64 id = 1);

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

// The table's column whose label is `label` (as given, not upper-cased); -1 when none.
int column_of(const ui::DataTable* table, const QString& label);
// The cell of a view row under the column labelled `label`.
ui::TableCell cell(const ui::DataTable* table, int view_row, const QString& label);
// The first view row whose cell under `label` shows `text`; -1 when none.
int find_row(const ui::DataTable* table, const QString& label, const QString& text);
// The view row showing source row `source`, or -1.
int view_row_of(const ui::DataTable* table, int source);
// The tooltips of the action buttons shown on a view row.
QStringList action_names(const ui::DataTable* table, int view_row);
// Clicks the action `tooltip` of a view row as the user does; false when it is not shown.
bool click_action(ui::DataTable* table, int view_row, const QString& tooltip);
// Clicks a view row (its first column) as the user does.
void click_row(ui::DataTable* table, int view_row);
// Runs Qt's model checks over the table's model for as long as the checker lives.
class ModelChecker {
 public:
  explicit ModelChecker(ui::DataTable* table);
  ~ModelChecker();
  ModelChecker(const ModelChecker&) = delete;
  ModelChecker& operator=(const ModelChecker&) = delete;

 private:
  QObject* tester_;
};

}  // namespace korindala::testing
