// The closing paper and the monthly cash report, written as PDF and read back with pdftotext.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "documents/pdf/till_papers.h"
#include "foundation/paper/laid_out_paper.h"
#include "pdf_fixtures.h"
#include "support/pdf_tools.h"
#include "support/temp_data_dir.h"
#include "support/time_zone.h"

namespace korindala::pdf {
namespace {

using documents::TillClosing;

// Fixture that writes a laid-out paper to a real PDF in the scratch folder, then reads it back
// with the outside programs pdfinfo and pdftotext. The tests therefore judge the text found in the
// finished file, not the layout objects alone.
class TillClosingPaperTest : public korindala::testing::TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    settings_ = testing::sample_settings(false);
    // The closing test looks for this name among the signatures, so the two must change together.
    settings_["chief_name"] = "RAKOTO Jean";
  }

  // The paper's text as pdftotext lays it out, and its page count.
  QString text_of(const LaidOutPaper& paper, int* pages = nullptr) {
    // QFile creates the file but not its parent folder, so the scratch folder has to exist before
    // the open.
    std::filesystem::create_directories(scratch());
    const QString path = QString::fromStdString((scratch() / "paper.pdf").string());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(paper_pdf(paper));
    // Closing flushes the buffered bytes to disk; the programs started below open the same path
    // and could otherwise read a truncated PDF.
    file.close();
    // Takes what follows "Pages:" up to the end of that line. If pdfinfo prints nothing, the empty
    // string converts to 0 and the callers' page checks fail.
    if (pages) *pages = run("pdfinfo", {path}).section(QRegularExpression(R"(Pages:\s+)"), 1).section('\n', 0, 0).toInt();
    // One space for every run of spaces: amounts keep their group separators.
    return run("pdftotext", {"-layout", path, "-"}).replace(QRegularExpression(" {2,}"), " ");
  }
  static QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    // False when the program could not be started or ran longer than 20 seconds. The expectation
    // marks the test failed but lets it go on with whatever output there is.
    EXPECT_TRUE(process.waitForFinished(20000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  // A day whose breakdowns agree with its totals: the services give 1000 + 5000 + 800 = 6800 and
  // the methods 6600 + 200 = 6800. With 15000 of expenses the balance is -8200. Changing one
  // amount means changing the others and the texts expected by the tests.
  static TillClosing tenth() {
    TillClosing c;
    c.day = "2026-03-10";
    c.entry_count = 5;
    c.receipts = 6800;
    c.expenses = 15000;
    c.by_service = {{"Certificat de résidence", 2, 1000},
                    {"Contribution communautaire (recette particulière)", 1, 5000},
                    {"Photocopie ou impression", 4, 800}};
    c.by_method = {{"Espèces", 6600, 15000}, {"Mobile Money", 200, 0}};
    c.first_receipt = "REC/2026/00001";
    c.last_receipt = "REC/2026/00007";
    c.gaps = {{"REC/2026/00003", "dépense n° 3 du 10/03/2026 (une dépense n’a pas de reçu)"},
              {"REC/2026/00004", "reçu daté du 11/03/2026 (écriture n° 4)"}};
    c.deleted = {{6, "REC/2026/00006", "RECETTE", "Photocopie ou impression", 200, "2026-03-10 15:02:41", "RAZAFY Vola"}};
    c.cashier_name = "RAZAFY Vola";
    // Three hours behind the Madagascar clock, so the paper must read 20:45 for this stamp and
    // 18:02 for the deletion at 15:02:41.
    c.closed_at = "2026-03-10 17:45:12";
    // The paper shows the first sixteen digits only as expected text, in capitals and groups of
    // four: e77890dc85b186ee becomes E778 90DC 85B1 86EE.
    c.seal = "e77890dc85b186ee0123456789abcdef";
    return c;
  }

  foundation::SettingsMap settings_;
};

TEST_F(TillClosingPaperTest, TheClosingPaperReadsBackWithItsTotalsGapsDeletionsSealAndSignatures) {
  KORINDALA_NEEDS_PDF_TOOLS();
  // In a POSIX zone string the sign is reversed: EAT-3 is three hours ahead of UTC. The zone must
  // be set before the layout, where the stamps become text.
  const korindala::testing::ScopedTimeZone madagascar("EAT-3");  // stamps are stored in UTC, printed by the office's clock
  const LaidOutPaper paper = laid_out_closings({tenth()}, settings_);
  ASSERT_EQ(paper.page_count(), 1);
  EXPECT_EQ(paper.page(0).size, PageSize::A4);
  int pages = 0;
  const QString text = text_of(paper, &pages);
  EXPECT_EQ(pages, 1);
  // The table lines join label, quantity and amount with single spaces because text_of squeezes
  // the column gaps. The 7 in the receipts total is the sum of the service quantities, 2 + 1 + 4,
  // not the entry count of 5.
  for (const QString& part : {
           QStringLiteral("PROCÈS-VERBAL DE CLÔTURE DE CAISSE"), QStringLiteral("Journée du 10 mars 2026"),
           QStringLiteral("Caissier : RAZAFY Vola"),
           QStringLiteral("Clôture le : 10/03/2026 à 20:45"),
           QStringLiteral("Solde du jour : -8 200 Ar"), QStringLiteral("Certificat de résidence 2 1 000 Ar"),
           QStringLiteral("Total des recettes 7 6 800 Ar"), QStringLiteral("Espèces 6 600 Ar 15 000 Ar -8 400 Ar"),
           QStringLiteral("Mobile Money 200 Ar 0 Ar 200 Ar"),
           QStringLiteral("Premier reçu : REC/2026/00001 — dernier reçu : REC/2026/00007."),
           QStringLiteral("REC/2026/00003 : dépense n° 3 du 10/03/2026 (une dépense n’a pas de reçu)."),
           QStringLiteral("REC/2026/00004 : reçu daté du 11/03/2026 (écriture n° 4)."),
           QStringLiteral("n° 6 — REC/2026/00006 — « Photocopie ou impression » — 200 Ar — supprimée le 10/03/2026 à "
                          "18:02 par"),
           QStringLiteral("SCEAU DE LA CLÔTURE"), QStringLiteral("E778 90DC 85B1 86EE"), QStringLiteral("Le caissier"),
           QStringLiteral("Le Chef Fokontany"), QStringLiteral("RAKOTO Jean"),
           QStringLiteral("Clôture de caisse du 10/03/2026 — page 1/1")})
    EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n---\n" << text.toStdString();
}

TEST_F(TillClosingPaperTest, ALongClosingRunsOverPagesAndSeveralDaysEachStartTheirOwn) {
  KORINDALA_NEEDS_PDF_TOOLS();
  TillClosing busy = tenth();
  // Sixty more gaps, numbered 100 to 218 in steps of two, push the closing past one page. The
  // number is padded to five digits, so the last one reads REC/2026/00218.
  for (int i = 0; i < 60; ++i)
    busy.gaps.push_back({QStringLiteral("REC/2026/%1").arg(100 + 2 * i, 5, 10, QChar('0')),
                         QStringLiteral("dépense n° %1 du 10/03/2026 (une dépense n’a pas de reçu)").arg(100 + 2 * i)});
  TillClosing quiet = tenth();
  quiet.day = "2026-03-11";
  quiet.gaps.clear();
  quiet.deleted.clear();
  const LaidOutPaper paper = laid_out_closings({busy, quiet}, settings_);
  int pages = 0;
  const QString text = text_of(paper, &pages);
  EXPECT_EQ(pages, paper.page_count());
  // Page numbers restart with each closing, so the busy day's footers count to this figure and not
  // to the page count of the whole file.
  const int busy_pages = pages - 1;  // the quiet day takes one
  ASSERT_GE(busy_pages, 2);
  for (int page = 1; page <= busy_pages; ++page)
    EXPECT_TRUE(text.contains(QStringLiteral("Clôture de caisse du 10/03/2026 — page %1/%2").arg(page).arg(busy_pages)))
        << page;
  // The quiet day has its own 1/1 footer and, having no gaps, the sentence saying that no number
  // is missing. Number 218 proves that the busy day's list was printed to its end.
  for (const char* part : {"Clôture de caisse du 11/03/2026 — page 1/1", "Journée du 11 mars 2026",
                           "REC/2026/00218 : dépense n° 218", "Aucun numéro ne manque entre eux."})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  EXPECT_EQ(text.count("SCEAU DE LA CLÔTURE"), 2);
  // Several closings are named by their first and last day, a single one by its day alone.
  EXPECT_EQ(closings_file_name({busy, quiet}), "CLOTURE_CAISSE_2026-03-10_AU_2026-03-11.pdf");
  EXPECT_EQ(closings_file_name({quiet}), "CLOTURE_CAISSE_2026-03-11.pdf");
}

TEST_F(TillClosingPaperTest, TheMonthlyReportReadsBackWithItsDaysClosingsAndTotals) {
  KORINDALA_NEEDS_PDF_TOOLS();
  documents::MonthlyCashReport r;
  r.year = 2026;
  r.month = 3;
  // The days add up to the month's totals set below: 5 + 1 + 2 = 8 entries, 6800 + 200 + 500 =
  // 7500 received and 15000 + 0 + 700 = 15700 spent. The middle day is not closed and has neither
  // seal nor cashier.
  r.days = {{"2026-03-10", 5, 6800, 15000, true, "E778 90DC 85B1 86EE", "RAZAFY Vola"},
            {"2026-03-11", 1, 200, 0, false, {}, {}},
            {"2026-03-12", 2, 500, 700, true, "0A1B 2C3D 4E5F 6071", "RAZAFY Vola"}};
  r.by_service = {{"Certificat de résidence", 3, 1500}, {"Don (recette particulière)", 1, 5000},
                  {"Photocopie ou impression", 5, 1000}};
  r.by_method = {{"Espèces", 7000, 15700}, {"Mobile Money", 500, 0}};
  r.entry_count = 8;
  r.receipts = 7500;
  r.expenses = 15700;
  int pages = 0;
  const QString text = text_of(laid_out_monthly_cash_report(r, settings_), &pages);
  EXPECT_EQ(pages, 1);
  // Two totals count different things: "Total 8" adds the entries of the days, "Total des recettes
  // 9" the service quantities 3 + 1 + 5. The open day shows "non clôturée" where the others show
  // seal and cashier, which gives 2 closed days out of 3.
  for (const char* part :
       {"RAPPORT MENSUEL DE CAISSE", "Mars 2026", "Recettes : 7 500 Ar", "Dépenses : 15 700 Ar",
        "Solde du mois : -8 200 Ar", "Journées clôturées : 2 sur 3",
        "10/03/2026 5 6 800 Ar 15 000 Ar -8 200 Ar E778 90DC 85B1 86EE — RAZAFY Vola",
        "11/03/2026 1 200 Ar 0 Ar 200 Ar non clôturée", "Total 8 7 500 Ar 15 700 Ar -8 200 Ar",
        "Don (recette particulière) 1 5 000 Ar", "Total des recettes 9 7 500 Ar",
        "Espèces 7 000 Ar 15 700 Ar -8 700 Ar", "Le Chef Fokontany", "Rapport de caisse de mars 2026 — page 1/1"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n---\n" << text.toStdString();
  EXPECT_EQ(monthly_cash_report_file_name(r), "RAPPORT_CAISSE_2026-03.pdf");
}

}  // namespace
}  // namespace korindala::pdf
