#pragma once

#include <QWidget>

#include "census/import/import_plan.h"
#include "census/import/import_write.h"

namespace korindala::ui {
class DataTable;
class Field;
class MessageBox;
class SelectInput;
}  // namespace korindala::ui

namespace korindala::census {

// The import's third step: every row as it will be stored, each problem named on its row,
// a summary naming the first rows in error, and what becomes of those rows.
class ImportPreviewPanel : public QWidget {
  Q_OBJECT
 public:
  // The table's first columns; the mapped fields follow in the sheet's order.
  enum Column { Line, State, Problems, FirstField };

  explicit ImportPreviewPanel(QWidget* parent = nullptr);

  // `plan` is kept by the caller while shown.
  void set_plan(const ImportPlan* plan);
  RowsInError rows_in_error() const;
  // Households that keep at least one row.
  int households_kept() const { return households_kept_; }

  ui::MessageBox* summary() const { return summary_; }
  ui::DataTable* table() const { return table_; }
  ui::SelectInput* shown_rows() const { return shown_; }
  ui::SelectInput* error_choice() const { return errors_; }

 private:
  QString summary_text() const;

  const ImportPlan* plan_ = nullptr;
  int households_kept_ = 0;
  ui::MessageBox* summary_;
  ui::SelectInput* shown_;
  ui::SelectInput* errors_;
  ui::Field* errors_field_;
  ui::DataTable* table_;
};

}  // namespace korindala::census
