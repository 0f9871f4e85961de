/*
 * Follows a meeting from its creation to its printed minutes, through the list screen and the
 * dialog it opens. A new meeting closes its dialog once saved, while an existing one stays open so
 * that the minutes can be written in several goes. The full-screen editor works on the form's
 * text, and the database changes when the form is saved. PDF and print start from the dialog and
 * need the form to have no unsaved changes. File dialogs and the printer are replaced by scripted
 * ones, set up before the window opens.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "activities/meeting_dialog.h"
#include "activities/meetings_screen.h"
#include "activities_fixture.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "support/scripted_dialogs.h"

namespace korindala::activities {
namespace {

using MeetingsWindow = testing::ScreenWindow<MeetingsScreen>;

class MeetingsScreenTest : public testing::ActivitiesTest {
 protected:
  // Inserts a held meeting straight into the table, without passing through the screen, and
  // returns its id. The minutes start as "Début." so that a test can tell added text from stored
  // text.
  qint64 meeting(const QString& title, const QString& type = "Assemblée générale") {
    return data_->insert("meetings", {{"title", title}, {"meeting_type", type}, {"meeting_date", "2026-05-12"},
                                      {"start_time", "09:00"}, {"location", "Bureau du Fokontany"},
                                      {"quorum_status", "Atteint"}, {"status", "TENUE"}, {"minutes", "Début."}});
  }
  // Gives null when the screen's current dialog is of another type, so callers can check the kind
  // of dialog and its presence together.
  static MeetingDialog* dialog(const MeetingsScreen& screen) { return qobject_cast<MeetingDialog*>(screen.dialog()); }
};

// "Libellé du type" shows only with "Autre"; another type empties it. An empty label is
// refused before an empty title; a new meeting closes at its first save.
TEST_F(MeetingsScreenTest, OtherTypeLabelAndNewMeeting) {
  // The test enters no date, so the one expected in the list, 12/05/2026, comes from this fixed
  // clock. With the real clock the check would depend on the day it runs.
  fix_now("2026-05-12T06:00:00Z");
  MeetingsWindow w(testing::user_with_role("SECRETAIRE"), foundation::SettingsMap{});
  MeetingsScreen& screen = *w.screen;
  QTest::mouseClick(screen.new_button(), Qt::LeftButton);
  MeetingDialog* d = dialog(screen);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->title(), "Nouvelle réunion");
  EXPECT_EQ(d->pdf_button(), nullptr);
  ui::Field* label = d->form()->field(kMeetingTypeLabel);
  EXPECT_FALSE(label->isVisible());
  d->form()->set_value("meeting_type", "Autre");
  EXPECT_TRUE(label->isVisible());
  // Label and title are both empty at this point, so the message shows which check comes first.
  d->save_button()->click();
  EXPECT_EQ(d->form()->error(), "Saisissez le libellé du type de réunion.");
  QTest::keyClicks(d->form()->input(kMeetingTypeLabel), "Fivoriana manokana");
  d->form()->set_value("meeting_type", "Réunion du comité");
  EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(d->form()->value(kMeetingTypeLabel), "");
  d->form()->set_value("meeting_type", "Autre");
  // The label has to be typed again: passing through another type emptied it, and coming back to
  // "Autre" does not restore it.
  QTest::keyClicks(d->form()->input(kMeetingTypeLabel), "Fivoriana manokana");
  d->save_button()->click();
  EXPECT_EQ(d->form()->error(), "Le titre est obligatoire.");
  QTest::keyClicks(d->form()->input("title"), "Fety ny Fokontany");
  QTest::keyClick(d->form()->input("title"), Qt::Key_Return);
  EXPECT_FALSE(d->is_open());
  // The list shows the label typed by the user in place of the word "Autre".
  EXPECT_EQ(testing::cell(screen.table(), 0, "Type").text, "Fivoriana manokana");
  EXPECT_EQ(testing::cell(screen.table(), 0, "Date").text, "12/05/2026 09:00");
  EXPECT_EQ(testing::cell(screen.table(), 0, "Présents").text, "—");
  EXPECT_EQ(screen.count_badge()->text(), "1 RÉUNION(S)");
}

// An existing meeting stays open after each save with the success message; the minutes typed
// in the full-screen editor come back to the form. A refused write keeps the text typed.
TEST_F(MeetingsScreenTest, MinutesWrittenInSeveralSittings) {
  const qint64 id = meeting("Assemblée");
  MeetingsWindow w(testing::user_with_role("SECRETAIRE"), foundation::SettingsMap{});
  MeetingsScreen& screen = *w.screen;
  MeetingDialog* d = screen.open_edit(0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->title(), "Modifier la réunion");
  EXPECT_FALSE(d->message()->isVisible());

  d->open_full_screen();
  ASSERT_NE(d->full_screen_dialog(), nullptr);
  EXPECT_EQ(d->full_screen_dialog()->title(), "Saisie du procès-verbal en plein écran");
  EXPECT_TRUE(d->full_screen_editor()->hasFocus());
  {  // a line of about 80 characters, even on a 1440 px window
    // Pending events are handled first so that the editor has its final width when it is measured.
    QCoreApplication::processEvents();
    // The whole-number division gives the characters that fit on a line: 680 px with an average of
    // 8 px would give 85, inside the accepted 78 to 92.
    const int chars = d->full_screen_editor()->width() / d->full_screen_editor()->fontMetrics().averageCharWidth();
    EXPECT_GE(chars, 78);
    EXPECT_LE(chars, 92);
  }
  // The cursor goes to the end so that the typed words follow "Début."; the leading space in them
  // separates the two sentences.
  d->full_screen_editor()->moveCursor(QTextCursor::End);
  QTest::keyClicks(d->full_screen_editor(), " Suite des debats.");
  // The button is found by its text among the dialog's children. Clicking it leaves the
  // full-screen editor and hands its text back to the form.
  for (auto* b : d->full_screen_dialog()->findChildren<ui::Button*>())
    if (b->text() == "Réduire") b->click();
  EXPECT_EQ(d->form()->value("minutes"), "Début. Suite des debats.");
  EXPECT_EQ(one("SELECT minutes FROM meetings WHERE id=?", {id}).text("minutes"), "Début.");  // nothing stored yet

  d->save_button()->click();
  EXPECT_EQ(screen.dialog(), d);
  EXPECT_TRUE(d->message()->isVisible());
  EXPECT_EQ(d->message()->title(), "MESSAGE IMPORTANT");
  EXPECT_EQ(d->message()->text(), "Enregistrement réussi. Vous pouvez continuer à modifier le procès-verbal.");
  EXPECT_EQ(d->message()->tone(), "success");
  // After a save the stored values become the new reference, so the form no longer counts as
  // changed.
  EXPECT_FALSE(d->has_changes());
  d->save_button()->click();
  EXPECT_EQ(screen.dialog(), d);
  // The second save had nothing new to store but is logged like the first, hence two entries.
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM audit_logs WHERE action='MODIFICATION'"), 2);

  // Writes are broken after two good saves, so the success message is still on display when the
  // third one fails. It must disappear, or it would stand beside the error.
  break_writes("meetings");
  d->form()->set_value("decisions", "Travaux le samedi.");
  d->save_button()->click();
  EXPECT_FALSE(d->message()->isVisible());
  EXPECT_TRUE(d->form()->error().contains("database or disk is full"));
  EXPECT_EQ(d->form()->value("decisions"), "Travaux le samedi.");
}

// A reader sees the form read only (the full-screen editor too) and may take the paper.
TEST_F(MeetingsScreenTest, ReaderReadsAndPrintsTheMinutes) {
  meeting("Assemblée");
  const QString folder = QString::fromStdString(scratch().string());
  std::filesystem::create_directories(scratch());
  testing::ScriptedFileDialogs files;
  testing::ScriptedPrinter printer(folder + "/printed.pdf");
  MeetingsWindow w(testing::user_with_role("LECTURE"), foundation::SettingsMap{});
  MeetingsScreen& screen = *w.screen;
  EXPECT_EQ(screen.new_button(), nullptr);
  // The last action is "Consulter", and the list offers no way to edit or delete. The comparison
  // covers the order of the actions too.
  EXPECT_EQ(testing::action_names(screen.table(), 0), (QStringList{"Procès-verbal PDF", "Imprimer", "Consulter"}));
  MeetingDialog* d = screen.open_edit(0);
  EXPECT_FALSE(d->save_button()->isVisible());
  EXPECT_FALSE(d->form()->input("minutes")->isEnabled());
  d->open_full_screen();
  // Read only differs from disabled, as the form's own field is: the text can still be selected
  // and scrolled.
  EXPECT_TRUE(d->full_screen_editor()->isReadOnly());
  d->full_screen_dialog()->close_modal();

  // The file name must be ready before the click, which asks for it at once.
  files.set_next_file_name(folder + "/pv.pdf");
  d->pdf_button()->click();
  ASSERT_EQ(files.saved().size(), 1u);
  // The proposed name is built from the meeting's date, whatever name the user then picks.
  EXPECT_EQ(files.saved().front().default_name, std::string("PROCES_VERBAL_2026-05-12.pdf"));
  QFile pdf(folder + "/pv.pdf");
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // A PDF file begins with these five characters, so this tells a real document from an empty or
  // wrong file.
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  d->print_button()->click();
  EXPECT_EQ(printer.printed(), 1);
  EXPECT_EQ(printer.asked().value(0), "Procès-verbal — Assemblée");
}

// The paper shows the register: with unsaved changes it asks to save first.
TEST_F(MeetingsScreenTest, PaperWaitsForUnsavedChanges) {
  meeting("Assemblée");
  testing::ScriptedFileDialogs files;
  MeetingsWindow w(testing::user_with_role("ADMIN"), foundation::SettingsMap{});
  MeetingDialog* d = w.screen->open_edit(0);
  // Changing a value without saving is enough to make the form differ from the register.
  d->form()->set_value("minutes", "Texte non enregistré");
  d->pdf_button()->click();
  EXPECT_EQ(d->form()->error(), "Enregistrez d’abord les modifications de la réunion.");
  // The refusal comes before any file name is asked for, so the user does not choose a file for
  // nothing.
  EXPECT_TRUE(files.saved().empty());
}

}  // namespace
}  // namespace korindala::activities
