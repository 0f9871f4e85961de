/*
 * Reads and clicks a DataTable through what it shows: labels and tooltips are resolved to column
 * and action indexes at each call, and clicks are mouse events sent to the widget at positions the
 * table reports. Rows are view rows, so look them up again after anything that reorders the table.
 */
#include "support/widget_test.h"

#include <QAbstractItemModelTester>
#include <QTableView>
#include <QTest>

#include "foundation/components/data_table.h"
#include "foundation/look/style.h"

namespace korindala::testing {

// Built on the first call and kept by a static pointer. argc and argv are static too, because
// QApplication holds on to them for its whole life.
QApplication& widget_app() {
  static int argc = 1;
  static char arg0[] = "korindala_tests";
  static char* argv[] = {arg0, nullptr};
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    ui::load_bundled_fonts();  // the Windows build of the tests has its Inter beside it
    ui::apply_theme(*a);
    return a;
  }();
  return *app;
}

foundation::SessionUser user_with_role(const QString& role, qint64 id) {
  foundation::SessionUser u;
  u.id = id;
  u.username = role.toLower();
  u.full_name = role;
  u.role = role;
  return u;
}

int column_of(const ui::DataTable* table, const QString& label) {
  const auto& columns = table->model()->columns();
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (columns[c].label == label) return int(c);
  return -1;
}

// The label must name a column: the -1 of column_of would be passed on as the column.
ui::TableCell cell(const ui::DataTable* table, int view_row, const QString& label) {
  return table->cell(view_row, column_of(table, label));
}

int find_row(const ui::DataTable* table, const QString& label, const QString& text) {
  const int column = column_of(table, label);
  for (int v = 0; v < table->visible_row_count(); ++v)
    if (table->cell(v, column).text == text) return v;
  return -1;
}

int view_row_of(const ui::DataTable* table, int source) {
  for (int v = 0; v < table->visible_row_count(); ++v)
    if (table->source_row(v) == source) return v;
  return -1;
}

QStringList action_names(const ui::DataTable* table, int view_row) {
  QStringList names;
  for (int a : table->visible_actions(view_row)) names << table->actions()[std::size_t(a)].tooltip;
  return names;
}

bool click_action(ui::DataTable* table, int view_row, const QString& tooltip) {
  for (int a : table->visible_actions(view_row)) {
    if (table->actions()[std::size_t(a)].tooltip != tooltip) continue;
    // Scrolling comes before the rectangle is read, since it moves the row and a click needs a
    // point inside the viewport.
    table->view()->scrollTo(table->model()->index(view_row, 0));
    const QPoint at = table->action_rect(view_row, a).center();
    QTest::mouseClick(table->actions_viewport(), Qt::LeftButton, {}, at);
    return true;
  }
  return false;
}

void click_row(ui::DataTable* table, int view_row) {
  table->view()->scrollTo(table->model()->index(view_row, 0));
  const QRect first = table->view()->visualRect(table->model()->index(view_row, 0));
  QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {}, first.center());
}

// The tester follows the model's signals, and in Fatal mode a broken model rule ends the process
// instead of failing one test. It has no parent, so the destructor deletes it.
ModelChecker::ModelChecker(ui::DataTable* table)
    : tester_(new QAbstractItemModelTester(table->model(), QAbstractItemModelTester::FailureReportingMode::Fatal)) {}

ModelChecker::~ModelChecker() { delete tester_; }

}  // namespace korindala::testing
