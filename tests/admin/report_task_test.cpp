#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <thread>

#include "admin/report_task.h"
#include "reports_fixture.h"

namespace korindala::admin {
namespace {

// A work of `total` rows that reports each row and sleeps a little between rows.
ReportTask::Work rows_work(int total, std::atomic<int>* reached = nullptr) {
  return [total, reached](const ReportProgress& progress) -> std::optional<QByteArray> {
    for (int i = 0; i < total; ++i) {
      if (reached) reached->store(i);
      if (!progress(i, total)) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return QByteArray("%PDF-fin");
  };
}

TEST(ReportTask, RunsOffTheGuiThreadWithProgress) {
  testing::widget_app();
  ReportTask task;
  QSignalSpy progress(&task, &ReportTask::progress);
  QSignalSpy finished(&task, &ReportTask::finished);
  ASSERT_TRUE(task.start(rows_work(20)));
  EXPECT_TRUE(task.running());
  EXPECT_FALSE(task.start(rows_work(1)));  // one at a time
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_FALSE(task.running());
  EXPECT_EQ(finished.at(0).at(0).toByteArray(), "%PDF-fin");
  QCoreApplication::processEvents();
  EXPECT_EQ(progress.size(), 20);
  EXPECT_EQ(progress.last().at(0).toInt(), 19);
}

// Stopped midway: no bytes come back, so nothing can be saved.
TEST(ReportTask, CancelGivesNoBytes) {
  testing::widget_app();
  ReportTask task;
  QSignalSpy finished(&task, &ReportTask::finished);
  QSignalSpy cancelled(&task, &ReportTask::cancelled);
  std::atomic<int> reached{0};
  ASSERT_TRUE(task.start(rows_work(100000, &reached)));
  QTRY_VERIFY_WITH_TIMEOUT(reached.load() > 5, 5000);
  task.cancel();
  ASSERT_TRUE(cancelled.wait(5000));
  EXPECT_LT(reached.load(), 100000 - 1);
  EXPECT_TRUE(finished.isEmpty());
  // A new work may start once it has stopped.
  EXPECT_TRUE(task.start(rows_work(1)));
  EXPECT_TRUE(finished.wait(5000));
}

TEST(ReportTask, FailureCarriesItsText) {
  testing::widget_app();
  ReportTask task;
  QSignalSpy failed(&task, &ReportTask::failed);
  task.start([](const ReportProgress&) -> std::optional<QByteArray> {
    throw foundation::CoreError(QStringLiteral("PDF : écriture du document impossible"));
  });
  ASSERT_TRUE(failed.wait(5000));
  EXPECT_EQ(failed.at(0).at(0).toString(), "PDF : écriture du document impossible");
}

// Destroying the task while it runs stops the work and waits for it.
TEST(ReportTask, DestroyedWhileRunning) {
  testing::widget_app();
  std::atomic<int> reached{0};
  {
    ReportTask task;
    task.start(rows_work(100000, &reached));
    QTRY_VERIFY_WITH_TIMEOUT(reached.load() > 2, 5000);
  }
  const int at_end = reached.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(reached.load(), at_end);
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace korindala::admin
