// The automatic copy of the day: one per day, written through the backup path, the newest
// seven kept, nothing else in the folder touched.
#include <gtest/gtest.h>

#include <fstream>

#include "core/daily_copies.h"
#include "core/kept_copies.h"
#include "maintenance_fixture.h"

namespace korindala::testing {
namespace {
namespace fs = std::filesystem;

class DailyCopiesTest : public MaintenanceTest {};

TEST_F(DailyCopiesTest, OneCopyPerDayHoldingTheRegister) {
  const fs::path first = core::write_daily_copy("2026-03-05");
  ASSERT_EQ(first, core::daily_copy_path(live(), "2026-03-05"));
  EXPECT_EQ(first.parent_path(), live().parent_path() / "copies");
  execute("INSERT INTO households(code, address) VALUES('MEN-2026-0002', 'Lot III')");
  // A second start the same day writes nothing.
  EXPECT_TRUE(core::write_daily_copy("2026-03-05").empty());
  core::Connection copy = core::open_read_only(first);
  EXPECT_EQ(core::query_on(copy, "SELECT COUNT(*) FROM households", {}).cell(0, 0).integer(), 1);
  // A single file, not in log mode: bytes 18 and 19 of the header are 1 (2 would be WAL).
  std::ifstream header(first, std::ios::binary);
  char bytes[20] = {};
  header.read(bytes, sizeof bytes);
  EXPECT_EQ(bytes[18], 1);
  EXPECT_EQ(bytes[19], 1);
  EXPECT_EQ(core::daily_copies(live()).size(), 1u);
}

TEST_F(DailyCopiesTest, TheNewestSevenAreKeptAndOtherFilesLeftAlone) {
  fs::create_directories(live().parent_path() / "copies");
  const fs::path mine = live().parent_path() / "copies" / "ma copie.sqlite";
  std::ofstream(mine) << "à garder";
  for (int day = 1; day <= 9; ++day) {
    char name[16];
    std::snprintf(name, sizeof name, "2026-03-%02d", day);
    ASSERT_FALSE(core::write_daily_copy(name).empty());
  }
  const std::vector<fs::path> kept = core::daily_copies(live());
  ASSERT_EQ(kept.size(), core::kKeptDailyCopies);
  EXPECT_EQ(kept.front().filename(), "fokontany.2026-03-09.sqlite");
  EXPECT_EQ(kept.back().filename(), "fokontany.2026-03-03.sqlite");
  EXPECT_FALSE(fs::exists(core::daily_copy_path(live(), "2026-03-02")));
  EXPECT_TRUE(fs::exists(mine));
}

// Copies rank by the order they were written, never by a clock: a clock set back or ahead
// never deletes the copy just written.
TEST_F(DailyCopiesTest, AWrongClockNeverPushesTheNewestCopyOut) {
  const char* const real[] = {"2026-03-01", "2026-03-02", "2026-03-03", "2026-03-04", "2026-03-05"};
  for (const char* day : real) ASSERT_FALSE(core::write_daily_copy(day).empty());
  // Seven starts with the clock at 2010, then a week at 2099, then the right day again.
  for (int d = 1; d <= 7; ++d) {
    execute("INSERT INTO households(code) VALUES(?)", {"MEN-2010-" + std::to_string(d)});
    const fs::path written = core::write_daily_copy("2010-01-0" + std::to_string(d));
    ASSERT_TRUE(fs::exists(written)) << d;
    EXPECT_EQ(core::daily_copies(live()).front(), written) << d;
  }
  for (int d = 1; d <= 7; ++d) ASSERT_FALSE(core::write_daily_copy("2099-06-0" + std::to_string(d)).empty());
  const fs::path back = core::write_daily_copy("2026-03-06");
  ASSERT_TRUE(fs::exists(back));
  const std::vector<fs::path> kept = core::daily_copies(live());
  ASSERT_EQ(kept.size(), core::kKeptDailyCopies);
  EXPECT_EQ(kept.front(), back);
  EXPECT_EQ(kept.back().filename(), "fokontany.2099-06-02.sqlite");
}

// Only names with a real date that open as our databases are counted, listed and pruned.
TEST_F(DailyCopiesTest, ImpossibleDatesAndJunkAreNeitherCountedNorListed) {
  const fs::path folder = live().parent_path() / "copies";
  fs::create_directories(folder);
  backup(scratch() / "vraie.sqlite");
  fs::copy_file(scratch() / "vraie.sqlite", folder / "fokontany.9999-99-14.sqlite");
  fs::copy_file(scratch() / "vraie.sqlite", folder / "fokontany.2026-02-30.sqlite");
  std::ofstream(folder / "fokontany.2026-02-01.sqlite") << "abcd";
  std::ofstream(live().parent_path() / "fokontany.before-restore.2026-02-01_10-00-00.sqlite") << "abcd";
  const fs::path today = core::write_daily_copy("2026-03-05");
  ASSERT_FALSE(today.empty());
  ASSERT_EQ(core::daily_copies(live()).size(), 1u);
  EXPECT_EQ(core::daily_copies(live())[0], today);
  EXPECT_TRUE(core::previous_copies(live()).empty());
  for (int day = 6; day <= 15; ++day) core::write_daily_copy("2026-03-" + std::to_string(day));
  EXPECT_EQ(core::daily_copies(live()).size(), core::kKeptDailyCopies);
  for (const char* name : {"fokontany.9999-99-14.sqlite", "fokontany.2026-02-30.sqlite", "fokontany.2026-02-01.sqlite"})
    EXPECT_TRUE(fs::exists(folder / name)) << name;
}

}  // namespace
}  // namespace korindala::testing
