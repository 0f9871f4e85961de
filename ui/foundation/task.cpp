#include "foundation/task.h"

#include <QPointer>
#include <QThreadPool>
#include <atomic>
#include <exception>
#include <mutex>

namespace korindala::foundation {
namespace detail {

// Shared by a task and its work on the worker thread; outlives whichever ends first.
struct TaskState {
  std::atomic<bool> stop{false};
  std::atomic<int> done{0};
  std::atomic<int> total{0};
  std::atomic<bool> progress_posted{false};
  std::mutex mutex;
  Task* task = nullptr;  // null once the task is gone; read and written under `mutex`

  // Queues `call` to the task's thread. A call queued to a task destroyed before it runs is
  // dropped by Qt, so the call may use the task.
  template <class Call>
  void post(Call call) {
    const std::lock_guard<std::mutex> lock(mutex);
    if (task) QMetaObject::invokeMethod(task, [task = task, call = std::move(call)] { call(task); }, Qt::QueuedConnection);
  }
};

}  // namespace detail

bool TaskProgress::operator()(int done, int total) const {
  if (state_->stop.load()) return false;
  state_->done.store(done);
  state_->total.store(total);
  // One call queued at a time: a fast work sends its latest count, not a flood of them.
  if (!state_->progress_posted.exchange(true))
    state_->post([state = state_](Task* task) { task->on_progress(state); });
  return true;
}

bool TaskProgress::cancelled() const { return state_->stop.load(); }

Task::Task(QObject* owner) : QObject(owner) {}

Task::~Task() {
  if (!state_) return;
  state_->stop.store(true);
  const std::lock_guard<std::mutex> lock(state_->mutex);
  state_->task = nullptr;
}

void Task::cancel() {
  if (state_) state_->stop.store(true);
}

void Task::launch(std::function<void(const TaskProgress&)> body, std::function<void()> deliver) {
  running_ = true;
  deliver_ = std::move(deliver);
  state_ = std::make_shared<detail::TaskState>();
  state_->task = this;
  const std::shared_ptr<detail::TaskState> state = state_;
  emit started();
  QThreadPool::globalInstance()->start([state, body = std::move(body)] {
    QString error;
    try {
      body(TaskProgress(state));
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
      if (error.isEmpty()) error = QStringLiteral("Erreur inattendue.");
    } catch (...) {
      error = QStringLiteral("Erreur inattendue.");
    }
    state->post([state, error](Task* task) { task->on_end(state, error); });
  });
}

void Task::on_progress(const std::shared_ptr<detail::TaskState>& state) {
  if (state != state_) return;  // an earlier work's count, queued before its end
  state->progress_posted.store(false);
  emit progress(state->done.load(), state->total.load());
}

void Task::on_end(const std::shared_ptr<detail::TaskState>& state, const QString& error) {
  if (state != state_) return;
  const bool stopped = state->stop.load();
  state_.reset();
  running_ = false;
  const std::function<void()> deliver = std::move(deliver_);
  deliver_ = nullptr;
  // Over before its outcome is handled, so that the outcome may start the next work. What
  // runs here may delete the task (a screen replaced by its own result).
  const QPointer<Task> self(this);
  emit ended();
  if (!self) return;
  if (!error.isEmpty())
    emit failed(error);
  else if (stopped)
    emit cancelled();
  else if (deliver)
    deliver();
}

}  // namespace korindala::foundation
