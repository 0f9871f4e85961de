#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "admin/report_csv.h"
#include "admin/report_papers.h"
#include "admin/report_store.h"
#include "foundation/components/page.h"
#include "foundation/settings.h"

class QLabel;
class QProgressBar;

namespace korindala::ui {
class Button;
class ResponsiveGrid;
class StatCard;
}  // namespace korindala::ui

namespace korindala::admin {

class AgePyramid;
class AgeTable;
class DistributionCard;
class ExportButton;
class FigureBox;

// "Rapports & statistiques": the headline counts, the official report card with its age
// table and the age pyramid, six distributions and the exports. It only reads the database
// and writes files, so every role uses all of it. The whole-register reports and exports are
// built off the GUI thread with a progress line and "Annuler"; a save says where the file
// went, a failure says why.
class ReportsScreen : public ui::Page {
  Q_OBJECT
 public:
  explicit ReportsScreen(const foundation::SettingsMap& settings, QWidget* parent = nullptr);

  // Reads the three lists again and redraws every figure.
  void reload();

  const ReportStore& store() const { return store_; }
  // The running report's strip, with its bar and "Annuler".
  QWidget* busy_panel() { return busy_strip(); }
  QProgressBar* progress_bar() { return busy_strip()->progress_bar(); }
  ui::Button* cancel_button() { return busy_strip()->cancel_button(); }
  const std::array<ui::StatCard*, 4>& stat_cards() const { return stats_; }
  const std::array<FigureBox*, 5>& figure_boxes() const { return boxes_; }
  AgeTable* age_table() const { return age_table_; }
  AgePyramid* pyramid() const { return pyramid_; }
  const std::vector<DistributionCard*>& distribution_cards() const { return cards_; }

 private:
  QWidget* build_official_card();
  QWidget* build_export_card();
  void show_figures();

  // Builds the bytes off the GUI thread (the busy strip telling the rows done), then saves
  // them through `save` (the dialog and the write) and reports where they went.
  using Save = std::function<std::optional<QString>(const QByteArray&)>;
  void run_report(const QString& what, std::function<std::optional<QByteArray>(const foundation::TaskProgress&)> work,
                  Save save, bool pdf);
  void table_report(bool households);
  void export_csv(CsvFile file);
  void official_report();
  void print_official_report();
  void saved(const std::optional<QString>& path, bool pdf);

  foundation::SettingsMap settings_;
  ReportStore store_;
  std::vector<QWidget*> actions_;  // disabled while a long report runs
  std::array<ui::StatCard*, 4> stats_{};
  QLabel* official_description_;
  std::array<FigureBox*, 5> boxes_{};
  AgeTable* age_table_;
  AgePyramid* pyramid_;
  ui::ResponsiveGrid* cards_grid_;
  std::vector<DistributionCard*> cards_;
};

}  // namespace korindala::admin
