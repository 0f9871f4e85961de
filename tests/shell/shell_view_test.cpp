/*
 * Checks the shell a signed-in user sees: the sidebar items a role gets, the texts of the user
 * block and top strip, the setup banner, how pages are built, and how the layout follows the
 * window width. Most tests go through shell_as, which writes an account to both the database and
 * the session store, then starts an AppRoot that restores it. They then act through the root or by
 * clicking widgets, and read the result back from the shell. Page factories placed in the
 * AppConfig before the start let a test watch a screen being built.
 */
#include "foundation/components/elided_label.h"
#include "foundation/core_client.h"
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "foundation/components/page_header.h"
#include "foundation/shell/pages.h"
#include "foundation/look/roles.h"
#include "foundation/shell/setup_banner.h"
#include "foundation/shell/shell_view.h"
#include "foundation/shell/sidebar.h"
#include "foundation/shell/top_strip.h"
#include "shell_fixture.h"

namespace korindala::ui {
namespace {

using testing::TestWindow;

class ShellViewTest : public testing::ShellTest {
 protected:
  // The shell as `role`, restored from the session store like after a reload.
  AppRoot* shell_as(TestWindow& w, const QString& role, AppConfig config = {}) {
    // Every role uses id 7, and INSERT OR REPLACE below lets a later role take the place of an
    // earlier one, so a test can call this in a loop on one database.
    foundation::SessionUser user;
    user.id = 7;
    user.username = role.toLower();
    // The lower-case accented initial lets the avatar test see it turned into "É".
    user.full_name = QStringLiteral("élise Rabe");
    user.role = role;
    // The session is read again from the database at start-up: the account must exist.
    foundation::CoreClient().execute_sql(
        "INSERT OR REPLACE INTO users(id, username, full_name, password_hash, role) VALUES(?, ?, ?, 'x', ?)",
        {user.id, user.username, user.full_name, user.role});
    // The session must be stored before start_root, because start-up is where it is restored. If
    // that fails, the state check records it here, though the root is still returned.
    store_session_user(user);
    AppRoot* root = start_root(w, std::move(config));
    EXPECT_EQ(root->state(), AppRoot::State::Shell);
    return root;
  }
};

TEST_F(ShellViewTest, UsersItemOnlyForAdministrators) {
  for (const QString& role : role_codes()) {
    SCOPED_TRACE(role.toStdString());
    TestWindow w;
    AppRoot* root = shell_as(w, role);
    Sidebar* sidebar = root->shell_view()->sidebar();
    // isHidden reports the item's own state, whether or not its parents are on screen, so the
    // result depends on the role alone.
    EXPECT_EQ(!sidebar->item(QStringLiteral("users"))->isHidden(), role == u"ADMIN");
    EXPECT_FALSE(sidebar->item(QStringLiteral("settings"))->isHidden());
    EXPECT_FALSE(sidebar->section(QStringLiteral("CONFIGURATION"))->isHidden());
    // The users screen is reached only through its item.
    EXPECT_EQ(can_write(root->current_user()), role != u"LECTURE");
  }
}

TEST_F(ShellViewTest, SectionWhoseItemsAreAllHiddenIsHidden) {
  AppConfig config;
  // AGENT may not see this page, so its section has nothing left to show and the heading must go
  // too.
  config.pages.add({"audit", "Journal", "scroll-text", "SUPERVISION", true, {}});
  TestWindow w;
  AppRoot* root = shell_as(w, QStringLiteral("AGENT"), std::move(config));
  EXPECT_TRUE(root->shell_view()->sidebar()->section(QStringLiteral("SUPERVISION"))->isHidden());
}

TEST_F(ShellViewTest, UserBlockFallsBackOnEmptyNameAndRole) {
  TestWindow w;
  AppRoot* root = shell_as(w, QStringLiteral("AGENT"));
  Sidebar* sidebar = root->shell_view()->sidebar();
  EXPECT_EQ(sidebar->findChild<QLabel*>(QStringLiteral("user-avatar"))->text(), QStringLiteral("É"));
  // This user has neither name nor role, so both labels fall back to the same word.
  sidebar->set_user(foundation::SessionUser{});
  EXPECT_EQ(sidebar->findChild<QLabel*>(QStringLiteral("user-avatar"))->text(), QStringLiteral("A"));
  EXPECT_EQ(sidebar->findChild<QLabel*>(QStringLiteral("user-name"))->text(), QStringLiteral("Administrateur"));
  EXPECT_EQ(sidebar->findChild<QLabel*>(QStringLiteral("user-role"))->text(), QStringLiteral("Administrateur"));

  // A long name is cut with "…" within the block, whole in its tooltip.
  foundation::SessionUser long_name;
  long_name.full_name = QStringLiteral("RAKOTOMALALA Andrianirina Jean-Baptiste Fanomezantsoa");
  long_name.role = QStringLiteral("SECRETAIRE");
  sidebar->set_user(long_name);
  // The cut depends on the label's width, so pending layout events are run before the text is
  // read.
  QCoreApplication::processEvents();
  auto* name = sidebar->findChild<ElidedLabel*>(QStringLiteral("user-name"));
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->text().endsWith(QStringLiteral("…")));
  // The cut text is measured in the label's own font: an ending "…" alone would not prove that it
  // fits.
  EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width());
  EXPECT_EQ(name->toolTip(), long_name.full_name);
}

// Both functions depend only on the settings map, so a plain TEST is enough, with no window or
// database.
TEST(TopStripTexts, FollowTheSettings) {
  struct Case {
    foundation::SettingsMap settings;
    const char* title;
    const char* subtitle;
  };
  // The title needs only the fokontany and puts it in capitals. The subtitle joins the parts that
  // are set, always as commune, district, region: the third case lists region first and has no
  // district, yet gives "Tana • Analamanga" without a doubled separator.
  const Case cases[] = {
      {{}, "FOKONTANY À CONFIGURER", "Commune • District • Région"},
      {{{"district", "Antananarivo I"}}, "FOKONTANY À CONFIGURER", "Antananarivo I"},
      {{{"fokontany", "Ambohitsoa"}, {"region", "Analamanga"}, {"commune", "Tana"}},
       "FOKONTANY AMBOHITSOA", "Tana • Analamanga"},
      {{{"fokontany", "Anosy"}, {"commune", "C"}, {"district", "D"}, {"region", "R"}}, "FOKONTANY ANOSY", "C • D • R"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(top_strip_title(c.settings), QString::fromUtf8(c.title));
    EXPECT_EQ(top_strip_subtitle(c.settings), QString::fromUtf8(c.subtitle));
  }
}

TEST_F(ShellViewTest, SetupBannerOnEveryScreenButSettingsWhileUnconfigured) {
  TestWindow w;
  AppRoot* root = shell_as(w, QStringLiteral("ADMIN"));
  ShellView* shell = root->shell_view();
  EXPECT_EQ(shell->top_strip()->title(), QStringLiteral("FOKONTANY À CONFIGURER"));
  // Walking the standard registry covers each page it holds, so a page added there is checked here
  // too.
  const PageRegistry registry = PageRegistry::standard();
  for (const PageSpec& page : registry.pages()) {
    root->set_page(page.key);
    EXPECT_EQ(shell->setup_banner()->isHidden(), page.key == u"settings") << page.key.toStdString();
  }
  // "Configurer" leads to the settings.
  root->set_page(QStringLiteral("dashboard"));
  // The banner is hidden on the settings page, hence the move to the dashboard before this click.
  shell->setup_banner()->findChild<QPushButton*>(QStringLiteral("setup-configure"))->click();
  EXPECT_EQ(shell->current_page(), QStringLiteral("settings"));

  // Saved settings take effect at once: banner gone, strip renamed.
  foundation::SettingsMap settings = root->settings();
  // settings_saved takes a whole map, so the change is made on a copy of the current settings to
  // keep the other keys.
  settings.insert(QStringLiteral("fokontany"), QStringLiteral("Ambohitsoa"));
  root->settings_saved(settings);
  // The click above left the shell on the settings page, where the banner is hidden in any case;
  // only another page can show that it is gone.
  root->set_page(QStringLiteral("households"));
  EXPECT_TRUE(shell->setup_banner()->isHidden());
  EXPECT_EQ(shell->top_strip()->title(), QStringLiteral("FOKONTANY AMBOHITSOA"));
}

TEST_F(ShellViewTest, EachSelectionBuildsTheScreenAfreshAndUnbuiltOnesSayTheyAreComing) {
  int built = 0;
  AppConfig config;
  // The factory keeps a reference to the counter, which is declared before the window and so
  // outlives the root inside it.
  config.pages.set_factory(QStringLiteral("agenda"), [&built](ShellServices&) {
    ++built;
    return new QLabel(QStringLiteral("agenda"));
  });
  TestWindow w;
  AppRoot* root = shell_as(w, QStringLiteral("AGENT"), std::move(config));
  ShellView* shell = root->shell_view();
  shell->sidebar()->item(QStringLiteral("agenda"))->click();
  // Kept only to compare addresses; it must not be dereferenced once the page has been replaced.
  QWidget* first = shell->page_widget();
  root->set_page(QStringLiteral("agenda"));
  // One build came from the click and one from set_page, although "agenda" was already the current
  // page the second time.
  EXPECT_EQ(built, 2);
  EXPECT_NE(shell->page_widget(), first);
  EXPECT_EQ(shell->sidebar()->current(), QStringLiteral("agenda"));

  root->set_page(QStringLiteral("cash"));
  auto* header = shell->page_widget()->findChild<PageHeader*>();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->title(), QStringLiteral("Caisse & quittances"));
  EXPECT_TRUE(shell->page_widget()->findChild<QLabel*>(QStringLiteral("placeholder-title"))->text().contains("bientôt"));

  // An unknown key leads to the dashboard instead of leaving the previous page, "cash", in place.
  root->set_page(QStringLiteral("nulle-part"));
  EXPECT_EQ(shell->current_page(), QStringLiteral("dashboard"));
}

TEST_F(ShellViewTest, ResidentIsHandedToTheDocumentsScreen) {
  std::optional<foundation::Row> seen;
  AppConfig config;
  // The factory runs within open_documents, so the resident must be set before the page is built.
  // It copies the row first, then marks it consumed, and the copy stays readable after the root
  // has dropped its own.
  config.pages.set_factory(QStringLiteral("documents"), [&seen](ShellServices& shell) {
    seen = shell.prefill_resident();
    shell.prefill_consumed();
    return new QLabel;
  });
  TestWindow w;
  AppRoot* root = shell_as(w, QStringLiteral("SECRETAIRE"), std::move(config));
  const qint64 id = data_->resident({{"last_name", "RAKOTO"}, {"first_names", "Jean"}});
  // open_documents takes a full row, not an id, so the new resident is read back from the database
  // first.
  root->open_documents(db_.query_rows("SELECT * FROM residents WHERE id=?", {id}).first());
  EXPECT_EQ(root->shell_view()->current_page(), QStringLiteral("documents"));
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->text("last_name"), QStringLiteral("RAKOTO"));
  // The handover works once: a later visit to the documents page must not find this resident
  // again.
  EXPECT_FALSE(root->prefill_resident().has_value());
}

TEST_F(ShellViewTest, DocumentsStandInNamesTheResidentHandedToIt) {
  TestWindow w;
  AppRoot* root = shell_as(w, QStringLiteral("SECRETAIRE"));
  const qint64 id = data_->resident({{"last_name", "RAKOTO"}, {"first_names", "Jean"}});
  root->open_documents(db_.query_rows("SELECT * FROM residents WHERE id=?", {id}).first());
  auto* named = root->findChild<QLabel*>(QStringLiteral("placeholder-resident"));
  ASSERT_NE(named, nullptr);
  // The name is put together from two columns of the row, last name first.
  EXPECT_TRUE(named->text().contains(QStringLiteral("RAKOTO Jean"))) << named->text().toStdString();
}

TEST_F(ShellViewTest, NarrowWindowsSlideTheSidebarAndHideThePill) {
  struct Case {
    int width;
    bool slides;
    bool pill;
  };
  // The widths show two separate limits: the sidebar starts to slide somewhere between 1100 and
  // 900, while the pill goes only between 900 and 680. At 900 the sidebar slides and the pill is
  // still there.
  for (const Case c : {Case{1440, false, true}, Case{1100, false, true}, Case{900, true, true}, Case{680, true, false}}) {
    SCOPED_TRACE(c.width);
    TestWindow w(c.width);
    AppRoot* root = shell_as(w, QStringLiteral("ADMIN"));
    ShellView* shell = root->shell_view();
    EXPECT_EQ(shell->sidebar_slides(), c.slides);
    EXPECT_EQ(shell->top_strip()->menu_button()->isVisible(), c.slides);
    EXPECT_EQ(shell->top_strip()->pill()->isVisible(), c.pill);
    EXPECT_EQ(shell->sidebar()->isVisible(), !c.slides);
    // The steps below concern a sliding sidebar, so only the 900 and 680 cases reach them.
    if (!c.slides) continue;

    QTest::mouseClick(shell->top_strip()->menu_button(), Qt::LeftButton);
    EXPECT_TRUE(shell->sidebar_open());
    auto* overlay = shell->findChild<QWidget*>(QStringLiteral("sidebar-overlay"));
    ASSERT_TRUE(overlay->isVisible());
    // A point 5 px from the overlay's right edge is clear of the sidebar, so this counts as a
    // click outside it.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(overlay->width() - 5, 300));
    EXPECT_FALSE(shell->sidebar_open());

    shell->open_sidebar();
    // Choosing an item must also close the sidebar, or it would stay over the page just opened.
    shell->sidebar()->item(QStringLiteral("households"))->click();
    EXPECT_FALSE(shell->sidebar_open());
    EXPECT_EQ(shell->current_page(), QStringLiteral("households"));
  }
}

TEST_F(ShellViewTest, WidenedWindowPutsTheSidebarBack) {
  TestWindow w(900);
  AppRoot* root = shell_as(w, QStringLiteral("ADMIN"));
  ShellView* shell = root->shell_view();
  ASSERT_TRUE(shell->sidebar_slides());
  // Here a running shell crosses the limit, from 900 to 1300, whereas the test above gives each
  // width a new window.
  w.window.resize(1300, 900);
  QCoreApplication::processEvents();
  EXPECT_FALSE(shell->sidebar_slides());
  EXPECT_TRUE(shell->sidebar()->isVisible());
  // Being visible is not enough: the sidebar must again be a direct child of the shell, at its
  // left edge, and no longer part of the sliding arrangement.
  EXPECT_EQ(shell->sidebar()->parentWidget(), shell);
  EXPECT_EQ(shell->sidebar()->geometry().left(), 0);
}

}  // namespace
}  // namespace korindala::ui
