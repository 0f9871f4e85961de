/*
 * Exercises the points where foundation code asks for a file, a printout or a yes/no answer, and
 * checks that an installed object supplies the reply. Each scripted double is a local variable: it
 * takes effect while it lives, and the test then reads back what it recorded. With no double
 * present, the calls must still return, giving an empty file name or false.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "foundation/confirmations.h"
#include "foundation/file_dialogs.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/printing.h"
#include "support/scripted_dialogs.h"
#include "support/temp_data_dir.h"

namespace korindala::foundation {
namespace {

class SeamsTest : public testing::TempDataDir {};

pdf::LaidOutPaper one_line_paper(const QString& text) {
  return pdf::LaidOutPaper::lay_out([&](pdf::PdfCanvas& canvas) { canvas.text(20, 20, text); });
}

// Foundation reaches the system only through what is installed: with nothing installed a
// dialog answers as a cancel and nothing prints.
TEST_F(SeamsTest, NothingInstalledMeansCancel) {
  EXPECT_EQ(installed_file_dialogs(), nullptr);
  EXPECT_FALSE(open_file_dialog({"Ouvrir", {"SQLite", {"sqlite"}}}).has_value());
  EXPECT_FALSE(save_file_dialog({"Enregistrer le PDF", "RECU.pdf", {"PDF", {"pdf"}}}).has_value());
  EXPECT_FALSE(print_paper(one_line_paper("Reçu"), "RECU/2026/00001"));
}

TEST_F(SeamsTest, ScriptedDialogsAnswerAndRestoreThemselves) {
  {
    testing::ScriptedFileDialogs files;
    files.set_next_file_name("/tmp/a.pdf");
    EXPECT_EQ(save_file_dialog({"Enregistrer le PDF", "RECU.pdf", {"PDF", {"pdf"}}}), "/tmp/a.pdf");
    EXPECT_EQ(files.saved().back().default_name, "RECU.pdf");
    // The name scripted above went to the save dialog, so this open dialog has none left and
    // answers as a cancel.
    EXPECT_FALSE(open_file_dialog({"Ouvrir", {"SQLite", {"sqlite", "db"}}}).has_value());
  }
  // Leaving the inner block destroyed the double, which must also have uninstalled itself, or
  // later calls would reach a dead object.
  EXPECT_EQ(installed_file_dialogs(), nullptr);
}

TEST_F(SeamsTest, ScriptedPrinterWritesWhatIsPrintedUnlessCancelled) {
  std::filesystem::create_directories(scratch());
  const QString out = QString::fromStdString((scratch() / "printed.pdf").string());
  testing::ScriptedPrinter printer(out);
  // The cancel covers one print request: the first paper is refused and the second goes through
  // with no further setup.
  printer.cancel();
  EXPECT_FALSE(print_paper(one_line_paper("premier"), "FKT/2026/00001"));
  EXPECT_FALSE(QFile::exists(out));
  const pdf::LaidOutPaper second = one_line_paper("second");
  EXPECT_TRUE(print_paper(second, "FKT/2026/00002"));
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), pdf::paper_pdf(second));
  // A cancelled request is still recorded as asked, so two titles stand against one printed paper.
  EXPECT_EQ(printer.asked(), (QStringList{"FKT/2026/00001", "FKT/2026/00002"}));
  EXPECT_EQ(printer.printed(), 1);
  ASSERT_EQ(printer.papers().size(), 1u);
  EXPECT_EQ(printer.papers()[0].ops().back().text, "second");
}

// A question with its own answers reaches the installed asker with its words.
TEST_F(SeamsTest, QuestionsCarryTheirAnswers) {
  testing::ScriptedConfirmations answers;
  answers.set_next_answer(true);
  EXPECT_TRUE(ask_confirmation(nullptr, discard_changes_question()));
  EXPECT_EQ(answers.last_question().confirm_label, "Abandonner");
  EXPECT_EQ(answers.last_question().cancel_label, "Continuer la saisie");
  EXPECT_FALSE(ask_confirmation(nullptr, QStringLiteral("Archiver ?")));  // unscripted: no
  EXPECT_EQ(answers.questions().back(), "Archiver ?");
}

}  // namespace
}  // namespace korindala::foundation
