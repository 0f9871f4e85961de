/*
 * Drives the dashboard through its states: a loader first, then either the figures or an error
 * card. The screen loads from the event loop, not in its constructor, so rows and settings have to
 * be in the database before open() puts it in a window and runs the pending events. Requests to
 * change screen arrive in `pages` through the callback given by make(); the shell test instead
 * starts a whole AppRoot and follows the page it shows. The last test measures the layout at four
 * window widths.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/page_header.h"
#include "dashboard/dashboard_pages.h"
#include "dashboard/dashboard_screen.h"
#include "foundation/formatting.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "shell/shell_fixture.h"

namespace korindala::dashboard {
namespace {

using namespace ui;
using testing::TestWindow;

class DashboardScreenTest : public testing::ShellTest {
 protected:
  // The screen in a window, as the shell opens it; `settle` lets it load.
  DashboardScreen* make() {
    // The callback writes to a member of the fixture, so the screen must not call it after the
    // test object is gone.
    return new DashboardScreen(foundation::load_settings(), [this](const QString& key) { pages << key; });
  }
  DashboardScreen* open(TestWindow& w) {
    DashboardScreen* screen = make();
    w.add(screen);
    QCoreApplication::processEvents();
    return screen;
  }
  qint64 document(const QString& status) {
    // The first call creates the template and later ones reuse its id, 0 meaning none yet. The
    // counter gives both sequence and number: the second document is FKT/2026/00002.
    if (!template_)
      template_ = data_->insert("document_templates", {{"code", "CERT"}, {"name", "Certificat de vie"}, {"body", "x"}});
    ++documents_;
    return data_->insert("documents", {{"document_number", QStringLiteral("FKT/2026/0000%1").arg(documents_)},
                                       {"sequence_no", documents_}, {"document_year", "2026"}, {"template_id", template_},
                                       {"issue_date", foundation::today_iso()}, {"status", status}});
  }
  QStringList pages;
  qint64 template_ = 0;
  int documents_ = 0;
};

TEST_F(DashboardScreenTest, EmptyDatabaseShowsZeroEverywhereAfterTheLoader) {
  data_->setting("default_currency", "");
  TestWindow w;
  // make() and not open(): no event has run yet, so the loading state can still be seen.
  DashboardScreen* screen = make();
  // Nothing but the loader until the figures are there.
  EXPECT_TRUE(screen->loading());
  EXPECT_EQ(screen->loader()->text(), "Chargement du tableau de bord…");
  EXPECT_TRUE(screen->findChild<PageHeader*>()->isHidden());
  w.add(screen);
  QCoreApplication::processEvents();

  EXPECT_FALSE(screen->loading());
  EXPECT_EQ(screen->findChild<PageHeader*>()->title(), "Tableau de bord");
  EXPECT_TRUE(screen->error_card()->isHidden());
  for (Figure f : {Figure::Population, Figure::Households, Figure::DocumentsToday, Figure::Minors, Figure::Seniors,
                   Figure::Disabled, Figure::Aid, Figure::Movements})
    EXPECT_EQ(screen->card(f)->value(), "0");
  EXPECT_EQ(screen->card(Figure::MonthBalance)->value(), "0 Ar");
  // The note under the figure is found as the card's last label, so a label added after it would
  // break this check.
  EXPECT_EQ(screen->card(Figure::Population)->findChildren<QLabel*>().last()->text(), "0 femmes");
  EXPECT_EQ(screen->recent_table()->visible_row_count(), 0);
  EXPECT_EQ(screen->recent_table()->empty_text(), "Aucun document délivré.");
}

TEST_F(DashboardScreenTest, FiguresAndRecentDocuments) {
  data_->setting("default_currency", "Ar");
  data_->resident({{"last_name", "RASOA"}, {"sex", "Féminin"}, {"status", "ACTIF"}});
  data_->resident({{"last_name", "RABE"}, {"sex", "Masculin"}, {"status", "ACTIF"}});
  data_->insert("cash_entries", {{"entry_type", "RECETTE"}, {"entry_date", foundation::today_iso()}, {"label", "x"}, {"amount", 12500}});
  // Both papers carry today's date, but the cancelled one is left out of DocumentsToday, which
  // shows 1, while the recent table lists the two.
  document("DELIVRE");
  document("ANNULE");
  TestWindow w;
  DashboardScreen* screen = open(w);
  EXPECT_EQ(screen->card(Figure::Population)->value(), "2");
  EXPECT_EQ(screen->card(Figure::Population)->findChildren<QLabel*>().last()->text(), "1 femmes");
  EXPECT_EQ(screen->card(Figure::DocumentsToday)->value(), "1");
  EXPECT_EQ(screen->card(Figure::MonthBalance)->value(), foundation::format_amount(12500.0, "Ar"));

  DataTable* table = screen->recent_table();
  ASSERT_EQ(table->visible_row_count(), 2);
  EXPECT_FALSE(table->has_row_handler());
  // The paper inserted last comes first, so row 0 is the cancelled one and row 1 the issued one.
  EXPECT_EQ(table->cell(0, 0).text, "FKT/2026/00002");
  EXPECT_EQ(table->cell(0, 1).text, "Certificat de vie");
  EXPECT_EQ(table->cell(0, 3).text, foundation::format_date(foundation::today_iso()));
  EXPECT_EQ(table->cell(0, 4).text, "Annulé");
  EXPECT_EQ(table->cell(0, 4).badge_tone, "neutral");
  EXPECT_EQ(table->cell(1, 4).badge_tone, "success");
}

TEST_F(DashboardScreenTest, AFailedReadShowsTheErrorCardAndNoFigure) {
  // One missing table makes the whole load fail: even the population, which has nothing to do with
  // cash, must not appear.
  db_.execute_sql("DROP TABLE cash_entries");
  TestWindow w;
  DashboardScreen* screen = open(w);
  EXPECT_FALSE(screen->loading());
  EXPECT_FALSE(screen->findChild<PageHeader*>()->isHidden());
  EXPECT_FALSE(screen->error_card()->isHidden());
  EXPECT_EQ(screen->error_card()->text(), "Requête SQLite invalide : no such table: cash_entries");
  // A card may be hidden itself or through a parent; isVisibleTo also looks at the parents up to
  // the screen.
  EXPECT_TRUE(screen->card(Figure::Population)->isHidden() || !screen->card(Figure::Population)->isVisibleTo(screen));
  EXPECT_FALSE(screen->recent_table()->isVisibleTo(screen));
}

TEST_F(DashboardScreenTest, LinksAndQuickActionsOnlySwitchScreens) {
  TestWindow w;
  DashboardScreen* screen = open(w);
  screen->findChild<QPushButton*>("dashboard-register-link")->click();
  for (const char* key : {"households", "residents", "documents", "aid"}) screen->quick_action(key)->click();
  EXPECT_EQ(pages, QStringList({"documents", "households", "residents", "documents", "aid"}));
}

// The shell shows it after login and for any unknown screen id; its actions lead to the screen.
TEST_F(DashboardScreenTest, TheShellOpensItAndFollowsItsActions) {
  foundation::SessionUser user;
  user.id = 1;
  user.username = QStringLiteral("admin");
  user.role = QStringLiteral("ADMIN");
  // The user is stored before the root starts, which lets the test reach the shell without going
  // through a login.
  store_session_user(user);
  TestWindow w;
  AppConfig config;
  register_dashboard_pages(config.pages);
  AppRoot* root = start_root(w, config);
  ShellView* shell = root->shell_view();
  ASSERT_NE(qobject_cast<DashboardScreen*>(shell->page_widget()), nullptr);
  QCoreApplication::processEvents();
  qobject_cast<DashboardScreen*>(shell->page_widget())->quick_action("households")->click();
  EXPECT_EQ(shell->current_page(), "households");
  root->set_page("inconnu");
  EXPECT_EQ(shell->current_page(), "dashboard");
  EXPECT_NE(qobject_cast<DashboardScreen*>(shell->page_widget()), nullptr);
}

// Stat cards in four, two or one columns; the two panels side by side or stacked.
TEST_F(DashboardScreenTest, GridsFollowTheWindowWidth) {
  struct Case {
    int width;
    int stat_columns;
    bool stacked;
  };
  // The two grids change at different widths: at 1100 the stat cards are already in two columns
  // while the panels still stand side by side.
  for (const Case& c : {Case{1440, 4, false}, Case{1100, 2, false}, Case{900, 2, true}, Case{600, 1, true}}) {
    TestWindow w(c.width, 900);
    DashboardScreen* screen = open(w);
    QCoreApplication::processEvents();
    const int first_y = screen->card(Figure::Population)->geometry().y();
    int on_first_row = 0;
    // Cards level with the first one are counted, itself included: in two columns Households
    // shares its y and the other two lie lower, which gives 2.
    for (Figure f : {Figure::Population, Figure::Households, Figure::DocumentsToday, Figure::MonthBalance})
      on_first_row += screen->card(f)->geometry().y() == first_y ? 1 : 0;
    EXPECT_EQ(on_first_row, c.stat_columns) << c.width;
    QWidget* recent = screen->findChild<Card*>("dashboard-recent");
    QWidget* actions = screen->findChild<Card*>("dashboard-actions");
    // Side by side, the tops are equal and the comparison is false. Positions are relative to the
    // parent, so both cards need the same one.
    EXPECT_EQ(actions->geometry().top() > recent->geometry().top(), c.stacked) << c.width;
  }
}

}  // namespace
}  // namespace korindala::dashboard
