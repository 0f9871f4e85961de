#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "foundation/core_client.h"

class QTimer;
class QWidget;

namespace korindala::ui {

class ShellServices;

// The agenda's side of the reminders: the due check and the banner that shows one.
class ReminderSource {
 public:
  virtual ~ReminderSource() = default;
  // The earliest due reminder, or nothing. Throws on failure.
  virtual std::optional<foundation::Row> check_due_reminder() = 0;
  // The banner for `reminder`, drawn at the top of the content area.
  virtual QWidget* make_banner(const foundation::Row& reminder, ShellServices& shell) = 0;
};

inline constexpr int kReminderIntervalMs = 30000;

// Runs the due check at once and then every 30 seconds for the rest of the run, login screen
// included; restarts with an immediate check when the logged-in user changes. Without a
// source (agenda not built) nothing is ever due.
class ReminderHost : public QObject {
  Q_OBJECT
 public:
  explicit ReminderHost(std::shared_ptr<ReminderSource> source, QObject* parent = nullptr);

  void start();
  void stop();
  // Immediate check, then every 30 seconds from now.
  void restart();
  void check_now();
  // While paused (a restore runs) the timer's checks do nothing.
  void set_paused(bool paused) { paused_ = paused; }
  bool running() const;
  int interval() const;

  const std::optional<foundation::Row>& due() const { return due_; }
  // The banner's actions drop the held reminder before checking again.
  void drop_due();
  ReminderSource* source() const { return source_.get(); }

 signals:
  void due_changed();

 private:
  std::shared_ptr<ReminderSource> source_;
  QTimer* timer_;
  std::optional<foundation::Row> due_;
  bool paused_ = false;
};

}  // namespace korindala::ui
