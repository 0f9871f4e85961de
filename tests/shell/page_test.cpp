// The page frame, the responsive grid and the busy strip.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <memory>
#include <set>
#include <thread>

#include "foundation/components/busy_strip.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page.h"
#include "foundation/components/page_header.h"
#include "foundation/components/responsive_grid.h"
#include "shell_fixture.h"

namespace korindala::ui {
namespace {

using testing::TestWindow;

// `count` blocks of at least `min_width` px in a grid filling a window of `window_width`.
struct GridWindow {
  TestWindow w;
  ResponsiveGrid* grid;
  std::vector<QWidget*> blocks;
  GridWindow(int window_width, GridColumns columns, int count, int min_width, std::vector<int> stretches = {})
      : w(window_width) {
    auto* host = new QWidget;
    grid = new ResponsiveGrid(columns, host);
    for (int i = 0; i < count; ++i) {
      auto* block = new QFrame;
      block->setMinimumSize(min_width, 40);
      blocks.push_back(block);
      grid->add(block, stretches.empty() ? 1 : stretches[std::size_t(i)]);
    }
    w.add(host);
  }
  int rows() const {
    std::set<int> tops;
    for (const QWidget* b : blocks) tops.insert(b->geometry().top());
    return int(tops.size());
  }
};

// The window-width class caps the columns; blocks whose minimum widths do not fit stack
// sooner, whatever the class allows.
TEST(ResponsiveGridTest, ColumnsFollowTheWindowAndTheBlocksMinimumWidths) {
  struct Case {
    const char* name;
    int window_width;
    int min_width;
    int columns;
  };
  const Case cases[] = {
      {"wide, small blocks: four", 1440, 100, 4},
      {"up to 1280: two", 1100, 100, 2},
      {"wide, but four do not fit: three", 1440, 400, 3},
      {"two allowed, but two do not fit: one", 1100, 600, 1},
      {"narrow: one", 680, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridWindow g(c.window_width, GridColumns::cards(4), 4, c.min_width);
    EXPECT_EQ(g.grid->column_count(), c.columns);
    EXPECT_EQ(g.rows(), (4 + c.columns - 1) / c.columns);
    EXPECT_EQ(g.blocks[0]->geometry().top(), g.blocks[std::size_t(c.columns) - 1]->geometry().top());
    for (const QWidget* b : g.blocks) EXPECT_GE(b->width(), c.min_width);
  }
}

// Side by side, blocks share the width by their stretch and a row shares its height.
TEST(ResponsiveGridTest, StretchesShareTheRow) {
  GridWindow g(1440, GridColumns::panels(), 2, 100, {3, 2});
  g.blocks[1]->setMinimumHeight(90);
  QCoreApplication::processEvents();
  ASSERT_EQ(g.grid->column_count(), 2);
  const int room = 1440 - g.grid->spacing();
  EXPECT_NEAR(g.blocks[0]->width(), room * 3 / 5, 1);
  EXPECT_NEAR(g.blocks[1]->width(), room * 2 / 5, 1);
  EXPECT_EQ(g.blocks[0]->height(), g.blocks[1]->height());

  // No stretch: a block keeps its preferred width and the other takes the rest.
  GridWindow photo(1440, GridColumns::panels(), 2, 100, {0, 1});
  ASSERT_EQ(photo.grid->column_count(), 2);
  EXPECT_EQ(photo.blocks[0]->width(), 100);
  EXPECT_EQ(photo.blocks[1]->width(), room - 100);
}

// In a scrolling page the grid never holds the page wider than the view: it stacks instead,
// and the page grows in height.
TEST(ResponsiveGridTest, NeverWiderThanTheViewThatScrollsIt) {
  TestWindow w(1440);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  auto* grid = new ResponsiveGrid(GridColumns::cards(4));
  column->addLayout(grid);
  column->addStretch(1);
  for (int i = 0; i < 4; ++i) {
    auto* card = new Card;
    card->setMinimumWidth(300);
    grid->add(card);
  }
  scroll->setWidget(content);
  scroll->setFixedWidth(720);
  w.add(scroll);
  QCoreApplication::processEvents();
  EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(grid->column_count(), 2);
  scroll->setFixedWidth(500);
  QCoreApplication::processEvents();
  EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(grid->column_count(), 1);
}

// Header, message, busy strip, then the blocks; a long work shows in the strip until it ends.
TEST(PageTest, LongWorkShowsInTheStripUntilItEnds) {
  TestWindow w;
  auto* page = new Page({.name = QStringLiteral("essai"), .title = QStringLiteral("Essai")});
  auto* card = new Card;
  page->add_block(card);
  page->end_blocks();
  w.add(page);
  EXPECT_EQ(page->objectName(), "essai-screen");
  EXPECT_EQ(page->message()->objectName(), "essai-message");
  EXPECT_EQ(page->message()->title(), "MESSAGE IMPORTANT");
  EXPECT_TRUE(page->message()->isHidden());
  EXPECT_EQ(page->header()->title(), "Essai");

  auto gate = std::make_shared<std::atomic<bool>>(false);
  int delivered = 0;
  const auto work = [gate](const foundation::TaskProgress& progress) {
    progress(3, 4);
    while (!gate->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 5;
  };
  ASSERT_TRUE(page->run_long({.text = QStringLiteral("Calcul en cours…"),
                              .progress_text = [](int done, int total) { return QStringLiteral("%1 / %2").arg(done).arg(total); }},
                             work, [&](int value) { delivered = value; }));
  BusyStrip* strip = page->busy_strip();
  EXPECT_TRUE(strip->isVisible());
  EXPECT_LT(page->column()->indexOf(strip), page->column()->indexOf(card));
  EXPECT_GT(page->column()->indexOf(strip), page->column()->indexOf(page->message()));
  EXPECT_TRUE(strip->cancel_button()->isHidden());
  EXPECT_FALSE(page->run_long({}, [] { return 0; }, [](int) {}));  // one at a time
  QTRY_COMPARE_WITH_TIMEOUT(strip->text(), QStringLiteral("3 / 4"), 5000);
  EXPECT_EQ(strip->progress_bar()->value(), 3);
  gate->store(true);
  QTRY_COMPARE_WITH_TIMEOUT(delivered, 5, 5000);
  EXPECT_TRUE(strip->isHidden());
}

// "Annuler" stops the page's work: nothing delivered, the strip hides.
TEST(PageTest, CancelFromTheStrip) {
  TestWindow w;
  auto* page = new Page({.name = QStringLiteral("essai"), .title = QStringLiteral("Essai")});
  w.add(page);
  bool delivered = false;
  page->run_long({.text = QStringLiteral("Liste…"), .cancellable = true},
                 [](const foundation::TaskProgress& progress) {
                   for (int i = 0; progress(i, 1000000); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                   return 0;
                 },
                 [&](int) { delivered = true; });
  ASSERT_TRUE(page->busy_strip()->cancel_button()->isVisible());
  page->busy_strip()->cancel_button()->click();
  QTRY_VERIFY_WITH_TIMEOUT(!page->task()->running(), 5000);
  EXPECT_TRUE(page->busy_strip()->isHidden());
  EXPECT_FALSE(delivered);
}

}  // namespace
}  // namespace korindala::ui
