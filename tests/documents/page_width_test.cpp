// The widest pages fit the laptop's window: the shell's page never scrolls sideways.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include "cash_fixture.h"
#include "dashboard/dashboard_pages.h"
#include "dashboard/dashboard_screen.h"
#include "documents/cash_quick_sale.h"
#include "documents/cash_screen.h"
#include "documents/documents_pages.h"
#include "foundation/components/button.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "shell/shell_fixture.h"

namespace korindala::documents {
namespace {

using testing::TestWindow;

// Each page is laid out inside a real shell window, so the measured widths include whatever the
// shell itself puts around the page.
class PageWidthTest : public testing::CashTest {
 protected:
  // The shell, logged in as an administrator, showing `page` in a window of `width` × 768.
  ui::ShellView* open(TestWindow& w, const char* page) {
    // The session store is one shared instance, so it is emptied before the administrator goes in;
    // both steps come before the root is built and started.
    ui::SessionStore::instance().clear();
    ui::store_session_user(testing::user_with_role(QStringLiteral("ADMIN")));
    ui::AppConfig config;
    dashboard::register_dashboard_pages(config.pages);
    register_documents_pages(config.pages);
    auto* root = new ui::AppRoot(std::move(config));
    w.add(root);
    root->run_startup_now();
    root->set_page(QString::fromLatin1(page));
    ui::ShellView* shell = root->shell_view();
    // The dashboard reads its figures on the next turn of the event loop.
    EXPECT_TRUE(QTest::qWaitFor(
        [shell] {
          // With no dashboard screen in the shell the wait ends at once; otherwise it lasts until
          // loading is over, for 5000 ms at most.
          const auto* screen = shell->findChild<dashboard::DashboardScreen*>();
          return !screen || !screen->loading();
        },
        5000));
    // Handles the events still queued, layout requests among them, so that the scroll ranges read
    // by the test are up to date.
    QCoreApplication::processEvents();
    return shell;
  }
  static QScrollArea* page_scroll(ui::ShellView* shell) {
    // The shell can hold several scroll areas; the page's own one is recognised by its "kind"
    // property. The result is null if none has it.
    for (QScrollArea* area : shell->findChildren<QScrollArea*>())
      if (area->property("kind").toString() == QLatin1String("page-scroll")) return area;
    return nullptr;
  }
  void TearDown() override {
    ui::SessionStore::instance().clear();
    CashTest::TearDown();
  }
};

TEST_F(PageWidthTest, CashAndDashboardNeverScrollSideways) {
  struct Case {
    const char* page;
    int width;
  };
  for (const Case& c : {Case{"dashboard", 1100}, Case{"dashboard", 1366}, Case{"cash", 1100}, Case{"cash", 1366}}) {
    SCOPED_TRACE(QStringLiteral("%1 at %2 px").arg(QLatin1String(c.page)).arg(c.width).toStdString());
    TestWindow w(c.width, 768);
    ui::ShellView* shell = open(w, c.page);
    // Stops here if another page is shown, since the widths below would then be measured on the
    // wrong one.
    ASSERT_EQ(shell->current_page(), QLatin1String(c.page));
    QScrollArea* scroll = page_scroll(shell);
    ASSERT_NE(scroll, nullptr);
    // The range is the content width beyond the viewport: a page needing 1120 px in a viewport of
    // 1100 px would give 20, a fitting one gives 0.
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    if (auto* cash = qobject_cast<CashScreen*>(shell->page_widget())) {
      // The pay button is within the visible width.
      QWidget* pay = cash->quick_sale()->checkout_button();
      // mapTo needs the viewport to be an ancestor of the button. The point taken is the button's
      // right edge, expressed in viewport coordinates.
      const QPoint right = pay->mapTo(scroll->viewport(), QPoint(pay->width(), 0));
      EXPECT_LE(right.x(), scroll->viewport()->width());
    }
  }
}

}  // namespace
}  // namespace korindala::documents
