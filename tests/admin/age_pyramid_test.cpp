/*
 * Gives an age pyramid widget fixed figures and checks its bar rectangles, its tooltip and that it
 * can be grabbed as an image. The bars are compared by ratio, order and containment, so no pixel
 * position is fixed here.
 */
#include <gtest/gtest.h>

#include "admin/age_pyramid.h"
#include "reports_fixture.h"

namespace korindala::admin {
namespace {

// Men to the left, women to the right, on one scale; the eldest on top; nothing for a zero.
TEST(AgePyramid, BarsFollowTheAgeRows) {
  testing::widget_app();
  AgePyramid pyramid;
  pyramid.resize(480, 260);
  AgeRows rows;
  const int men[] = {40, 30, 20, 80, 0};
  const int women[] = {38, 33, 25, 90, 10};
  // The total is one more than men and women together, 40 + 38 + 1 = 79 for the first group, so a
  // bar drawn from the total would not fit the ratios below.
  for (int i = 0; i < kAgeTableGroups; ++i)
    rows[std::size_t(i)] = {age_groups()[i], men[i], women[i], men[i] + women[i] + 1};
  pyramid.set_rows(rows);

  // Index 3 holds the longest bar, 90 women, against which the other widths are measured.
  const QRectF adults_men = pyramid.bar_rect(3, true), adults_women = pyramid.bar_rect(3, false);
  EXPECT_LT(adults_men.right(), adults_women.left());
  EXPECT_NEAR(adults_men.width() / adults_women.width(), 80.0 / 90.0, 1e-9);
  EXPECT_NEAR(pyramid.bar_rect(0, true).width() / adults_women.width(), 40.0 / 90.0, 1e-9);
  EXPECT_LT(pyramid.bar_rect(4, false).top(), pyramid.bar_rect(3, false).top());
  EXPECT_LT(pyramid.bar_rect(1, true).top(), pyramid.bar_rect(0, true).top());
  EXPECT_TRUE(pyramid.bar_rect(4, true).isEmpty());
  EXPECT_TRUE(pyramid.toolTip().contains("18 - 60 ans : 80 lahy, 90 vavy"));
  // Bars stay inside the widget.
  for (int g = 0; g < kAgeTableGroups; ++g) {
    for (bool male : {true, false}) {
      const QRectF bar = pyramid.bar_rect(g, male);
      EXPECT_TRUE(bar.isEmpty() || QRectF(pyramid.rect()).contains(bar)) << g;
    }
  }
  EXPECT_FALSE(pyramid.grab().isNull());
}

}  // namespace
}  // namespace korindala::admin
