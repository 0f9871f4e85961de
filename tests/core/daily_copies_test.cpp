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
  EXPECT_EQ(core::automatic_copies(live()).size(), 1u);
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

}  // namespace
}  // namespace korindala::testing
