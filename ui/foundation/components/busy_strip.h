#pragma once

#include <QFrame>
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;

namespace korindala::foundation {
class Task;
}

namespace korindala::ui {

class Button;

// The one line that says a long work runs: a turning loader, what runs and how far it has
// gone, a progress bar (turning until the first count) and, when the work can stop,
// "Annuler". Hidden while nothing runs.
class BusyStrip : public QFrame {
  Q_OBJECT
 public:
  // The text once counts arrive, e.g. "Liste des ménages — 1 200 / 3 000 lignes".
  using ProgressText = std::function<QString(int done, int total)>;

  explicit BusyStrip(QWidget* parent = nullptr);

  // Follows `task`: its counts move the bar, "Annuler" stops it, its end hides the strip.
  void track(foundation::Task* task);
  // Shows `text`, the bar turning until the first count; later counts show `progress_text`
  // when given. "Annuler" only when `cancellable`.
  void start(const QString& text, ProgressText progress_text = {}, bool cancellable = false);
  void set_progress(int done, int total);
  void stop();

  QString text() const;
  QProgressBar* progress_bar() const { return progress_; }
  Button* cancel_button() const { return cancel_; }

 signals:
  void cancel_requested();

 private:
  QLabel* text_;
  QProgressBar* progress_;
  Button* cancel_;
  ProgressText progress_text_;
};

}  // namespace korindala::ui
