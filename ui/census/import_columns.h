#pragma once

#include <QWidget>
#include <vector>

#include "census/import/import_fields.h"
#include "census/import/sheet.h"

namespace korindala::ui {
class Field;
class FormGrid;
class MessageBox;
class SelectInput;
}  // namespace korindala::ui

namespace korindala::census {

// The import's second step: which sheet, which row holds the headers, and which field each
// column goes to (a select per column, the guessed field chosen, "Ne pas importer" for none).
class ImportColumnsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ImportColumnsPanel(QWidget* parent = nullptr);

  void set_sheet_names(const QStringList& names);
  // A sheet just read (kept by the caller while shown): the header row and the fields are
  // guessed afresh.
  void set_sheet(const Sheet* sheet, int sheet_index);

  int sheet_index() const;
  int header_row() const;  // an index of the sheet's rows
  ColumnMapping mapping() const;
  // The fields every row needs, named when no column gives them; '' when all are mapped.
  QString missing_fields() const;

  ui::SelectInput* sheet_select() const { return sheet_choice_; }
  ui::SelectInput* header_select() const { return header_choice_; }
  // The select of column `column` (from 0), null past the sheet's columns.
  ui::SelectInput* column_select(int column) const;
  int column_count() const { return int(columns_.size()); }

 signals:
  // The user chose another sheet: it must be read first.
  void sheet_chosen(int index);
  void mapping_changed();

 private:
  void fill_header_rows();
  void rebuild_columns();
  void column_changed(int column);
  void refresh_missing();

  const Sheet* sheet_ = nullptr;
  ui::SelectInput* sheet_choice_;
  ui::SelectInput* header_choice_;
  ui::FormGrid* grid_ = nullptr;
  ui::MessageBox* missing_;
  std::vector<ui::SelectInput*> columns_;
  std::vector<ui::Field*> fields_;
};

}  // namespace korindala::census
