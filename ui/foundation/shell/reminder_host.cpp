/*
 * Polls the reminder source on a timer and holds the last reminder found in due_. Listeners follow
 * due_changed and read due(), which is updated before the signal goes out.
 */
#include "foundation/shell/reminder_host.h"

#include <QTimer>
#include <exception>

#include "foundation/diagnostic_log.h"

namespace korindala::ui {

ReminderHost::ReminderHost(std::shared_ptr<ReminderSource> source, QObject* parent)
    : QObject(parent), source_(std::move(source)) {
  timer_ = new QTimer(this);
  timer_->setInterval(kReminderIntervalMs);
  // Pausing only mutes the timer, which keeps ticking. Direct calls to check_now, and so start and
  // restart, still query the source.
  connect(timer_, &QTimer::timeout, this, [this] {
    if (!paused_) check_now();
  });
}

void ReminderHost::start() { restart(); }

void ReminderHost::stop() { timer_->stop(); }

void ReminderHost::restart() {
  timer_->stop();
  check_now();
  timer_->start();
}

bool ReminderHost::running() const { return timer_->isActive(); }
int ReminderHost::interval() const { return timer_->interval(); }

// When the source throws, due_ keeps its earlier value and no signal goes out; the next tick tries
// again.
void ReminderHost::check_now() {
  if (!source_) return;
  try {
    std::optional<foundation::Row> found = source_->check_due_reminder();
    // Only a different reminder (or a changed one) redraws the banner, so a dialog opened
    // from it survives the periodic checks.
    const bool changed = due_.has_value() != found.has_value() ||
                         (found && due_ && found->to_text_map() != due_->to_text_map());
    due_ = std::move(found);
    if (changed) emit due_changed();
  } catch (const foundation::CoreError& e) {
    foundation::log_warning(QStringLiteral("Agenda indisponible"), e.text());
  } catch (const std::exception& e) {
    foundation::log_warning(QStringLiteral("Agenda indisponible"), QString::fromUtf8(e.what()));
  }
}

// Does not query the source: the same reminder comes back at the next check if it is still due.
void ReminderHost::drop_due() {
  if (!due_) return;
  due_.reset();
  emit due_changed();
}

}  // namespace korindala::ui
