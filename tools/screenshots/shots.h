#pragma once

#include <QString>
#include <vector>

#include "foundation/seeding.h"

class QWidget;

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

// Sheets of the common components (sheets.cpp).
void component_sheets(Shots& shots);
// The households and residents registers on sample data (census_shots.cpp).
void census_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates);
// The reports screen on sample data (report_shots.cpp).
void report_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates);
// The users and backup screens and the backup reminder (admin_shots.cpp).
void admin_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates);

}  // namespace korindala::screenshots
