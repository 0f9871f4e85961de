// The automatic copy of the day, written after the check that follows start-up: once a day,
// never of a damaged database.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <filesystem>
#include <fstream>

#include "core/daily_copies.h"
#include "core/data_dir.h"
#include "core/database.h"
#include "core/bridge.h"
#include "foundation/shell/shell_view.h"
#include "shell_fixture.h"

namespace korindala::ui {
namespace {
namespace fs = std::filesystem;

using testing::TestWindow;

class DailyCopyTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The name of the copy contains the day, so the date is fixed.
    fix_now("2026-03-05T10:00:00Z");
  }
  // Starts the interface with the daily copies on and waits for the check after start.
  StartCheck start_and_check(TestWindow& w) {
    AppConfig config;
    config.daily_copies = true;
    auto* root = new AppRoot(std::move(config));
    // The spy is set before the start, so the signal cannot be missed.
    QSignalSpy spy(root, &AppRoot::start_check_done);
    w.add(root);
    root->run_startup_now();
    // A fatal assertion cannot be used in a function that returns a value; without a signal the
    // caller receives an empty StartCheck.
    EXPECT_TRUE(spy.wait(20000));
    return spy.isEmpty() ? StartCheck{} : spy.takeFirst().at(0).value<StartCheck>();
  }
  fs::path live() const { return core::resolve_database_path(); }
};

TEST_F(DailyCopyTest, TheFirstStartOfTheDayWritesTheCopyTheNextOnesDoNot) {
  data_->household();
  const fs::path today = core::daily_copy_path(live(), "2026-03-05");
  {
    TestWindow w;
    const StartCheck first = start_and_check(w);
    EXPECT_EQ(first.report, QStringLiteral("ok"));
    EXPECT_TRUE(fs::exists(today));
    EXPECT_FALSE(first.copy.isEmpty());
  }
  // A second start on the same day, once the first window is gone: it reports no copy and the
  // folder still holds one.
  TestWindow w;
  EXPECT_TRUE(start_and_check(w).copy.isEmpty());
  EXPECT_EQ(core::daily_copies(live()).size(), 1u);
}

TEST_F(DailyCopyTest, ADamagedDatabaseIsNeverCopied) {
  data_->setting(QStringLiteral("require_login"), QStringLiteral("0"));
  // 300 notes of 300 characters spread the table over many database pages before its root page is
  // damaged.
  for (int i = 0; i < 300; ++i) data_->household({{"notes", QString(300, QLatin1Char('n'))}});
  damage_root_page("households");
  TestWindow w;
  const StartCheck check = start_and_check(w);
  ASSERT_TRUE(check.report.has_value());
  EXPECT_NE(*check.report, QStringLiteral("ok"));
  EXPECT_TRUE(check.copy.isEmpty());
  // Not even the folder of the copies may be created.
  EXPECT_FALSE(fs::exists(live().parent_path() / "copies"));
}

}  // namespace
}  // namespace korindala::ui
