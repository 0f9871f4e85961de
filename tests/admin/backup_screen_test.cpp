// The backup screen: backup to a chosen file, restore (declined, refused, done then the
// reload), the check, the copies of the data folder, and what a reader is offered.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "admin/backup_screen.h"
#include "admin_fixture.h"
#include "core/daily_copies.h"
#include "core/kept_copies.h"
#include "core/maintenance.h"
#include "core/data_dir.h"
#include "core/platform.h"
#include "foundation/app_meta.h"
#include "foundation/audit.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/modal.h"

namespace korindala::testing {
namespace {

namespace fs = std::filesystem;
using admin::BackupScreen;

// Goes through UTF-8 because that is the encoding fromStdString expects.
QString text_of(const fs::path& p) { return QString::fromStdString(core::platform::to_utf8(p)); }

// Adds to the admin fixture a screen in its own window and two helpers: one waits for a running
// operation to end, the other reads back which households the register holds.
class BackupScreenTest : public AdminTest {
 protected:
  // The shell is declared before the window because members are built in that order and the window
  // takes the shell by reference. Destruction runs the other way, so the shell outlives the screen
  // that calls it.
  struct Screen {
    FakeShell shell;
    ScreenWindow<BackupScreen> window;
    explicit Screen(const foundation::SessionUser& user) : shell(user), window(shell) {}
    // Both operators lead to the screen, so a test writes s->backup() for the screen and s.shell
    // for the shell's counters.
    BackupScreen& operator*() { return *window.screen; }
    BackupScreen* operator->() { return window.screen; }
  };
  // Waits for the operation that runs to end; false on a timeout.
  static bool finished(BackupScreen& screen) {
    // The spy sees only signals sent after it is built. Call this straight after starting an
    // operation, before anything else runs the event loop, or the end may already have passed and
    // the wait would last its full 20 seconds.
    QSignalSpy spy(&screen, &BackupScreen::operation_finished);
    return !spy.isEmpty() || spy.wait(20000);
  }
  // Sorted by code, so the joined text does not depend on the order of insertion and can be
  // compared with one literal.
  QString household_codes() const {
    QStringList codes;
    for (const foundation::Row r : query("SELECT code FROM households ORDER BY code")) codes << r.text("code");
    return codes.join(QLatin1Char(','));
  }
};

TEST_F(BackupScreenTest, BackupReplacesAnExistingFileAndRemembersTheDay) {
  // The file name proposed by the save dialog carries this day, so the clock has to be fixed
  // before the backup starts.
  fix_now("2026-03-05T10:00:00Z");
  data_->household({{"code", "MEN-2026-0001"}});
  const fs::path target = scratch() / u8"Sauvegardes d'avril" / "copie.sqlite";
  fs::create_directories(target.parent_path());
  // These 14 bytes are what the size check at the end refers to: a file larger than 14 bytes shows
  // that the old content did not simply stay in place.
  std::ofstream(target) << "ancien contenu";
  Screen s(admin());
  EXPECT_EQ(s->path_box()->toolTip(), text_of(core::resolve_database_path()));
  EXPECT_FALSE(s->message()->isVisible());

  // The answer has to be queued before the call, since backup() asks for the file itself.
  dialogs_.set_next_file_name(text_of(target));
  s->backup();
  // backup() returns while the operation is still pending. The busy state can be observed here
  // because its end is only noticed once finished() runs the event loop.
  EXPECT_TRUE(s->busy());
  EXPECT_TRUE(s->backup_button()->loading());
  EXPECT_TRUE(s->restore_button()->loading());
  EXPECT_TRUE(s->check_button()->loading());
  EXPECT_TRUE(s->progress_bar()->isVisible());
  ASSERT_TRUE(finished(*s));
  EXPECT_FALSE(s->busy());
  EXPECT_FALSE(s->progress_bar()->isVisible());
  EXPECT_EQ(s->message()->text(), QStringLiteral("Sauvegarde créée : ") + text_of(target));
  EXPECT_EQ(s->message()->tone(), QStringLiteral("success"));
  EXPECT_EQ(s->message()->title(), QStringLiteral("MESSAGE IMPORTANT"));
  ASSERT_EQ(dialogs_.saved().size(), 1u);
  EXPECT_EQ(dialogs_.saved()[0].default_name, "SAUVEGARDE_FOKONTANY_2026-03-05.sqlite");
  EXPECT_EQ(dialogs_.saved()[0].title, "Choisir la destination de la sauvegarde");
  EXPECT_GT(fs::file_size(target), 14u);
  // The day of the last backup is kept in the register's metadata, so it is read there and not
  // from the screen.
  EXPECT_TRUE(foundation::read_meta(QString::fromLatin1(foundation::kLastBackupKey)).has_value());
}

// A cancelled dialog must not count as a backup: the screen stays idle and no last backup day is
// recorded.
TEST_F(BackupScreenTest, CancelledSaveDialogLeavesNoMessage) {
  Screen s(admin());
  dialogs_.cancel();
  s->backup();
  EXPECT_FALSE(s->busy());
  EXPECT_FALSE(s->message()->isVisible());
  EXPECT_TRUE(s->backup_button()->isEnabled());
  EXPECT_FALSE(foundation::read_meta(QString::fromLatin1(foundation::kLastBackupKey)).has_value());
}

TEST_F(BackupScreenTest, DeclinedRestoreChangesNothing) {
  data_->household({{"code", "MEN-2026-0001"}});
  const fs::path backup = scratch() / "vide.sqlite";
  // Made through the core and not the screen, so the file dialog and its recorded requests belong
  // to the restore alone. The second household is added after it and would disappear if the
  // restore went ahead.
  core::backup_database(backup);
  data_->household({{"code", "MEN-2026-0002"}});
  Screen s(admin());
  dialogs_.set_next_file_name(text_of(backup));
  confirmations_.set_next_answer(false);
  s->restore();
  ASSERT_EQ(confirmations_.questions().size(), 1);
  EXPECT_TRUE(confirmations_.questions()[0].startsWith(
      QStringLiteral("La restauration remplacera toutes les données actuelles. Une sauvegarde préalable est fortement "
                     "recommandée. Continuer ?")));
  EXPECT_TRUE(confirmations_.questions()[0].contains(QStringLiteral("vide.sqlite")));
  EXPECT_EQ(dialogs_.opened()[0].title, "Sélectionner une sauvegarde SQLite");
  EXPECT_FALSE(s->busy());
  EXPECT_FALSE(s->message()->isVisible());
  // The backup holds only the first code, so finding both shows that the register was not
  // replaced.
  EXPECT_EQ(household_codes(), QStringLiteral("MEN-2026-0001,MEN-2026-0002"));
}

TEST_F(BackupScreenTest, AFileThatIsNotADatabaseIsRefusedWithoutReload) {
  const fs::path junk = scratch() / "notes.sqlite";
  // Plain letters have no SQLite header, so the file exists and can be read but cannot be opened
  // as a database.
  std::ofstream(junk) << std::string(4096, 'x');
  Screen s(admin());
  dialogs_.set_next_file_name(text_of(junk));
  confirmations_.set_next_answer(true);
  s->restore();
  ASSERT_TRUE(finished(*s));
  EXPECT_EQ(s->message()->tone(), QStringLiteral("warning"));
  EXPECT_TRUE(s->message()->text().contains(QStringLiteral("file is not a database"))) << s->message()->text().toStdString();
  EXPECT_TRUE(s->restore_button()->isEnabled());
  // Waits 300 ms past the delay of a successful restore. Checked at once, a count of zero would
  // prove nothing, because even a good restore has not reloaded yet at that point.
  QTest::qWait(BackupScreen::kReloadDelayMs + 300);
  EXPECT_EQ(s.shell.reloads, 0);
}

// Back up, change the data, restore: the old data is back and the interface reloads 1.2 s
// after the success message.
TEST_F(BackupScreenTest, RestoreBringsTheOldDataBackThenReloads) {
  data_->household({{"code", "MEN-2026-0001"}});
  const fs::path backup = scratch() / "avant.sqlite";
  Screen s(admin());
  dialogs_.set_next_file_name(text_of(backup));
  s->backup();
  ASSERT_TRUE(finished(*s));
  // Added after the backup, so its absence later shows that the data really went back.
  data_->household({{"code", "MEN-2026-0002"}});

  dialogs_.set_next_file_name(text_of(backup));
  confirmations_.set_next_answer(true);
  s->restore();
  ASSERT_TRUE(finished(*s));
  // The timer starts when the wait returns, which can be slightly after the screen began its own
  // delay. The 100 ms allowance in the check below covers that gap.
  QElapsedTimer since_message;
  since_message.start();
  EXPECT_EQ(s->message()->text(), QStringLiteral("Restauration terminée. L’application va être rechargée."));
  EXPECT_EQ(s->message()->tone(), QStringLiteral("success"));
  EXPECT_FALSE(s->busy());
  EXPECT_FALSE(s->restore_button()->isEnabled());  // nothing more until the reload
  EXPECT_EQ(household_codes(), QStringLiteral("MEN-2026-0001"));
  // The message comes first and the reload later, so the count must still be zero here.
  EXPECT_EQ(s.shell.reloads, 0);
  QTRY_COMPARE_WITH_TIMEOUT(s.shell.reloads, 1, 5000);
  EXPECT_EQ(s.shell.restores, 1);  // the reload that asks for the login again
  EXPECT_GE(since_message.elapsed(), BackupScreen::kReloadDelayMs - 100);
  // The replaced database is offered among the copies.
  EXPECT_GE(s->copies_table()->visible_row_count(), 1);
}

TEST_F(BackupScreenTest, CheckSaysTheFileIsSound) {
  Screen s(admin());
  s->check();
  ASSERT_TRUE(finished(*s));
  EXPECT_EQ(s->message()->text(), QStringLiteral("Vérification terminée : le fichier SQLite est intègre."));
  EXPECT_EQ(s->message()->tone(), QStringLiteral("success"));
}

// A restore replaces every account and role: only an administrator of the live register is
// offered it. The others read the card's explanation, without its button.
TEST_F(BackupScreenTest, OnlyAnAdministratorRestores) {
  // Puts one copy in the data folder, so the table has a row and its lack of actions says
  // something about the role and not about an empty list.
  core::write_daily_copy("2026-03-01");
  const QString copy = text_of(core::daily_copy_path(core::resolve_database_path(), "2026-03-01"));
  for (const char* role : {"SECRETAIRE", "AGENT", "LECTURE"}) {
    SCOPED_TRACE(role);
    Screen s(user_with_role(QString::fromLatin1(role), 1));
    ASSERT_NE(s->restore_card(), nullptr);
    EXPECT_TRUE(s->restore_card()->isVisible());
    EXPECT_EQ(s->restore_button(), nullptr);
    auto* note = s->restore_card()->findChild<QLabel*>(QStringLiteral("restore-admin-only"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Seul un administrateur peut restaurer")));
    EXPECT_TRUE(s->backup_button()->isVisible());
    EXPECT_TRUE(s->check_button()->isVisible());
    ASSERT_EQ(s->copies_table()->visible_row_count(), 1);
    // The copy is listed for these roles too, but its row offers no action.
    EXPECT_TRUE(action_names(s->copies_table(), 0).isEmpty());
    dialogs_.set_next_file_name(copy);
    // Calls the methods directly, past the button that is not there. The refusal must therefore
    // sit in the methods themselves: no question is asked and nothing starts, even with a file
    // ready in the dialog.
    s->restore();
    s->restore_from(copy);
    EXPECT_TRUE(confirmations_.questions().isEmpty());
    EXPECT_FALSE(s->busy());
  }
}

// From the confirmation until the reload, nothing writes: not the screens, not the timers.
// The whole window is held by the restore's dialog, and the core refuses every write.
TEST_F(BackupScreenTest, ARestoreHoldsEveryWriteUntilTheReload) {
  // Taken before the loop, so it holds no MEN-PENDANT row. The failed round leaves one in the live
  // register, and the successful round replaces that register before writing the same code again.
  const fs::path backup = scratch() / "avant.sqlite";
  core::backup_database(backup);
  const foundation::CoreClient db;
  // Gives back the core's refusal, or an empty string when the row was written, so both outcomes
  // can be compared as text.
  const auto write = [&db] {
    try {
      db.execute_sql("INSERT INTO households(code, address) VALUES('MEN-PENDANT', 'x')");
      return QString();
    } catch (const foundation::CoreError& e) {
      return e.text();
    }
  };
  // The failed restore comes first. Both rounds must end with writes allowed again, the first as
  // soon as the operation finishes, the second only after the reload.
  for (const bool succeeds : {false, true}) {
    SCOPED_TRACE(succeeds);
    Screen s(admin());
    const fs::path source = succeeds ? backup : scratch() / "abimee.sqlite";
    if (!succeeds) std::ofstream(source) << std::string(4096, 'x');
    confirmations_.set_next_answer(true);
    s->restore_from(text_of(source));
    ASSERT_TRUE(s->busy());
    ASSERT_NE(s->restore_dialog(), nullptr);
    // The dialog is the topmost one of the window and shows no close button, so the user cannot
    // use that button to get back to the screens while the restore runs.
    EXPECT_EQ(ui::Modal::top_open(&s.window.window), s->restore_dialog());
    EXPECT_EQ(s->restore_dialog()->close_button()->isVisible(), false);
    EXPECT_EQ(write(), foundation::kWritesPausedMessage);
    ASSERT_TRUE(finished(*s));
    if (succeeds) {
      // Still held while the success message shows, up to the reload.
      EXPECT_EQ(write(), foundation::kWritesPausedMessage);
      QTRY_COMPARE_WITH_TIMEOUT(s.shell.restores, 1, 5000);
    } else {
      EXPECT_EQ(s->message()->tone(), QStringLiteral("warning"));
      EXPECT_EQ(ui::Modal::top_open(&s.window.window), nullptr);
    }
    // The hold must end on both paths. If it survived a failure, the register would stay read-only
    // although nothing had been replaced.
    EXPECT_EQ(write(), QString());
  }
}

// The restored register keeps a trace of the restore that brought it back.
TEST_F(BackupScreenTest, TheRestoreIsJournalledInTheRestoredRegister) {
  // Older than the restore, so the journal entry found afterwards can only have been written once
  // this copy had become the live register.
  const fs::path backup = scratch() / "avant.sqlite";
  core::backup_database(backup);
  data_->household({{"code", "MEN-2026-0002"}});
  Screen s(admin());
  confirmations_.set_next_answer(true);
  s->restore_from(text_of(backup));
  ASSERT_TRUE(finished(*s));
  const foundation::Row row = one("SELECT * FROM audit_logs WHERE action='RESTAURATION'");
  ASSERT_TRUE(row.valid());
  // The author is the administrator who asked for the restore, built by admin() with id 1.
  EXPECT_EQ(row.integer("user_id"), 1);
  EXPECT_EQ(row.text("entity_id"), QStringLiteral("avant.sqlite"));
  // Name of the file under which the replaced database was kept. The entry must give it next to
  // the source path, so that a reader of the journal can find the data from before the restore.
  const QString kept = QString::fromStdString(core::platform::to_utf8(core::previous_copies(core::resolve_database_path()).at(0).filename()));
  EXPECT_TRUE(row.text("details").contains(text_of(backup))) << row.text("details").toStdString();
  EXPECT_TRUE(row.text("details").contains(kept)) << row.text("details").toStdString();
  EXPECT_EQ(foundation::journal_action_label(QStringLiteral("RESTAURATION")), QStringLiteral("Restauration"));
  // Lets the pending reload arrive, which also ends the hold on writes, before the screen is
  // destroyed.
  QTRY_COMPARE_WITH_TIMEOUT(s.shell.restores, 1, 5000);
}

TEST_F(BackupScreenTest, CopiesOfTheDataFolderAreListedAndRestoredThroughTheConfirmation) {
  data_->household({{"code", "MEN-2026-0001"}});
  // Taken between the two insertions: the copy knows the first household only, which is what the
  // last check on the codes relies on.
  ASSERT_FALSE(core::write_daily_copy("2026-03-04").empty());
  data_->household({{"code", "MEN-2026-0002"}});
  Screen s(admin());
  ui::DataTable* table = s->copies_table();
  ASSERT_EQ(table->visible_row_count(), 1);
  EXPECT_EQ(cell(table, 0, QStringLiteral("Copie")).text, QStringLiteral("Copie automatique"));
  EXPECT_EQ(cell(table, 0, QStringLiteral("Fichier")).text, QStringLiteral("fokontany.2026-03-04.sqlite"));
  EXPECT_TRUE(cell(table, 0, QStringLiteral("Taille")).text.endsWith(QStringLiteral(" Ko")));
  EXPECT_EQ(cell(table, 0, QStringLiteral("Date")).text.size(), 16);
  confirmations_.set_next_answer(true);
  // The row's action goes through the same confirmation as the main button, hence exactly one
  // question, but needs no file dialog because the row already names the file.
  ASSERT_TRUE(click_action(table, 0, QStringLiteral("Restaurer cette copie")));
  ASSERT_EQ(confirmations_.questions().size(), 1);
  ASSERT_TRUE(finished(*s));
  EXPECT_EQ(s->message()->tone(), QStringLiteral("success"));
  EXPECT_EQ(household_codes(), QStringLiteral("MEN-2026-0001"));
  QTRY_COMPARE_WITH_TIMEOUT(s.shell.reloads, 1, 5000);
}

}  // namespace
}  // namespace korindala::testing
