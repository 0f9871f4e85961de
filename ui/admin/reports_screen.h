#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "admin/report_papers.h"
#include "admin/report_store.h"
#include "foundation/settings.h"
#include "foundation/look/responsive.h"

class QGridLayout;
class QBoxLayout;
class QLabel;
class QProgressBar;

namespace korindala::ui {
class Button;
class MessageArea;
class StatCard;
}  // namespace korindala::ui

namespace korindala::admin {

class AgePyramid;
class AgeTable;
class DistributionCard;
class ExportButton;
class FigureBox;
class ReportTask;

// "Rapports & statistiques": the headline counts, the official report card with its age
// table and the age pyramid, six distributions and the exports. It only reads the database
// and writes files, so every role uses all of it. The whole-register reports and exports are
// built off the GUI thread with a progress line and "Annuler"; a save says where the file
// went, a failure says why.
class ReportsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ReportsScreen(const foundation::SettingsMap& settings, QWidget* parent = nullptr);

  // Reads the three lists again and redraws every figure.
  void reload();

  const ReportStore& store() const { return store_; }
  ui::MessageArea* message() const { return message_; }
  ReportTask* task() const { return task_; }
  QWidget* busy_panel() const { return busy_; }
  QProgressBar* progress_bar() const { return progress_; }
  ui::Button* cancel_button() const { return cancel_; }
  const std::array<ui::StatCard*, 4>& stat_cards() const { return stats_; }
  const std::array<FigureBox*, 5>& figure_boxes() const { return boxes_; }
  AgeTable* age_table() const { return age_table_; }
  AgePyramid* pyramid() const { return pyramid_; }
  const std::vector<DistributionCard*>& distribution_cards() const { return cards_; }

 private:
  QWidget* build_official_card();
  QWidget* build_export_card();
  void show_figures();
  void arrange(ui::WidthClass width);
  void set_busy(bool busy, const QString& text = QString());

  // Builds the bytes off the GUI thread, then saves them through `save` (the dialog and the
  // write) and reports where they went.
  using Save = std::function<std::optional<QString>(const QByteArray&)>;
  void run_long(const QString& what, std::function<std::optional<QByteArray>(const ReportProgress&)> work,
                Save save, bool pdf);
  void table_report(bool households);
  void export_csv(int which);
  void official_report();
  void print_official_report();
  void saved(const std::optional<QString>& path, bool pdf);
  void long_done(const QByteArray& bytes);

  foundation::SettingsMap settings_;
  ReportStore store_;
  ReportTask* task_;
  Save pending_save_;
  bool pending_pdf_ = true;
  ui::WidthClass width_ = ui::WidthClass::Wide;
  ui::MessageArea* message_;
  QWidget* busy_;
  QLabel* busy_text_;
  QString busy_what_;
  QProgressBar* progress_;
  ui::Button* cancel_;
  std::vector<QWidget*> actions_;  // disabled while a long report runs
  QGridLayout* stats_grid_;
  std::array<ui::StatCard*, 4> stats_{};
  QBoxLayout* official_row_;
  QLabel* official_description_;
  QGridLayout* boxes_grid_;
  std::array<FigureBox*, 5> boxes_{};
  AgeTable* age_table_;
  AgePyramid* pyramid_;
  QGridLayout* cards_grid_;
  std::vector<DistributionCard*> cards_;
  QBoxLayout* exports_row_;
};

}  // namespace korindala::admin
