#pragma once

#include <QWidget>

class QLabel;

namespace korindala::ui {

// The emblem, "KORINDALA" and the loader while start-up runs.
class SplashView : public QWidget {
  Q_OBJECT
 public:
  explicit SplashView(QWidget* parent = nullptr);
};

// The full-window warning card when start-up failed; nothing else is reachable in this run.
class StartupErrorView : public QWidget {
  Q_OBJECT
 public:
  explicit StartupErrorView(const QString& error, QWidget* parent = nullptr);
  QString error_text() const;

 private:
  QLabel* text_;
};

}  // namespace korindala::ui
