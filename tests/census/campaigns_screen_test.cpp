/*
 * Takes a census campaign through its whole life on the screen: created in the form, listed,
 * closed after a confirmation, then reopened by an edit. A second test checks that a reader can do
 * none of this. Clicks and typed values go in through the widgets, and results are read from the
 * table's cells, with scripted answers in place of the confirmation box. The clock is fixed, so
 * the default and closing dates are known in advance.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "census/campaigns_screen.h"
#include "census_fixture.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/form.h"
#include "foundation/components/record_form.h"
#include "foundation/components/search_box.h"
#include "support/scripted_dialogs.h"

namespace korindala::census {
namespace {

using testing::CensusTest;
using CampaignsWindow = testing::ScreenWindow<CampaignsScreen>;

// Holds the window of the current test and fixes the clock at 20 March 2026, the day that both the
// form's start date and a closing date come from.
class CampaignsScreenTest : public CensusTest {
 protected:
  void SetUp() override {
    CensusTest::SetUp();
    fix_now("2026-03-20T09:00:00Z");
  }
  // The screen belongs to window_, so the reference holds only until the next call, which replaces
  // the window.
  CampaignsScreen& open(const QString& role) {
    window_ = std::make_unique<CampaignsWindow>(testing::user_with_role(role));
    return *window_->screen;
  }
  // Gives null when no dialog is open or when it is of another type, so a test asserts on it
  // before the first use.
  ui::FormDialog* form_dialog() { return qobject_cast<ui::FormDialog*>(window_->screen->dialog()); }
  std::unique_ptr<CampaignsWindow> window_;
};

TEST_F(CampaignsScreenTest, OpenAndCloseACampaign) {
  // Registered on 2 March: inside a campaign that starts on 1 March, but before the form's default
  // start of 20 March. It is the 1 in HouseholdsAdded further down.
  data_->household({{"registration_date", "2026-03-02"}});
  // Must exist before "Clôturer" is clicked, as it answers the question and keeps its text.
  testing::ScriptedConfirmations answers;
  CampaignsScreen& screen = open("AGENT");
  EXPECT_TRUE(screen.search_box()->isHidden());
  auto* information = screen.findChild<ui::Card*>("campaigns-information");
  ASSERT_NE(information, nullptr);
  QStringList texts;
  for (const QLabel* l : information->findChildren<QLabel*>()) texts << l->text();
  EXPECT_TRUE(texts.contains("Recensement permanent"));
  EXPECT_EQ(screen.table()->empty_text(), "Aucune campagne enregistrée.");

  QTest::mouseClick(screen.new_button(), Qt::LeftButton);
  ui::FormDialog* dialog = form_dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), "Nouvelle campagne");
  EXPECT_EQ(dialog->form()->value("name"), "Recensement local 2026");
  EXPECT_EQ(dialog->form()->value("start_date"), "2026-03-20");
  // Spaces alone count as no name. The refusal leaves the dialog open, and the same form is then
  // corrected and saved.
  dialog->form()->set_value("name", "  ");
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  EXPECT_EQ(dialog->form()->error(), "Le nom de la campagne est obligatoire.");
  dialog->form()->set_value("name", "Recensement de mars");
  dialog->form()->set_value("start_date", "2026-03-01");
  dialog->form()->set_value("enumerator", "RAVELO Soa");
  QTest::keyClick(dialog->form()->input("enumerator"), Qt::Key_Return);
  EXPECT_FALSE(dialog->is_open());

  ui::DataTable* table = screen.table();
  ASSERT_EQ(table->visible_row_count(), 1);
  EXPECT_EQ(table->cell(0, CampaignsScreen::Campaign).text, "Recensement de mars");
  EXPECT_EQ(table->cell(0, CampaignsScreen::Campaign).detail, "Mise à jour du registre des ménages et de la population");
  // "En cours" stands here for the missing end date, not for the status, which is still "En
  // préparation".
  EXPECT_EQ(table->cell(0, CampaignsScreen::Period).text, "01/03/2026 — En cours");
  EXPECT_EQ(table->cell(0, CampaignsScreen::Enumerator).text, "RAVELO Soa");
  EXPECT_EQ(table->cell(0, CampaignsScreen::HouseholdsAdded).text, "1");
  EXPECT_EQ(table->cell(0, CampaignsScreen::Status).badge_tone, "warning");
  EXPECT_EQ(testing::action_names(table, 0), (QStringList{"Modifier", "Clôturer"}));
  // Index 1 is "Clôturer", the second action after "Modifier".
  EXPECT_TRUE(table->actions()[1].success);

  // Answering no must still ask the question but leave the campaign as it was; the same click with
  // a yes then closes it.
  answers.set_next_answer(false);
  ASSERT_TRUE(testing::click_action(table, 0, "Clôturer"));
  EXPECT_EQ(answers.questions().back(), "Clôturer la campagne « Recensement de mars » ?");
  EXPECT_EQ(table->cell(0, CampaignsScreen::Status).text, "En préparation");
  answers.set_next_answer(true);
  ASSERT_TRUE(testing::click_action(table, 0, "Clôturer"));
  // Closing fills in the end date with the fixed day, and "Clôturer" then disappears from the
  // row's actions.
  EXPECT_EQ(table->cell(0, CampaignsScreen::Period).text, "01/03/2026 — 20/03/2026");
  EXPECT_EQ(table->cell(0, CampaignsScreen::Status).text, "Clôturée");
  EXPECT_EQ(table->cell(0, CampaignsScreen::Status).badge_tone, "neutral");
  EXPECT_EQ(testing::action_names(table, 0), QStringList{"Modifier"});

  // Still editable, and its status may go back.
  ASSERT_TRUE(testing::click_action(table, 0, "Modifier"));
  EXPECT_EQ(form_dialog()->title(), "Modifier la campagne");
  form_dialog()->form()->set_value("status", "EN_COURS");
  QTest::mouseClick(form_dialog()->save_button(), Qt::LeftButton);
  EXPECT_EQ(table->cell(0, CampaignsScreen::Status).badge_tone, "success");
}

TEST_F(CampaignsScreenTest, ReaderSeesTheListOnly) {
  // Inserted directly, since a reader has no button to create one. It is left open, so there is
  // something to close.
  data_->insert("census_campaigns", {{"name", "Ancienne"}, {"start_date", "2025-01-01"}, {"status", "EN_COURS"}});
  CampaignsScreen& screen = open("LECTURE");
  EXPECT_EQ(screen.new_button(), nullptr);
  ASSERT_EQ(screen.table()->visible_row_count(), 1);
  EXPECT_TRUE(testing::action_names(screen.table(), 0).isEmpty());
  // Called directly, because the row offers no action to click. Neither call may open a dialog or
  // change the stored status.
  screen.close_campaign(0);
  screen.open_edit(0);
  EXPECT_EQ(screen.dialog(), nullptr);
  EXPECT_EQ(one("SELECT status FROM census_campaigns").text("status"), "EN_COURS");
}

}  // namespace
}  // namespace korindala::census
