#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "census/import/import_plan.h"
#include "census/import/import_write.h"
#include "census/import/spreadsheet.h"
#include "foundation/components/modal.h"
#include "foundation/session_user.h"

namespace korindala::foundation {
class Task;
}

namespace korindala::ui {
class BusyStrip;
class Button;
class MessageArea;
class MessageBox;
}  // namespace korindala::ui

namespace korindala::census {

class ImportColumnsPanel;
class ImportPreviewPanel;

// "Importer un registre": the guided import of a spreadsheet, in steps within one dialog —
// the file, then its sheet, header row and columns, then every row as it will be stored with
// its problems, then the outcome. Reading and checking run on a worker (progress bar,
// "Annuler"); the write is one short transaction while the window waits. For ADMIN only: the
// households screen offers it to no one else.
class ImportDialog : public ui::Modal {
  Q_OBJECT
 public:
  enum class Step { File, Columns, Check, Done };

  // `imported` runs once rows were written (the screen reloads its list).
  ImportDialog(QWidget* anchor, const foundation::SessionUser& user, std::function<void()> imported);

  Step step() const { return step_; }
  // What the footer's main button does at each step: choose a file, check the rows, import,
  // close.
  void next();
  void back();
  // Reads `path` on the worker; its first sheet then shows at the Columns step.
  void open_file(const QString& path);
  // "Télécharger un modèle de tableau": the blank workbook through the save dialog.
  void save_model();
  // The import report (rows in error with their reasons) through the save dialog.
  void save_report();

  foundation::Task* task() const { return task_; }
  ui::BusyStrip* busy_strip() const { return busy_; }
  ui::Button* main_button() const { return main_; }
  ui::Button* back_button() const { return back_; }
  ui::Button* model_button() const { return model_; }
  ui::Button* report_button() const { return report_; }
  // The outcome of what the user did here (a file that cannot be read, a model saved).
  ui::MessageArea* message() const { return message_; }
  ImportColumnsPanel* columns() const { return columns_; }
  ImportPreviewPanel* preview() const { return preview_; }
  ui::MessageBox* outcome_box() const { return outcome_box_; }
  const std::optional<ImportOutcome>& outcome() const { return outcome_; }

 private:
  void show_step(Step step);
  void choose_file();
  void read_sheet(int index);
  void check_rows();
  void write();
  bool allow_close();
  void refresh_main_button();
  void focus_main();

  foundation::SessionUser user_;
  std::function<void()> imported_;
  Step step_ = Step::File;
  QString file_name_;
  std::shared_ptr<const Spreadsheet> file_;
  std::shared_ptr<const Sheet> sheet_;
  int sheet_index_ = 0;
  std::optional<ImportPlan> plan_;
  std::optional<ImportOutcome> outcome_;

  foundation::Task* task_;
  ui::BusyStrip* busy_;
  ui::MessageArea* message_;
  QWidget* file_step_;
  ImportColumnsPanel* columns_;
  ImportPreviewPanel* preview_;
  QWidget* done_step_;
  ui::MessageBox* outcome_box_;
  ui::Button* model_;
  ui::Button* report_;
  ui::Button* back_;
  ui::Button* leave_;
  ui::Button* main_;
};

}  // namespace korindala::census
