#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace korindala::foundation {

namespace detail {
struct TaskState;
}

// What a running work is handed: it tells how far it has gone and learns whether to stop.
class TaskProgress {
 public:
  explicit TaskProgress(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}
  // `done` of `total` steps; false once the task was cancelled (the work should then return
  // soon: its result is thrown away).
  bool operator()(int done, int total) const;
  bool cancelled() const;

 private:
  std::shared_ptr<detail::TaskState> state_;
};

// Long work (a backup, a restore, the start-up's database, a whole-register report) on a
// worker thread while the window keeps painting. Its progress and then its result come back
// on the GUI thread, to `done`; once the task is gone (it is a child of the screen or window
// that runs it), nothing more comes back, so a closed screen gets nothing. One work at a time.
//
// The work is a function of a `const TaskProgress&` (or of nothing) that returns its result;
// it only reaches the database through its own core calls. A work that throws ends with
// failed(what it said).
class Task : public QObject {
  Q_OBJECT
 public:
  explicit Task(QObject* owner);
  // A running work is told to stop; its result is dropped. Nothing waits for it.
  ~Task() override;

  bool running() const { return running_; }
  // Starts `work` and hands its result to `done` on this thread; false, doing nothing, while
  // another work runs.
  template <class Work, class Done>
  bool start(Work work, Done done);
  // Asks the running work to stop; cancelled() follows once it has returned.
  void cancel();

 signals:
  void started();
  void progress(int done, int total);
  void cancelled();
  void failed(const QString& message);
  // The work is over; then comes failed, cancelled or its result to `done`.
  void ended();

 private:
  friend class TaskProgress;
  void launch(std::function<void(const TaskProgress&)> body, std::function<void()> deliver);
  void on_progress(const std::shared_ptr<detail::TaskState>& state);
  void on_end(const std::shared_ptr<detail::TaskState>& state, const QString& error);

  std::shared_ptr<detail::TaskState> state_;
  std::function<void()> deliver_;
  bool running_ = false;
};

template <class Work, class Done>
bool Task::start(Work work, Done done) {
  if (running_) return false;
  constexpr bool kWithProgress = std::is_invocable_v<Work&, const TaskProgress&>;
  using Result = std::conditional_t<kWithProgress, std::invoke_result<Work&, const TaskProgress&>,
                                    std::invoke_result<Work&>>::type;
  auto result = std::make_shared<std::optional<Result>>();
  launch(
      [work = std::move(work), result](const TaskProgress& progress) mutable {
        if constexpr (kWithProgress)
          result->emplace(work(progress));
        else
          result->emplace(work());
      },
      [done = std::move(done), result]() mutable {
        if (*result) done(std::move(**result));
      });
  return true;
}

// A work run once for `owner`: the task is a child of `owner` and deletes itself at its end.
// Returns it, to follow its progress or cancel it.
template <class Work, class Done>
Task* run_task(QObject* owner, Work work, Done done) {
  auto* task = new Task(owner);
  QObject::connect(task, &Task::ended, task, &QObject::deleteLater);
  task->start(std::move(work), std::move(done));
  return task;
}

}  // namespace korindala::foundation
