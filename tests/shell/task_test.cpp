// Long work off the GUI thread: progress, cancel, failure, the result back on the GUI thread,
// nothing for an owner that is gone.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

#include "foundation/task.h"
#include "shell_fixture.h"

namespace korindala::foundation {
namespace {

using testing::TestWindow;

// A work of `total` rows that tells each row and sleeps a little between rows; it notes how far
// it went and the thread it ran on.
struct Rows {
  int total;
  std::shared_ptr<std::atomic<int>> reached = std::make_shared<std::atomic<int>>(-1);
  std::shared_ptr<std::atomic<QThread*>> thread = std::make_shared<std::atomic<QThread*>>(nullptr);
  std::optional<QByteArray> operator()(const TaskProgress& progress) const {
    thread->store(QThread::currentThread());
    for (int i = 0; i < total; ++i) {
      reached->store(i);
      if (!progress(i + 1, total)) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return QByteArray("%PDF-fin");
  }
};

TEST(Task, RunsOffTheGuiThreadAndDeliversItsResultOnIt) {
  testing::widget_app();
  QObject owner;
  Task task(&owner);
  QSignalSpy started(&task, &Task::started);
  QSignalSpy progress(&task, &Task::progress);
  QSignalSpy ended(&task, &Task::ended);
  const Rows work{20};
  std::optional<QByteArray> result;
  QThread* delivered_on = nullptr;
  ASSERT_TRUE(task.start(work, [&](std::optional<QByteArray> bytes) {
    result = std::move(bytes);
    delivered_on = QThread::currentThread();
  }));
  EXPECT_TRUE(task.running());
  EXPECT_EQ(started.size(), 1);
  EXPECT_FALSE(task.start(Rows{1}, [](std::optional<QByteArray>) { FAIL() << "a second work ran"; }));
  ASSERT_TRUE(ended.wait(5000));
  EXPECT_FALSE(task.running());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, "%PDF-fin");
  EXPECT_EQ(delivered_on, QThread::currentThread());
  EXPECT_NE(work.thread->load(), QThread::currentThread());
  // Counts may be merged while the GUI thread is busy, but the last one always arrives.
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.last().at(0).toInt(), 20);
  EXPECT_EQ(progress.last().at(1).toInt(), 20);
}

// Stopped midway: the work learns it from its progress and nothing is delivered; the task can
// run again afterwards.
TEST(Task, CancelDeliversNothing) {
  testing::widget_app();
  QObject owner;
  Task task(&owner);
  QSignalSpy cancelled(&task, &Task::cancelled);
  QSignalSpy ended(&task, &Task::ended);
  const Rows work{100000};
  bool delivered = false;
  ASSERT_TRUE(task.start(work, [&](std::optional<QByteArray>) { delivered = true; }));
  QTRY_VERIFY_WITH_TIMEOUT(work.reached->load() > 5, 5000);
  task.cancel();
  ASSERT_TRUE(cancelled.wait(5000));
  EXPECT_LT(work.reached->load(), 100000 - 1);
  EXPECT_FALSE(delivered);
  EXPECT_EQ(ended.size(), 1);
  ASSERT_TRUE(task.start([] { return 7; }, [&](int seven) { delivered = seven == 7; }));
  ASSERT_TRUE(ended.wait(5000));
  EXPECT_TRUE(delivered);
}

TEST(Task, AFailureCarriesItsText) {
  testing::widget_app();
  QObject owner;
  Task task(&owner);
  QSignalSpy failed(&task, &Task::failed);
  QSignalSpy ended(&task, &Task::ended);
  bool delivered = false;
  task.start([]() -> int { throw CoreError(QStringLiteral("PDF : écriture du document impossible")); },
             [&](int) { delivered = true; });
  ASSERT_TRUE(failed.wait(5000));
  EXPECT_EQ(failed.at(0).at(0).toString(), "PDF : écriture du document impossible");
  EXPECT_FALSE(delivered);
  EXPECT_EQ(ended.size(), 1);
}

// The screen that ran the work is closed: the work is told to stop and its result reaches
// nobody, even when it comes back later.
TEST(Task, AnOwnerThatIsGoneGetsNothing) {
  testing::widget_app();
  const Rows work{100000};
  bool delivered = false;
  auto* owner = new QObject;
  Task* task = run_task(owner, work, [&](std::optional<QByteArray>) { delivered = true; });
  QTRY_VERIFY_WITH_TIMEOUT(work.reached->load() > 2, 5000);
  QPointer<Task> alive(task);
  delete owner;
  EXPECT_TRUE(alive.isNull());
  // The work sees the stop at its next count and returns; what it posts back is dropped.
  QTRY_VERIFY_WITH_TIMEOUT([&] {
    const int at = work.reached->load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return work.reached->load() == at;
  }(), 5000);
  QTest::qWait(50);
  EXPECT_FALSE(delivered);
}

// A one-off work deletes its task once delivered.
TEST(Task, RunTaskDeletesItselfAtTheEnd) {
  testing::widget_app();
  QObject owner;
  int got = 0;
  QPointer<Task> task = run_task(&owner, [] { return 42; }, [&](int value) { got = value; });
  QTRY_COMPARE_WITH_TIMEOUT(got, 42, 5000);
  QTRY_VERIFY_WITH_TIMEOUT(task.isNull(), 5000);
}

}  // namespace
}  // namespace korindala::foundation
