#pragma once

#include <QWidget>

#include "foundation/shell/startup.h"

class QLabel;

namespace korindala::ui {

class Button;

// The emblem, "KORINDALA" and the loader while start-up runs.
class SplashView : public QWidget {
  Q_OBJECT
 public:
  explicit SplashView(QWidget* parent = nullptr);
};

// What the start-up card says for a failure: a title and a text per cause, in French.
struct StartupCardText {
  QString title;
  QString text;
  // The file is empty, another application's or damaged: only a restore brings the register back.
  bool offers_restore = false;
};
StartupCardText startup_card_text(const StartupOutcome& outcome);

// The full-window warning card when start-up failed: the cause, the file's path, SQLite's or
// the system's own words, and the ways out: "Réessayer", "Quitter" and, when the file itself
// is lost, "Restaurer une sauvegarde…".
class StartupErrorView : public QWidget {
  Q_OBJECT
 public:
  explicit StartupErrorView(const StartupOutcome& outcome, QWidget* parent = nullptr);
  QString title_text() const;
  QString error_text() const;
  Button* retry_button() const { return retry_; }
  Button* quit_button() const { return quit_; }
  Button* restore_button() const { return restore_; }  // nullptr when not offered

 signals:
  void retry();
  void quit();
  void restore();

 private:
  QLabel* title_;
  QLabel* text_;
  Button* retry_;
  Button* quit_;
  Button* restore_ = nullptr;
};

}  // namespace korindala::ui
