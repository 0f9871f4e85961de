#pragma once

#include <QList>
#include <QMainWindow>
#include <QRect>
#include <functional>
#include <optional>

namespace korindala::app {

inline constexpr int kInitialWidth = 1440;
inline constexpr int kInitialHeight = 900;
inline constexpr int kMinimumWidth = 1050;
inline constexpr int kMinimumHeight = 700;

// Where the window was when it last closed: its normal (not maximised) geometry, without the
// frame, and whether it was maximised. Kept in `app_meta` as "x,y,width,height,maximised".
struct WindowPlacement {
  QRect geometry;
  bool maximized = false;
};
inline constexpr char kWindowPlacementKey[] = "window_placement";
QString placement_text(const WindowPlacement& placement);
std::optional<WindowPlacement> parse_placement(const QString& text);
// True when `geometry` lies whole inside one of the screens' available areas and is no
// smaller than the window's minimum size.
bool placement_fits(const QRect& geometry, const QList<QRect>& available_areas);

// The one window of the application, labelled "main", centred on its screen.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  // Fits the window, frame included, inside its screen's available area and centres it. Where
  // the frame is known only once the window shows (X11), it is fitted again at that moment.
  void center_on_screen();
  // Puts the window where `placement` says when it fits a connected screen; false (nothing
  // changed) otherwise. Shown maximised afterwards when it was.
  bool restore_placement(const WindowPlacement& placement);
  WindowPlacement placement() const;
  // Shows the window as restored: maximised or not.
  void show_placed();
  // Told where the window is when it closes (the application keeps it).
  void set_on_closing(std::function<void(const WindowPlacement&)> on_closing) { on_closing_ = std::move(on_closing); }

 protected:
  // Refused while a restore runs: the program must not end between the copy and the swap.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fit_into_screen();
  bool start_maximized_ = false;
  bool fit_when_shown_ = false;
  std::function<void(const WindowPlacement&)> on_closing_;
};

// Application name, version and identifier, set before any window exists.
void configure_application();

}  // namespace korindala::app
