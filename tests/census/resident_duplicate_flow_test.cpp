/*
 * Drives the residents screen with simulated clicks to check what happens when a new resident
 * matches one already stored. Each test fills and saves the form through register_new, then asks
 * the returned dialog for its duplicate_warning(), which is null when nothing matched. Residents
 * are counted before the form is filled and again afterwards, which tells a choice that adds a row
 * from one that writes nothing.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "census/duplicate_warning.h"
#include "census/resident_form.h"
#include "census/resident_profile.h"
#include "census/residents_screen.h"
#include "census_fixture.h"
#include "foundation/components/button.h"
#include "foundation/components/data_table.h"
#include "foundation/components/form.h"

namespace korindala::census {
namespace {

using testing::CensusTest;
using ResidentsWindow = testing::ScreenWindow<ResidentsScreen>;

// Registering someone the register already holds: the warning names who matches, then the
// clerk registers anyway, opens the existing record, or goes back to the form.
class ResidentDuplicateFlowTest : public CensusTest {
 protected:
  void SetUp() override {
    CensusTest::SetUp();
    s_ = small();
    // The window comes after small() because the screen loads its list when it is built; residents
    // inserted later need a reload().
    window_ = std::make_unique<ResidentsWindow>(testing::user_with_role("AGENT"), nullptr);
  }
  ResidentsScreen& screen() { return *window_->screen; }
  // A new resident's form filled as a clerk would, then "Ajouter l’habitant".
  ResidentFormDialog* register_new(const QString& last, const QString& first, const QString& birth,
                                   const QString& cin = QString()) {
    // The household is left at the form's default, without which the save would be refused.
    screen().open_new();
    auto* dialog = qobject_cast<ResidentFormDialog*>(screen().dialog());
    ui::Form* form = dialog->form();
    form->set_value("last_name", last);  // accents cannot be typed by the test's keyboard
    QTest::keyClicks(form->input("first_names"), first);
    form->set_value("birth_date", birth);
    form->set_value("cin_number", cin);
    QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
    return dialog;
  }
  qint64 residents() const { return db_.query_total("SELECT COUNT(*) AS total FROM residents"); }

  testing::SmallCensus s_;
  std::unique_ptr<ResidentsWindow> window_;
};

TEST_F(ResidentDuplicateFlowTest, WarnsThenRegistersAnyway) {
  const qint64 before = residents();
  // Case, accent, trailing space and doubled space all differ from the stored name, yet both sides
  // fold to "rakotomalala" and "jean claude". With the same birth date that is an identity match;
  // no CIN takes part.
  ResidentFormDialog* dialog = register_new("rakotomalàla ", "jean  claude", "1978-03-14");
  DuplicateWarningDialog* warning = dialog->duplicate_warning();
  ASSERT_NE(warning, nullptr);
  EXPECT_TRUE(warning->is_open());
  EXPECT_TRUE(dialog->is_open());
  // The warning opens over the form, and nothing is written until the clerk has chosen.
  EXPECT_EQ(residents(), before);
  ui::DataTable* matches = warning->table();
  ASSERT_EQ(matches->visible_row_count(), 1);
  EXPECT_EQ(testing::cell(matches, 0, "Habitant").text, "RAKOTOMALALA Jean Claude");
  EXPECT_EQ(testing::cell(matches, 0, "Code").text, "POP-000001");
  EXPECT_EQ(testing::cell(matches, 0, "Ménage").text, "MEN-2026-0001");
  EXPECT_EQ(testing::cell(matches, 0, "Statut").badge_tone, "success");
  EXPECT_EQ(testing::cell(matches, 0, "Correspondance").text, "Nom et naissance");

  QTest::mouseClick(warning->register_button(), Qt::LeftButton);
  EXPECT_FALSE(dialog->is_open());
  EXPECT_EQ(residents(), before + 1);
}

TEST_F(ResidentDuplicateFlowTest, OpensTheExistingRecordInstead) {
  // No birth date is given, so this resident can match by CIN alone, and with no household the
  // warning has to show "sans ménage".
  data_->resident({{"last_name", "RABE"}, {"first_names", "Soa"}, {"cin_number", "101 555 000 111"}, {"status", "DECEDE"}});
  screen().reload();
  const qint64 before = residents();
  // Name and birth date are unlike the stored ones; the CIN matches once the spaces of "101 555
  // 000 111" are dropped.
  ResidentFormDialog* dialog = register_new("RAHARIMANANA", "Lalao", "1999-09-09", "101555000111");
  DuplicateWarningDialog* warning = dialog->duplicate_warning();
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(testing::cell(warning->table(), 0, "Ménage").text, "sans ménage");
  EXPECT_EQ(testing::cell(warning->table(), 0, "Correspondance").text, "CIN");
  EXPECT_EQ(testing::cell(warning->table(), 0, "Statut").badge_tone, "neutral");
  QTest::mouseClick(warning->open_button(), Qt::LeftButton);
  EXPECT_FALSE(dialog->is_open());
  // The screen holds one current dialog, and the profile has now taken the form's place there.
  auto* profile = qobject_cast<ResidentProfileDialog*>(screen().dialog());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->title(), "RABE Soa");
  EXPECT_EQ(residents(), before);
}

TEST_F(ResidentDuplicateFlowTest, CancelGoesBackToTheFormAndEditsAreNeverChecked) {
  const qint64 before = residents();
  ResidentFormDialog* dialog = register_new("RABE", "Naina", "1992-09-17");
  ASSERT_NE(dialog->duplicate_warning(), nullptr);
  // Closing the warning is the "go back" choice: what was typed must survive it.
  dialog->duplicate_warning()->request_close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->is_open());
  EXPECT_EQ(dialog->form()->value("first_names"), "Naina");
  EXPECT_EQ(residents(), before);
  // Another birth date: no one matches, the resident is registered at once.
  dialog->form()->set_value("birth_date", "1992-09-18");
  // One day's difference breaks the identity match, so this second save goes through and the
  // earlier warning is no longer reported.
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  EXPECT_EQ(dialog->duplicate_warning(), nullptr);
  EXPECT_EQ(residents(), before + 1);

  // An existing resident's own record is never taken for a duplicate.
  screen().open_edit(screen().store().index_of(s_.second_head));
  auto* edit = qobject_cast<ResidentFormDialog*>(screen().dialog());
  QTest::mouseClick(edit->save_button(), Qt::LeftButton);
  EXPECT_EQ(edit->duplicate_warning(), nullptr);
  EXPECT_FALSE(edit->is_open());
}

}  // namespace
}  // namespace korindala::census
