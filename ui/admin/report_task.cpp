/*
 * Runs one function at a time on a Qt worker thread and turns its outcome into one closing signal.
 * start() launches the work, the watcher calls on_done() when it ends, and a shared atomic flag,
 * set by cancel() or the destructor, makes the next progress call answer false.
 */
#include "admin/report_task.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

namespace korindala::admin {

ReportTask::ReportTask(QObject* parent) : QObject(parent) {
  connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, &ReportTask::on_done);
}

ReportTask::~ReportTask() {
  if (stop_) stop_->store(true);
  // Once disconnected, the watcher can no longer call on_done() on an object being destroyed.
  watcher_.disconnect(this);
  watcher_.waitForFinished();
}

bool ReportTask::start(Work work) {
  if (running_) return false;
  running_ = true;
  stop_ = std::make_shared<std::atomic<bool>>(false);
  const std::shared_ptr<std::atomic<bool>> stop = stop_;
  const QPointer<ReportTask> self(this);
  watcher_.setFuture(QtConcurrent::run([work = std::move(work), stop, self]() -> Outcome {
    // Progress goes back to the GUI thread as queued calls; the destructor waits for this
    // function, so `self` outlives every call posted here.
    ReportTask* task = self.data();
    const ReportProgress progress = [stop, task](int done, int total) {
      if (stop->load()) return false;
      QMetaObject::invokeMethod(
          task, [task, done, total] { emit task->progress(done, total); }, Qt::QueuedConnection);
      return true;
    };
    Outcome outcome;
    try {
      outcome.bytes = work(progress);
    } catch (const std::exception& e) {
      outcome.error = QString::fromUtf8(e.what());
    }
    if (stop->load()) outcome.bytes.reset();
    return outcome;
  }));
  return true;
}

void ReportTask::cancel() {
  if (stop_) stop_->store(true);
}

// State is reset before a signal goes out, so a slot may call start() at once. An error wins over
// a cancellation, and a flag set after the worker's last look still gives `cancelled`.
void ReportTask::on_done() {
  running_ = false;
  const Outcome outcome = watcher_.result();
  const bool stopped = stop_ && stop_->load();
  stop_.reset();
  if (!outcome.error.isEmpty())
    emit failed(outcome.error);
  else if (stopped || !outcome.bytes)
    emit cancelled();
  else
    emit finished(*outcome.bytes);
}

}  // namespace korindala::admin
