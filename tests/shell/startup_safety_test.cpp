// The start-up when the database file is lost, foreign, damaged or held by another program:
// the card for each cause, its ways out, and the red banner when the check after start finds
// damage.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/bridge.h"
#include "core/data_dir.h"
#include "core/database.h"
#include "core/platform.h"
#include "core/kept_copies.h"
#include "core/maintenance.h"
#include "foundation/components/button.h"
#include "foundation/diagnostic_log.h"
#include "foundation/shell/integrity_banner.h"
#include "foundation/shell/shell_view.h"
#include "foundation/shell/startup_restore.h"
#include "foundation/shell/startup_views.h"
#include "shell_fixture.h"
#include "support/scripted_dialogs.h"

namespace korindala::testing {
namespace {
namespace fs = std::filesystem;

// Adds to the shell fixture a record of the warnings logged during a test, and puts back the
// process-wide hooks that the tests change.
class StartupSafetyTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The observer captures this fixture, so TearDown() has to remove it before the object goes
    // away.
    foundation::set_warning_observer([this](const QString& line) { warnings_ << line; });
  }
  void TearDown() override {
    foundation::set_warning_observer(nullptr);
    // Done here rather than at the end of the test that shortens it, because TearDown() also runs
    // after a failed ASSERT.
    core::test_hooks::busy_timeout_ms = core::kBusyTimeoutMs;
    ShellTest::TearDown();
  }
  fs::path live() const { return core::resolve_database_path(); }
  // Matches part of a line, so callers need not know what surrounds the text or when it was
  // logged.
  bool warned(const QString& part) const {
    for (const QString& w : warnings_)
      if (w.contains(part)) return true;
    return false;
  }
  QStringList warnings_;
};

TEST_F(StartupSafetyTest, EachCauseHasItsOwnFrenchCard) {
  using F = core::DatabaseFault;
  // insert().second is false for a title already present, so two faults sharing a title fail the
  // test.
  std::set<QString> titles;
  for (F fault : {F::Locked, F::ReadOnly, F::Empty, F::NotKorindala, F::Damaged, F::DiskFull, F::Other}) {
    ui::StartupOutcome outcome;
    // The same error text for every fault: any difference between the cards must come from the
    // fault.
    outcome.error = QStringLiteral("database is locked");
    outcome.database_failed = true;
    outcome.fault = fault;
    outcome.database_path = QStringLiteral("/donnees/fokontany.sqlite");
    const ui::StartupCardText text = ui::startup_card_text(outcome);
    EXPECT_TRUE(titles.insert(text.title).second) << text.title.toStdString();
    EXPECT_FALSE(text.title.contains(QStringLiteral("Mode application de bureau")));
    // Restoring is offered only when the content of the file is the trouble. A locked or read-only
    // file or a full disk gets no such offer.
    EXPECT_EQ(text.offers_restore, fault == F::Empty || fault == F::NotKorindala || fault == F::Damaged);
    ui::StartupErrorView card(outcome);
    EXPECT_EQ(card.title_text(), text.title);
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("startup-path"))->text(),
              QStringLiteral("Fichier : /donnees/fokontany.sqlite"));
    EXPECT_EQ(card.retry_button()->text(), QStringLiteral("Réessayer"));
    EXPECT_EQ(card.quit_button()->text(), QStringLiteral("Quitter"));
    // Where no restore is offered the button does not exist at all, so callers must test the
    // pointer before using it.
    EXPECT_EQ(card.restore_button() != nullptr, text.offers_restore);
    if (card.restore_button()) {
      EXPECT_EQ(card.restore_button()->text(), QStringLiteral("Restaurer une sauvegarde…"));
    }
  }
}

TEST_F(StartupSafetyTest, AnEmptiedFileIsRestoredFromTheCardThenStartsNormally) {
  // The space and the accent take the name through the UTF-8 conversion and into the question
  // asked below.
  const fs::path backup = scratch() / u8"Sauvegarde été.sqlite";
  core::backup_database(backup);
  // The side files go too, so that nothing of the old register remains beside the emptied file.
  fs::remove(fs::path(live()).concat("-wal"));
  fs::remove(fs::path(live()).concat("-shm"));
  // Opening with trunc cuts the file to zero bytes but leaves it in place, which is a different
  // case from a missing file.
  std::ofstream(live(), std::ios::trunc).close();

  TestWindow w;
  ui::AppRoot* root = start_root(w);
  ASSERT_EQ(root->state(), ui::AppRoot::State::Error);
  ui::StartupErrorView* card = root->error_view();
  EXPECT_EQ(card->title_text(), QStringLiteral("Base de données vide"));
  EXPECT_TRUE(warned(QStringLiteral("Démarrage impossible : Base de données vide")));
  EXPECT_EQ(fs::file_size(live()), 0u);  // never turned into a new register

  ScriptedFileDialogs files;
  ScriptedConfirmations confirmations;
  card->restore_button()->click();
  auto* dialog = root->window()->findChild<ui::StartupRestoreDialog*>();
  ASSERT_NE(dialog, nullptr);
  // Both answers are prepared before the click, which asks for the file and then for the
  // confirmation.
  files.set_next_file_name(QString::fromStdString(core::platform::to_utf8(backup)));
  confirmations.set_next_answer(true);
  dialog->choose_button()->click();
  EXPECT_TRUE(confirmations.questions().value(0).contains(QStringLiteral("« Sauvegarde été.sqlite »")));
  // The restore and the start that follows may end after the click returns, so the state is polled
  // while events run.
  QTRY_COMPARE_WITH_TIMEOUT(root->state(), ui::AppRoot::State::Login, 20000);
  EXPECT_GT(fs::file_size(live()), 0u);
  EXPECT_TRUE(core::previous_copies(live()).empty());  // nothing worth keeping in an empty file
}

TEST_F(StartupSafetyTest, TheKeptCopiesAreOfferedAndAForeignFileCanBeReplaced) {
  // A restore keeps the register it replaced as a dated copy.
  const fs::path backup = scratch() / "b.sqlite";
  core::backup_database(backup);
  // Added after the backup, so the two registers can be told apart: the backup has no household,
  // the copy kept by the restore has one.
  data_->household();
  core::restore_database(backup);
  ASSERT_EQ(core::previous_copies(live()).size(), 1u);
  // Then another application's file takes the database's place.
  fs::remove(fs::path(live()).concat("-wal"));
  fs::remove(fs::path(live()).concat("-shm"));
  // The log and its index are removed as well: left behind, they would lie beside a database they
  // do not belong to.
  fs::remove(live());
  {
    // A sound SQLite file with a foreign table, so the card must say "not a Korindala database"
    // and not "damaged". The inner block closes the connection before the application starts.
    core::Connection other = core::open_database_at(live());
    ASSERT_TRUE(other.exec("CREATE TABLE contacts(name TEXT)"));
  }
  TestWindow w;
  ui::AppRoot* root = start_root(w);
  ASSERT_EQ(root->state(), ui::AppRoot::State::Error);
  EXPECT_EQ(root->error_view()->title_text(), QStringLiteral("Ce fichier n’est pas une base de Korindala"));

  ScriptedConfirmations confirmations;
  root->error_view()->restore_button()->click();
  auto* dialog = root->window()->findChild<ui::StartupRestoreDialog*>();
  ASSERT_NE(dialog, nullptr);
  // An ASSERT, because the next line reads item 0.
  ASSERT_EQ(dialog->copies_list()->count(), 1);
  EXPECT_TRUE(dialog->copies_list()->item(0)->text().startsWith(QStringLiteral("Base remplacée par une restauration du ")));
  confirmations.set_next_answer(false);  // declined: nothing happens
  dialog->restore_button()->click();
  EXPECT_EQ(root->state(), ui::AppRoot::State::Error);
  confirmations.set_next_answer(true);
  dialog->restore_button()->click();
  QTRY_COMPARE_WITH_TIMEOUT(root->state(), ui::AppRoot::State::Login, 20000);
  // One household means the kept copy came back; the older backup would have given 0.
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM households"), 1);
}

TEST_F(StartupSafetyTest, ALockedDatabaseKeepsTheWindowAliveThenRetrySucceeds) {
  // Set before start-up so that the wait for the lock is short. At one tick every 20 ms, 600 ms
  // leaves room for about 30 ticks, and the test asks for only 5.
  core::test_hooks::busy_timeout_ms = 600;
  // Held by pointer so that the connection can be closed in the middle of the test, before the
  // retry.
  auto other = std::make_unique<core::Connection>(core::open_database_at(live()));
  // The exclusive transaction stays open, which keeps other connections out; the row it inserts
  // disappears with the ROLLBACK.
  ASSERT_TRUE(other->exec("BEGIN EXCLUSIVE; INSERT INTO settings VALUES('verrou','1')"));

  TestWindow w;
  auto* root = new ui::AppRoot(ui::AppConfig{});
  w.add(root);
  // start() and not start_root(), which would run the start-up before returning and leave no
  // waiting to observe.
  root->start();
  // The lock is waited for on a worker thread: the window's own events still run meanwhile.
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(20);
  QTRY_COMPARE_WITH_TIMEOUT(root->state(), ui::AppRoot::State::Error, 20000);
  EXPECT_GE(ticks, 5);
  EXPECT_EQ(root->error_view()->title_text(), QStringLiteral("Base de données occupée par un autre programme"));
  EXPECT_EQ(root->error_view()->restore_button(), nullptr);

  other->exec("ROLLBACK");
  other.reset();
  root->error_view()->retry_button()->click();
  QTRY_COMPARE_WITH_TIMEOUT(root->state(), ui::AppRoot::State::Login, 20000);
}

TEST_F(StartupSafetyTest, DamageMetByTheFirstReadsGetsTheDamagedCardWithItsWayOut) {
  // The file opens and migrates; the settings read during start-up hits the damaged page.
  damage_root_page("settings");
  TestWindow w;
  ui::AppRoot* root = start_root(w);
  ASSERT_EQ(root->state(), ui::AppRoot::State::Error);
  EXPECT_EQ(root->error_view()->title_text(), QStringLiteral("Base de données endommagée"));
  // Unlike the locked case, damage comes with a restore button.
  EXPECT_NE(root->error_view()->restore_button(), nullptr);
}

TEST_F(StartupSafetyTest, DamageFoundAfterStartShowsTheRedBannerLeadingToTheBackupScreen) {
  // Without a required login the root goes straight to the shell, where the banner lives.
  data_->setting(QStringLiteral("require_login"), QStringLiteral("0"));
  // 300 notes of 300 characters make 90,000 characters, more than SQLite's largest page of 65,536
  // bytes, so the table cannot fit in its root page.
  for (int i = 0; i < 300; ++i) data_->household({{"notes", QString(300, QLatin1Char('n'))}});
  // Damages households and not settings: the start-up reads the settings and would stop at the
  // error card.
  damage_root_page("households");
  TestWindow w;
  ui::AppRoot* root = start_root(w);
  ASSERT_EQ(root->state(), ui::AppRoot::State::Shell);
  // The banner is null until the check that follows the start has reported, hence the wait.
  QTRY_VERIFY_WITH_TIMEOUT(root->shell_view()->integrity_banner() != nullptr, 20000);
  auto* banner = qobject_cast<ui::IntegrityBanner*>(root->shell_view()->integrity_banner());
  EXPECT_TRUE(banner->report_text().startsWith(QStringLiteral("Intégrité SQLite : ")));
  EXPECT_TRUE(warned(QStringLiteral("Intégrité SQLite : ")));
  banner->findChild<ui::Button*>(QStringLiteral("integrity-open-backup"))->click();
  EXPECT_EQ(root->shell_view()->current_page(), QStringLiteral("backup"));
  EXPECT_NE(root->shell_view()->integrity_banner(), nullptr);  // stays on every screen
}

}  // namespace
}  // namespace korindala::testing
