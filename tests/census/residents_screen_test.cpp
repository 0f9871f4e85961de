/*
 * Exercises the residents screen as each role sees it: the table and its filters, the profile and
 * form dialogs, departures, keyboard shortcuts and photo thumbnails. open() builds a window for a
 * role once the data is in place, and the screen loads at that moment. Tests then click or type,
 * and read the results from table cells, from the current dialog or from the database. Three kinds
 * of row number are in play: database ids, store indexes and view rows, and view_row() leads from
 * the first to the last. Residents handed over to the documents side are recorded by the fixture.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "census/resident_form.h"
#include "census/resident_profile.h"
#include "census/residents_screen.h"
#include "census_fixture.h"
#include "foundation/components/detail_card.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/search_box.h"
#include "support/scripted_dialogs.h"

namespace korindala::census {
namespace {

using testing::CensusTest;
using ResidentsWindow = testing::ScreenWindow<ResidentsScreen>;

class ResidentsScreenTest : public CensusTest {
 protected:
  ResidentsWindow* open(const QString& role) {
    // The callback stands in for the documents side: it appends the id of each resident handed
    // over and keeps the latest row for inspection.
    window_ = std::make_unique<ResidentsWindow>(testing::user_with_role(role),
                                       [this](const foundation::Row& r) {
                                         handed_over_ << r.integer("id");
                                         handed_row_ = r;
                                       });
    return window_.get();
  }
  ResidentsScreen& screen() { return *window_->screen; }
  // Goes from id to store index to view row. The result is -1 when the filters hide the resident,
  // and it goes stale as soon as a filter or a reload moves the rows.
  int view_row(qint64 id) { return testing::view_row_of(screen().table(), screen().store().index_of(id)); }

  std::unique_ptr<ResidentsWindow> window_;
  QList<qint64> handed_over_;
  foundation::Row handed_row_;
};

TEST_F(ResidentsScreenTest, OpensOnActiveResidentsAllStatusesPutsOthersAfter) {
  const testing::SmallCensus s = small();
  open("ADMIN");
  EXPECT_EQ(screen().status_filter()->currentText(), "Actifs");
  EXPECT_EQ(screen().sex_filter()->currentText(), "Tous les sexes");
  // The sample census has 13 residents: 10 active, 2 who left and 1 deceased.
  EXPECT_EQ(screen().table()->visible_row_count(), 10);
  EXPECT_EQ(screen().count_badge()->text(), "10 PERSONNE(S)");
  EXPECT_EQ(view_row(s.departed), -1);

  // An empty value lifts the status filter.
  screen().status_filter()->set_value("");
  ASSERT_EQ(screen().table()->visible_row_count(), 13);
  // The 10 active residents fill view rows 0 to 9, so the three others must be in rows 10 to 12.
  for (int v = 10; v < 13; ++v) EXPECT_NE(screen().table()->cell(v, ResidentsScreen::Status).text, "Actif");
  screen().sex_filter()->set_value("Féminin");
  EXPECT_EQ(screen().table()->visible_row_count(), 6);
}

TEST_F(ResidentsScreenTest, RowCellsAgeCinHouseholdAndActions) {
  const testing::SmallCensus s = small();
  // Saved by a form without a photo: an empty text, drawn as the letter.
  const qint64 blank = data_->resident({{"household_id", s.main_household}, {"last_name", "VOLA"}, {"photo", ""},
                                        {"status", "ACTIF"}});
  open("AGENT");
  ui::DataTable* table = screen().table();
  const int lova = view_row(s.no_birth_date);
  // Without a birth date there is no age to compute; a dash is shown rather than a wrong number.
  EXPECT_EQ(table->cell(lova, ResidentsScreen::AgeSex).text, "— ans");
  EXPECT_EQ(table->cell(lova, ResidentsScreen::Cin).text, "Non renseignée");
  EXPECT_TRUE(table->cell(lova, ResidentsScreen::Cin).muted);
  const int fidy = view_row(s.adult), tiana = view_row(s.minor);
  EXPECT_EQ(table->cell(fidy, ResidentsScreen::AgeSex).text, "18 ans");
  EXPECT_EQ(table->cell(tiana, ResidentsScreen::AgeSex).text, "17 ans");
  EXPECT_EQ(table->cell(fidy, ResidentsScreen::Household).text, "MEN-2026-0001");
  EXPECT_EQ(table->cell(fidy, ResidentsScreen::Household).detail, "Lot II A 12 Ambohitsoa");
  EXPECT_EQ(table->cell(fidy, ResidentsScreen::Resident).text, "RAKOTOMALALA Fidy");
  // The avatar letter is the initial of the last name, which comes first in the cell.
  EXPECT_EQ(table->cell(fidy, ResidentsScreen::Resident).avatar, "R");
  EXPECT_EQ(table->cell(fidy, ResidentsScreen::Status).badge_tone, "success");
  // Recording a departure is offered for an active resident; the departed one below has no such
  // action.
  EXPECT_EQ(testing::action_names(table, fidy), (QStringList{"Voir", "Modifier", "Enregistrer le départ"}));
  EXPECT_TRUE(table->cell(view_row(blank), ResidentsScreen::Resident).avatar_image.isNull());
  EXPECT_EQ(table->cell(view_row(blank), ResidentsScreen::Resident).avatar, "V");
  EXPECT_FALSE(table->cell(view_row(s.head), ResidentsScreen::Resident).avatar_image.isNull());

  // Lifting the filter moves rows, so view_row is called again from here on instead of reusing
  // fidy or lova.
  screen().status_filter()->set_value("");
  EXPECT_EQ(testing::action_names(table, view_row(s.departed)), (QStringList{"Voir", "Modifier"}));
  EXPECT_EQ(table->cell(view_row(s.departed), ResidentsScreen::Status).badge_tone, "warning");
  EXPECT_EQ(table->cell(view_row(s.deceased), ResidentsScreen::Status).badge_tone, "neutral");
  EXPECT_EQ(table->cell(view_row(s.deceased), ResidentsScreen::Relation).text, "Conjoint(e)");
  EXPECT_EQ(table->cell(view_row(s.departed), ResidentsScreen::Profession).text, "Chauffeur");
}

TEST_F(ResidentsScreenTest, ReaderGetsNoWriteActionAndBareProfile) {
  const testing::SmallCensus s = small();
  open("LECTURE");
  EXPECT_EQ(screen().new_button(), nullptr);
  EXPECT_EQ(testing::action_names(screen().table(), view_row(s.adult)), QStringList{"Voir"});
  // A reader has no button for these, but the methods can still be called directly, so they have
  // to check the role themselves and open nothing.
  screen().open_edit(screen().store().index_of(s.adult));
  screen().record_departure(screen().store().index_of(s.adult));
  EXPECT_EQ(screen().dialog(), nullptr);

  ASSERT_TRUE(testing::click_action(screen().table(), view_row(s.head), "Voir"));
  auto* profile = qobject_cast<ResidentProfileDialog*>(screen().dialog());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->edit_button(), nullptr);
  EXPECT_EQ(profile->documents_button(), nullptr);
  // A reader's profile holds no button of any kind.
  EXPECT_TRUE(profile->findChildren<ui::Button*>().isEmpty());
}

TEST_F(ResidentsScreenTest, ProfileShowsPhotoCardsAndHandsOverToDocuments) {
  const testing::SmallCensus s = small();
  open("ADMIN");
  // open_profile takes a store index, not an id or a view row.
  screen().open_profile(screen().store().index_of(s.head));
  auto* profile = qobject_cast<ResidentProfileDialog*>(screen().dialog());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->title(), "RAKOTOMALALA Jean Claude");
  EXPECT_TRUE(profile->shows_photo());
  EXPECT_EQ(profile->status_badge()->tone(), "success");
  ASSERT_EQ(profile->cards().size(), 6u);
  // The stored 1978-03-14 is shown day first, followed by the birth place.
  EXPECT_EQ(profile->card("Identité")->value("Naissance"), "14/03/1978 à Antananarivo");
  EXPECT_EQ(profile->card("Identité")->value("Parents"), "RAKOTOMALALA Paul / RASOANIRINA Berthe");
  EXPECT_EQ(profile->card("Résidence")->value("Ménage"), "MEN-2026-0001");
  EXPECT_EQ(profile->card("Administration")->value("Carte électorale"), "EL-2023-5521");
  EXPECT_EQ(profile->card("Santé")->value("Précisions"), "—");
  QTest::mouseClick(profile->documents_button(), Qt::LeftButton);
  EXPECT_EQ(handed_over_, QList<qint64>{s.head});
  // The whole record but the photo, with the household's code and address.
  EXPECT_EQ(handed_row_.text("notes"), "Président du comité de quartier");
  EXPECT_EQ(handed_row_.text("address"), "Lot II A 12 Ambohitsoa");
  EXPECT_FALSE(handed_row_.has("photo"));

  // Without a photo: the letter avatar; without a voter card number: whether registered.
  screen().open_profile(screen().store().index_of(s.minor));
  // Opening another profile replaces the current dialog, so the pointer has to be fetched again.
  profile = qobject_cast<ResidentProfileDialog*>(screen().dialog());
  EXPECT_FALSE(profile->shows_photo());
  EXPECT_EQ(profile->card("Administration")->value("Carte électorale"), "Non");
  // Editing from the profile puts the form in its place as the screen's current dialog.
  QTest::mouseClick(profile->edit_button(), Qt::LeftButton);
  auto* form = qobject_cast<ResidentFormDialog*>(screen().dialog());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->title(), "Modifier la fiche habitant");
  EXPECT_EQ(form->form()->value("first_names"), "Tiana");
}

// Sent from a paper whose fields would print empty: the resident's form opens, and once it is
// saved the resident goes back to the paper with what was typed.
TEST_F(ResidentsScreenTest, ARecordCompletedForAPaperGoesBackToThePaper) {
  const testing::SmallCensus s = small();
  open("AGENT");
  // Unlike open_profile and open_edit, this takes the resident's id.
  screen().complete_for_paper(s.no_birth_date);
  auto* form = qobject_cast<ResidentFormDialog*>(screen().dialog());
  ASSERT_NE(form, nullptr);
  form->form()->set_value("birth_date", "2019-06-01");
  QTest::mouseClick(form->save_button(), Qt::LeftButton);
  // The hand-over may need the event loop to run after the save, so the check is repeated until it
  // holds or times out.
  QTRY_COMPARE(handed_over_, QList<qint64>{s.no_birth_date});
  // The new date shows that the row was read after the save, not kept from when the form opened.
  EXPECT_EQ(handed_row_.text("birth_date"), "2019-06-01");
}

class ResidentFormFlowTest : public ResidentsScreenTest {
 protected:
  // Answers the file dialogs in the user's place: set_next_file_name() supplies the file chosen
  // and cancel() makes the user back out.
  testing::ScriptedFileDialogs files_;
};

TEST_F(ResidentFormFlowTest, NewResidentDefaultsValidationPhotoAndSave) {
  const testing::SmallCensus s = small();
  open("SECRETAIRE");
  QTest::mouseClick(screen().new_button(), Qt::LeftButton);
  auto* dialog = qobject_cast<ResidentFormDialog*>(screen().dialog());
  ASSERT_NE(dialog, nullptr);
  ui::Form* form = dialog->form();
  EXPECT_EQ(dialog->save_button()->text(), "Ajouter l’habitant");
  // The code is not known yet: it is given when the resident is saved.
  EXPECT_EQ(dialog->findChild<QLineEdit*>("resident-code")->text(), "Automatique");
  auto* household = qobject_cast<ui::SelectInput*>(form->input("household_id"));
  EXPECT_EQ(household->value(), QString::number(s.main_household));
  EXPECT_EQ(household->currentText(), "MEN-2026-0001 — Lot II A 12 Ambohitsoa");
  EXPECT_EQ(household->itemText(0), "Sélectionner…");

  // Emptying the default household triggers the first error; choosing one and saving again brings
  // up the next. The form stays open through both.
  household->set_value("");
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  EXPECT_EQ(form->error(), "Veuillez sélectionner un ménage.");
  household->set_value(QString::number(s.two_heads_household));
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  EXPECT_EQ(form->error(), "Le nom est obligatoire.");

  // One byte over the limit: the refusal appears as the form's error and no photo is kept.
  files_.set_next_file_name(png_file(2'500'001));
  QTest::mouseClick(dialog->photo_button(), Qt::LeftButton);
  EXPECT_EQ(form->error(), "La photo doit faire moins de 2,5 Mo.");
  EXPECT_TRUE(dialog->photo().isEmpty());
  ASSERT_EQ(files_.opened().size(), 1u);
  EXPECT_EQ(files_.opened().back().filter.extensions.front(), "png");

  const QString photo = QString::fromStdString((scratch() / "portrait.jpg").string());
  QFile f(photo);
  f.open(QIODevice::WriteOnly);
  f.write(testing::sample_photo_jpeg(4, 8'000));
  f.close();
  files_.set_next_file_name(photo);
  dialog->choose_photo();
  // A photo that is accepted also clears the error left by the refused one.
  EXPECT_TRUE(form->error().isEmpty());
  EXPECT_TRUE(dialog->photo().startsWith("data:image/jpeg;base64,"));
  files_.cancel();
  // Backing out of the file dialog must leave the photo chosen earlier in place.
  const QString kept = dialog->photo();
  dialog->choose_photo();
  EXPECT_EQ(dialog->photo(), kept);

  form->set_value("last_name", "RANDRIANARISOA");
  form->set_value("first_names", "Mamy");
  // Return in a text field submits the form just as the save button does.
  QTest::keyClick(form->input("last_name"), Qt::Key_Return);
  // The screen may have dropped the dialog or still hold it closed; either is accepted.
  EXPECT_FALSE(screen().dialog() && screen().dialog()->is_open());
  const foundation::Row r = one("SELECT * FROM residents WHERE last_name='RANDRIANARISOA'");
  // The sample takes ids 1 to 13, so this resident gets 14.
  EXPECT_EQ(r.text("code"), "POP-000014");
  EXPECT_EQ(r.integer("household_id"), s.two_heads_household);
  EXPECT_EQ(r.text("photo"), kept);
  EXPECT_EQ(r.text("residence_since"), foundation::today_iso());
  const int row = view_row(r.integer("id"));
  // Active residents are listed newest first, so the one just created is at the top.
  ASSERT_EQ(row, 0);
  EXPECT_FALSE(screen().table()->cell(row, ResidentsScreen::Resident).avatar_image.isNull());
}

TEST_F(ResidentFormFlowTest, PhotoOfExactlyTheLimitIsTaken) {
  small();
  open("ADMIN");
  screen().open_new();
  auto* dialog = qobject_cast<ResidentFormDialog*>(screen().dialog());
  // The same boundary as in the store, this time through the form.
  files_.set_next_file_name(png_file(2'500'000));
  dialog->choose_photo();
  EXPECT_TRUE(dialog->form()->error().isEmpty());
  EXPECT_FALSE(dialog->photo().isEmpty());
}

// Qt's model checks hold through loading, filtering and reloading.
TEST_F(ResidentsScreenTest, TableModelStaysConsistent) {
  const testing::SmallCensus s = small();
  open("ADMIN");
  // The checker is attached before the first change so that it watches each filter, search and
  // reload that follows.
  testing::ModelChecker checker(screen().table());
  screen().status_filter()->set_value("");
  screen().sex_filter()->set_value("Féminin");
  QTest::keyClicks(screen().search_box(), "ra");
  // The search has to be emptied again: "ZAFY Soa", added below, does not contain "ra" and would
  // be hidden.
  screen().search_box()->clear();
  screen().reload();
  data_->resident({{"household_id", s.main_household}, {"last_name", "ZAFY"}, {"first_names", "Soa"},
                   {"sex", "Féminin"}, {"status", "ACTIF"}});
  screen().reload();
  // The new resident passes the "Féminin" filter still in force and, being the newest active one,
  // comes first.
  EXPECT_EQ(testing::find_row(screen().table(), "Habitant", "ZAFY Soa"), 0);
}

// Ctrl+N opens the form on the household choice; the profile of a deceased resident shows
// its status in the list's neutral tone.
TEST_F(ResidentsScreenTest, KeyboardAndDeceasedTone) {
  const testing::SmallCensus s = small();
  open("AGENT");
  window_->window.activateWindow();
  // Keyboard focus is given only in an active window, so the focus checks below depend on this
  // wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_->window));
  QTest::keyClick(screen().table()->view(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(screen().search_box()->hasFocus());
  // The shortcut has to work even while the search box has the focus.
  QTest::keyClick(screen().search_box(), Qt::Key_N, Qt::ControlModifier);
  auto* form = qobject_cast<ResidentFormDialog*>(screen().dialog());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), form->form()->input("household_id"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // nothing typed: closes at once
  EXPECT_FALSE(form->is_open());

  // The default list hides the deceased, and the table check at the end needs the row to be
  // visible.
  screen().status_filter()->set_value("");
  screen().open_profile(screen().store().index_of(s.deceased));
  auto* profile = qobject_cast<ResidentProfileDialog*>(screen().dialog());
  EXPECT_EQ(profile->status_badge()->tone(), "neutral");
  EXPECT_EQ(testing::cell(screen().table(), view_row(s.deceased), "Statut").badge_tone, "neutral");
}

TEST_F(ResidentsScreenTest, DepartureAsksThenLeavesTheDefaultList) {
  const testing::SmallCensus s = small();
  // Takes the place of the confirmation box: it gives the prepared answer and records the question
  // asked.
  testing::ScriptedConfirmations answers;
  open("ADMIN");
  // The refusal is tried first, while the resident is still active, to show that asking alone
  // changes nothing.
  answers.set_next_answer(false);
  ASSERT_TRUE(testing::click_action(screen().table(), view_row(s.adult), "Enregistrer le départ"));
  EXPECT_EQ(answers.questions().back(), "Marquer RAKOTOMALALA Fidy comme ayant quitté le Fokontany ?");
  EXPECT_EQ(one("SELECT status FROM residents WHERE id=?", {s.adult}).text("status"), "ACTIF");

  answers.set_next_answer(true);
  ASSERT_TRUE(testing::click_action(screen().table(), view_row(s.adult), "Enregistrer le départ"));
  EXPECT_EQ(one("SELECT status FROM residents WHERE id=?", {s.adult}).text("status"), "PARTI");
  // Once marked PARTI the resident no longer passes the "Actifs" filter, so the list drops from 10
  // rows to 9.
  EXPECT_EQ(view_row(s.adult), -1);
  EXPECT_EQ(screen().table()->visible_row_count(), 9);
}

// Thumbnails are read only for the rows being drawn, and the cache stays bounded.
TEST_F(ResidentsScreenTest, ThumbnailsReadLazilyForVisibleRows) {
  const qint64 h = data_->household({{"address", "Lot 1"}});
  const QString photo = testing::sample_photo_data_url(5, 3'000);
  for (int i = 0; i < 400; ++i)
    data_->resident({{"household_id", h}, {"last_name", "RABE"}, {"status", "ACTIF"}, {"photo", photo}});
  open("ADMIN");
  // Thumbnails are read when cells are painted, so the window has to be drawn before the loads are
  // counted.
  window_->window.repaint();
  QCoreApplication::processEvents();
  PhotoThumbnails& thumbs = screen().thumbnails();
  EXPECT_GT(thumbs.loads(), 0);
  EXPECT_LT(thumbs.loads(), 60);  // the first screenful, not 400
  QTableView* view = screen().table()->view();
  // The jump goes straight to the end: the rows skipped on the way must not be read, or the count
  // would climb towards 400.
  view->scrollToBottom();
  view->viewport()->repaint();
  // Allows two screenfuls of fewer than 60 loads, the first and the last.
  EXPECT_LT(thumbs.loads(), 120);
  EXPECT_LE(thumbs.cached(), thumbs.capacity());
  // Row 399 is the last of the 400, and it still gets its picture although the cache is bounded.
  EXPECT_FALSE(screen().table()->cell(399, ResidentsScreen::Resident).avatar_image.isNull());
}

}  // namespace
}  // namespace korindala::census
