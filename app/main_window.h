#pragma once

#include <QMainWindow>

namespace korindala::app {

inline constexpr int kInitialWidth = 1440;
inline constexpr int kInitialHeight = 900;
inline constexpr int kMinimumWidth = 1050;
inline constexpr int kMinimumHeight = 700;

// The one window of the application, labelled "main", centred on its screen.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  void center_on_screen();

 protected:
  // Refused while a restore runs: the program must not end between the copy and the swap.
  void closeEvent(QCloseEvent* event) override;
};

// Application name, version and identifier, set before any window exists.
void configure_application();

}  // namespace korindala::app
