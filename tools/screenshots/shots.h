#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "foundation/seeding.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/shell_view.h"
#include "support/sample_census.h"

class QWidget;

namespace korindala::ui {
class PageRegistry;
}

namespace korindala::screenshots {

// Drives the real interface on the current data folder and writes what it shows.
class Shots {
 public:
  Shots(QString output, std::vector<foundation::TemplateSeed> templates);
  // Every image; returns how many were written.
  int run_all();

  // Writes `widget` (shown, laid out) as <output>/<name>.png.
  void save(QWidget* widget, const QString& name);

 private:
  void startup();
  void login_flow();
  void shells();
  void dialogs();

  QString output_;
  std::vector<foundation::TemplateSeed> templates_;
  int written_ = 0;
};

// Lets layouts, timers and animations settle.
void settle(int milliseconds = 80);
// A top-level frame of the given size standing for the window.
QWidget* make_window(int width, int height = 900);

// A window showing the shell on `page` for the stored session user, with the screens that
// `register_pages` plugs in.
struct ShellWindow {
  QWidget* window;
  ui::AppRoot* root;
  ShellWindow(const std::vector<foundation::TemplateSeed>& templates, int width, const QString& page,
              const std::function<void(ui::PageRegistry&)>& register_pages);
  ~ShellWindow();
  ShellWindow(const ShellWindow&) = delete;
  ShellWindow& operator=(const ShellWindow&) = delete;
  template <typename Screen>
  Screen* screen() const {
    return root->shell_view() ? qobject_cast<Screen*>(root->shell_view()->page_widget()) : nullptr;
  }
};

// Sheets of the common components (sheets.cpp).
void component_sheets(Shots& shots);
// The settings screen and the template library and editor (settings_template_shots.cpp).
void settings_and_templates(Shots& shots, const std::vector<foundation::TemplateSeed>& templates);
// The cash screen on the small cash book (cash_shots.cpp).
void cash_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates);
// The till's closing, its banner and papers, locked entries and the verification, on a cash
// book of its own (till_shots.cpp).
void till_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates);
// The documents screen on the same data, with issued papers (documents_shots.cpp).
void documents_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates);
// The households and residents registers on sample data (census_shots.cpp); answers the
// small census it added.
testing::SmallCensus census_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates);
// Social aid, meetings, agenda, incidents, infrastructures and the reminder banner
// (activities_shots.cpp).
void activities_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates);
// The reports screen on sample data (report_shots.cpp).
void report_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates);
// The dashboard, movements, campaigns and the duplicate warning on that census with some
// activity added (movements_shots.cpp).
void movements_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates,
                       const testing::SmallCensus& census);
// The users and backup screens and the backup reminder (admin_shots.cpp).
void admin_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates);
// The register import's dialog, each step; it writes into the register, so it comes after
// every other screen of that register (import_shots.cpp).
void import_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates);

}  // namespace korindala::screenshots
