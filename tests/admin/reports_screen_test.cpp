/*
 * Drives the reports screen through its buttons and compares what it shows with the store, the
 * written files and the dialogs asked for. Register rows are added before the window is built,
 * because the figures are read from it straight away. The official report is saved or printed
 * within the click itself, while CSV exports and list PDFs run on a worker task, so those tests
 * wait for the task before checking. Scripted dialogs and a scripted printer give the answers and
 * record each request.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "admin/age_pyramid.h"
#include "admin/report_cards.h"
#include "foundation/task.h"
#include "admin/reports_screen.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/feedback.h"
#include "reports_fixture.h"
#include "support/scripted_dialogs.h"

namespace korindala::admin {
namespace {

using testing::ReportsTest;
using ReportsWindow = testing::ScreenWindow<ReportsScreen>;

// The year shows up again in the official report's description and in its proposed file name.
const foundation::SettingsMap kSettings = {{"fokontany", "Ambohitsoa"}, {"fiscal_year", "2026"}};

class ReportsScreenTest : public ReportsTest {
 protected:
  // Looks the button up by object name, so a changed label does not matter; a missing one is
  // reported with its name.
  static QPushButton* button(const ReportsWindow& w, const char* name) {
    auto* b = w.screen->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_TRUE(b) << name;
    return b;
  }
  // Clicks and lets the worker finish.
  static void click_and_wait(const ReportsWindow& w, const char* name) {
    QTest::mouseClick(button(w, name), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!w.screen->task()->running(), 20000);
    // The task having stopped is not enough: one more round of events lets anything still queued,
    // such as the save and its message, happen before the caller checks.
    QCoreApplication::processEvents();
  }
  static QByteArray read(const QString& path) {
    // A file that cannot be opened reads as empty, so a check on its first bytes fails instead of
    // passing.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// What the screen shows follows the store: counts, the five boxes, the age table and the
// pyramid from the same rows, six cards.
TEST_F(ReportsScreenTest, ShowsEveryFigure) {
  const testing::SmallCensus s = testing::add_small_census(*data_);
  testing::add_report_extras(*data_, s);
  ReportsWindow w(kSettings);
  const ReportFigures& f = w.screen->store().figures();
  // Ten active residents from the small census and one from the extras.
  ASSERT_EQ(f.population, 11);
  // Cards are read by position, so adding or moving one shifts these indexes.
  EXPECT_EQ(w.screen->stat_cards()[0]->value(), "11");
  EXPECT_EQ(w.screen->stat_cards()[2]->value(), "5");
  EXPECT_EQ(w.screen->stat_cards()[3]->value(), "2");
  QStringList boxes;
  for (FigureBox* b : w.screen->figure_boxes()) boxes << b->label() + "=" + b->value();
  EXPECT_EQ(boxes, (QStringList{"POPULATION TOTALE=11", "LAHY=4", "VAVY=7", "FOYERS=5", "TOITS=5"}));
  EXPECT_EQ(w.screen->age_table()->row_texts(0), (QStringList{"TRANCHE D’ÂGE", "LAHY", "VAVY", "TOTAL"}));
  // Row 0 is the header, so each age group sits one row below its index in the store: "18 - 60
  // ans" is group 3 and row 4. Its total is 3 + 4 = 7.
  EXPECT_EQ(w.screen->age_table()->row_texts(4), (QStringList{"18 - 60 ans", "3", "4", "7"}));
  EXPECT_EQ(w.screen->pyramid()->rows(), f.age_rows);
  const auto description = w.screen->findChild<QWidget*>("official-report-card")->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(description.begin(), description.end(), [](QLabel* l) {
    return l->text() == "Année d’exercice 2026 — le logo central et l’adresse administrative sont repris "
                        "automatiquement.";
  }));
  ASSERT_EQ(w.screen->distribution_cards().size(), 6u);
  const DistributionCard* sexes = w.screen->distribution_cards()[0];
  EXPECT_EQ(sexes->title(), "Répartition par sexe");
  ASSERT_EQ(sexes->bars().size(), 2u);
  EXPECT_EQ(sexes->bars()[0]->label(), "Féminin");
  // The percentage is of the whole population: 7 of 11 is 63.63…, shown as 63.6.
  EXPECT_EQ(sexes->bars()[0]->value_text(), "7 (63.6 %)");
  // The bar's length is relative to the largest row, not to the population: 4 men against 7 women
  // fill 4/7, where the share of the population would be 4/11.
  EXPECT_DOUBLE_EQ(sexes->bars()[1]->fill(), 4.0 / 7.0);
}

// With neither settings nor residents the screen still builds in full, showing zeros and empty
// cards, and does not treat this as something to report.
TEST_F(ReportsScreenTest, EmptyRegister) {
  ReportsWindow w(foundation::SettingsMap{});
  for (const DistributionCard* card : w.screen->distribution_cards()) EXPECT_TRUE(card->shows_empty());
  EXPECT_EQ(w.screen->age_table()->row_texts(1), (QStringList{"0 - 5 ans", "0", "0", "0"}));
  EXPECT_EQ(w.screen->stat_cards()[2]->value(), "0");
  EXPECT_TRUE(w.screen->message()->isHidden());
}

// A save says where the file went; a cancelled dialog says nothing; a failed write says why.
TEST_F(ReportsScreenTest, OfficialReportSavedCancelledOrRefused) {
  testing::add_small_census(*data_);
  testing::ScriptedFileDialogs dialogs;
  // The folder is made first so that the save has somewhere to write.
  std::filesystem::create_directories(scratch());
  ReportsWindow w(kSettings);

  const QString path = scratch_path("rapport.pdf");
  dialogs.set_next_file_name(path);
  QTest::mouseClick(button(w, "age-report"), Qt::LeftButton);
  ASSERT_EQ(dialogs.saved().size(), 1u);
  EXPECT_EQ(dialogs.saved()[0].title, "Enregistrer le PDF");
  EXPECT_EQ(dialogs.saved()[0].default_name, "POPULATION_TRANCHE_AGE_2026.pdf");
  EXPECT_TRUE(read(path).startsWith("%PDF"));
  EXPECT_EQ(w.screen->message()->tone(), "success");
  EXPECT_EQ(w.screen->message()->text(), "PDF enregistré : " + QDir::toNativeSeparators(path));

  dialogs.cancel();
  QTest::mouseClick(button(w, "official-pdf"), Qt::LeftButton);
  // The dialog did open a second time; it was cancelled there. The success message of the first
  // save must then be gone, or it would seem to belong to this attempt.
  EXPECT_EQ(dialogs.saved().size(), 2u);
  EXPECT_TRUE(w.screen->message()->isHidden());

  dialogs.set_next_file_name(QString::fromStdString(scratch().string()));  // a folder: the write fails
  QTest::mouseClick(button(w, "official-pdf"), Qt::LeftButton);
  EXPECT_FALSE(w.screen->message()->isHidden());
  EXPECT_EQ(w.screen->message()->tone(), "warning");
  // Only the start is compared; the reason that follows is left open.
  EXPECT_TRUE(w.screen->message()->text().startsWith("Enregistrement du fichier impossible : "))
      << w.screen->message()->text().toStdString();
}

// The print job gets the same name as the saved file but without ".pdf". After the cancelled
// second print the success message of the first must be hidden again.
TEST_F(ReportsScreenTest, PrintsTheOfficialReport) {
  testing::add_small_census(*data_);
  testing::ScriptedPrinter printer(scratch_path("imprime.pdf"));
  ReportsWindow w(kSettings);
  QTest::mouseClick(button(w, "official-print"), Qt::LeftButton);
  EXPECT_EQ(printer.asked(), QStringList{"POPULATION_TRANCHE_AGE_2026"});
  EXPECT_EQ(printer.printed(), 1);
  EXPECT_EQ(w.screen->message()->tone(), "success");
  printer.cancel();
  QTest::mouseClick(button(w, "official-print"), Qt::LeftButton);
  EXPECT_TRUE(w.screen->message()->isHidden());
}

// Exports and table reports are built on the worker, then saved through the dialog.
TEST_F(ReportsScreenTest, ExportsThroughTheWorker) {
  const testing::SmallCensus s = testing::add_small_census(*data_);
  testing::add_report_extras(*data_, s);
  testing::ScriptedFileDialogs dialogs;
  std::filesystem::create_directories(scratch());
  // One window serves all the cases, so each export also has to leave the screen ready for the
  // next.
  ReportsWindow w(kSettings);

  struct Case {
    const char* button;
    const char* proposed;
    const char* message;
  };
  const Case cases[] = {
      {"population-csv", "population_fokontany.csv", "Fichier CSV enregistré : "},
      {"households-csv", "menages_fokontany.csv", "Fichier CSV enregistré : "},
      {"aid-csv", "aides_sociales.csv", "Fichier CSV enregistré : "},
      {"population-pdf", "LISTE_DE_LA_POPULATION.pdf", "PDF enregistré : "},
      {"households-pdf", "LISTE_DES_MÉNAGES.pdf", "PDF enregistré : "},
  };
  // Listens across all the cases and is emptied before each click, so the last entry belongs to
  // the current run.
  QSignalSpy progress(w.screen->task(), &foundation::Task::progress);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The chosen path differs from the proposed name, so the message can only match if it gives
    // the path really picked.
    const QString path = scratch_path(QString("sortie-%1").arg(c.proposed));
    dialogs.set_next_file_name(path);
    progress.clear();
    click_and_wait(w, c.button);
    if (QString(c.button).endsWith("pdf")) {
      ASSERT_FALSE(progress.isEmpty());
      EXPECT_EQ(progress.last().at(0), progress.last().at(1));  // every row counted
    }
    EXPECT_EQ(dialogs.saved().back().default_name, c.proposed);
    EXPECT_EQ(w.screen->message()->text(), QString::fromUtf8(c.message) + QDir::toNativeSeparators(path));
    EXPECT_TRUE(w.screen->busy_panel()->isHidden());
  }
  // A field beginning with "=" is written with an apostrophe in front, inside the quotes, so that
  // a spreadsheet takes it as text and not as a formula.
  EXPECT_TRUE(read(scratch_path("sortie-aides_sociales.csv")).contains("\"'=HYPERLINK("));
  EXPECT_TRUE(read(scratch_path("sortie-LISTE_DE_LA_POPULATION.pdf")).startsWith("%PDF"));
}

// A whole-register list: progress while it runs, every action waits, "Annuler" stops it and
// nothing is asked nor written.
TEST_F(ReportsScreenTest, CancellingALongReportWritesNothing) {
  // Large enough for the report to be still running when the cancel button is clicked.
  testing::add_large_census({.households = 600, .residents = 6000, .photos = 0});
  testing::ScriptedFileDialogs dialogs;
  // An answer is ready although no dialog is expected: if one opened after all, the file would be
  // written and the checks below would notice.
  dialogs.set_next_file_name(scratch_path("jamais.pdf"));
  ReportsWindow w(kSettings);

  // Clicked without the waiting helper. The next checks run before any further events are
  // processed, so the screen must show its panel and lock its buttons within the click.
  button(w, "population-pdf")->click();
  EXPECT_TRUE(w.screen->task()->running());
  EXPECT_FALSE(w.screen->busy_panel()->isHidden());
  EXPECT_FALSE(button(w, "population-csv")->isEnabled());
  EXPECT_FALSE(button(w, "households-pdf")->isEnabled());
  w.screen->cancel_button()->click();
  // The worker may run on for a moment after the cancel, so its end is awaited rather than
  // assumed.
  QTRY_VERIFY_WITH_TIMEOUT(!w.screen->task()->running(), 10000);
  QCoreApplication::processEvents();

  // Also shows the order of work: the file name is asked for only once the document is built, so a
  // cancelled build never gets that far.
  EXPECT_TRUE(dialogs.saved().empty());
  EXPECT_FALSE(QFile::exists(scratch_path("jamais.pdf")));
  EXPECT_TRUE(w.screen->busy_panel()->isHidden());
  EXPECT_TRUE(button(w, "population-csv")->isEnabled());
  // Cancelling was the user's own choice and is met with silence, as with a cancelled save dialog.
  EXPECT_TRUE(w.screen->message()->isHidden());
}

}  // namespace
}  // namespace korindala::admin
