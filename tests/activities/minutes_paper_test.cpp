#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <set>
#include <vector>

#include "activities/minutes_paper.h"
#include "foundation/paper/recording_canvas.h"
#include "support/pdf_tools.h"
#include "support/sample_activities.h"
#include "support/temp_data_dir.h"

namespace korindala::activities {
namespace {

using pdf::RecordedOp;
using pdf::RecordingCanvas;

// These values return in the expected texts: the fokontany in the letterhead, the commune in the
// "Fait à" line and footer_text at the foot of the page. Change them together with those checks.
foundation::SettingsMap settings() {
  return {{"fokontany", "Ambohitsoa"}, {"commune", "Antananarivo Renivohitra"}, {"district", "Antananarivo I"},
          {"region", "Analamanga"}, {"footer_text", "Fokontany Ambohitsoa"}};
}

// The argument changes only the length of the minutes: 1 keeps the record on one page, 50 pushes
// it to three or more.
foundation::FormValues meeting(int paragraphs) {
  return {{"meeting_type", "Assemblée générale"},
          {"title", "Entretien des canaux"},
          {"meeting_date", "2026-05-12"},
          {"start_time", "09:00"},
          {"location", "EPP Ambohitsoa"},
          {"convocation_date", "2026-05-02"},
          {"agenda", "1. Canaux\n2. Sécurité"},
          {"attendees_count", "86"},
          {"eligible_count", "140"},
          {"quorum_status", "Atteint"},
          {"minutes", testing::sample_minutes(paragraphs)},
          {"decisions", "Travaux collectifs chaque samedi."},
          {"president", "RAKOTOARISOA Jean"},
          {"secretary", "RASOANIRINA Voahangy"}};
}

// Gives one entry per drawing operation. A later contains() compares whole entries, so an expected
// text matches only when it was drawn in one piece.
QStringList texts(const RecordingCanvas& canvas) {
  QStringList out;
  for (const RecordedOp& op : canvas.of_kind(RecordedOp::Kind::Text)) out << op.text;
  return out;
}

// A short meeting fits one page with every part of the record and both signature lines.
TEST(MinutesPaper, OnePageShowsEveryPartOfTheRecord) {
  RecordingCanvas canvas;
  layout_minutes(canvas, meeting(1), settings());
  ASSERT_EQ(canvas.page_count(), 1);
  const QStringList all = texts(canvas);
  for (const char* expected :
       {"PROCÈS-VERBAL DE RÉUNION", "Entretien des canaux", "Assemblée générale", "12 mai 2026", "09:00",
        "EPP Ambohitsoa", "2 mai 2026", "ORDRE DU JOUR", "1. Canaux", "PRÉSENCES ET QUORUM", "86", "140", "Atteint",
        "PROCÈS-VERBAL / RÉSUMÉ DES DÉBATS", "DÉCISIONS PRISES", "Travaux collectifs chaque samedi.",
        "Le Président de séance", "Le Secrétaire de séance", "RAKOTOARISOA Jean", "RASOANIRINA Voahangy",
        "Fait à Antananarivo Renivohitra, le 12 mai 2026", "Procès-verbal du 12/05/2026 — page 1/1"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
}

// Long minutes run over several pages: every page has the letterhead and a numbered footer,
// no line crosses into the footer, and the signatures stay together on the last page.
TEST(MinutesPaper, LongMinutesRunOverSeveralPages) {
  RecordingCanvas canvas;
  layout_minutes(canvas, meeting(50), settings());
  const int pages = canvas.page_count();
  ASSERT_GE(pages, 3);
  // Sets hold a page number once however often it is added, so a size equal to the page count
  // means no page was missed.
  std::set<int> footers;
  std::set<int> letterheads;
  for (const RecordedOp& op : canvas.of_kind(RecordedOp::Kind::Text)) {
    // Footer and letterhead lines are sorted out first, so the height limit below applies to the
    // remaining text only.
    if (op.text.startsWith("Procès-verbal du 12/05/2026 — page ")) {
      EXPECT_EQ(op.text, QStringLiteral("Procès-verbal du 12/05/2026 — page %1/%2").arg(op.page).arg(pages));
      footers.insert(op.page);
    } else if (op.text == "Fokontany : Ambohitsoa") {
      letterheads.insert(op.page);
    } else if (op.text != "Fokontany Ambohitsoa") {
      // The limit is 297 - 24 = 273; the tiny addition absorbs rounding in the computed positions.
      EXPECT_LE(op.y, 297 - 24 + 1e-6) << op.text.toStdString() << " page " << op.page;
    }
  }
  EXPECT_EQ(int(footers.size()), pages);
  EXPECT_EQ(int(letterheads.size()), pages);
  // The first signature label and the second signer's name stand at opposite ends of the block, so
  // finding both on the last page shows that it was not split.
  const RecordedOp* president = canvas.find_text("Le Président de séance");
  const RecordedOp* secretary_name = canvas.find_text("RASOANIRINA Voahangy");
  ASSERT_NE(president, nullptr);
  ASSERT_NE(secretary_name, nullptr);
  EXPECT_EQ(president->page, pages);
  EXPECT_EQ(secretary_name->page, pages);
}

// The texts of the flow under the heading (titles, lines, rows), in drawing order.
std::vector<RecordedOp> flow_texts(const RecordingCanvas& canvas) {
  std::vector<RecordedOp> out;
  for (const RecordedOp& op : canvas.of_kind(RecordedOp::Kind::Text))
    if (op.font.size == 10.5 && op.x == 17) out.push_back(op);
  return out;
}

// Over minutes of every length: the signatures never open a page alone (the text's last two
// lines go over with them), a paragraph's last line never opens a page alone, a section title
// never ends a page, and nothing runs into the footer.
TEST(MinutesPaper, NoSignaturesOrLastLineAloneOnAPage) {
  const QString decisions[] = {
      "",
      "Travaux collectifs chaque samedi.",
      "Travaux collectifs chaque samedi de novembre, ronde de nuit renforcée le week-end, recensement des "
      "ménages avant la fin du mois et réunion du comité le premier lundi de chaque mois, à la salle de l’EPP.",
  };
  int carried = 0;
  for (int paragraphs = 1; paragraphs <= 40; ++paragraphs) {
    for (const QString& decision : decisions) {
      SCOPED_TRACE(QStringLiteral("%1 paragraphs, decisions of %2 characters")
                       .arg(paragraphs)
                       .arg(decision.size())
                       .toStdString());
      foundation::FormValues m = meeting(paragraphs);
      m["decisions"] = decision;
      RecordingCanvas canvas;
      layout_minutes(canvas, m, settings());
      const std::vector<RecordedOp> flow = flow_texts(canvas);
      const RecordedOp* place = canvas.find_text_starting("Fait à ");
      ASSERT_TRUE(place && !flow.empty());
      EXPECT_EQ(flow.back().page, place->page);
      EXPECT_EQ(canvas.find_text("Le Secrétaire de séance")->page, place->page);
      int on_signature_page = 0;
      for (std::size_t i = 0; i < flow.size(); ++i) {
        const RecordedOp& op = flow[i];
        on_signature_page += op.page == place->page;
        EXPECT_LE(op.y, 297 - 24 + 1e-6);
        const bool title = op.color != pdf::kBlack && op.font.style == pdf::FontStyle::Bold;
        if (title) {
          ASSERT_LT(i + 1, flow.size());
          EXPECT_EQ(flow[i + 1].page, op.page) << op.text.toStdString();
        }
        // The last line of a paragraph of several lines: the one before it is justified.
        if (i > 0 && op.align == pdf::Align::Left && flow[i - 1].align == pdf::Align::Justify) {
          EXPECT_EQ(flow[i - 1].page, op.page) << op.text.toStdString();
        }
      }
      EXPECT_GE(on_signature_page, 2);  // at least the text's last two lines
      carried += place->page > 1 && on_signature_page <= 4;
    }
  }
  EXPECT_GT(carried, 0);  // some lengths did take lines over to the signatures' page
}

// Missing keys and an empty date must still give a full page: empty parts print "Néant.", a
// missing signer gets a placeholder, and the footer drops "du" with the date.
TEST(MinutesPaper, EmptyPartsAndFileName) {
  RecordingCanvas canvas;
  layout_minutes(canvas, {{"title", "Réunion"}, {"meeting_date", ""}}, settings());
  const QStringList all = texts(canvas);
  EXPECT_EQ(all.count("Néant."), 3);  // agenda, minutes, decisions
  EXPECT_TRUE(all.contains("Nom et signature"));
  EXPECT_TRUE(all.contains("Procès-verbal — page 1/1"));
  EXPECT_EQ(minutes_file_name(meeting(1)), "PROCES_VERBAL_2026-05-12.pdf");
  // A value that is not a date is left out of the name, so its slashes and dots never become part
  // of a path.
  EXPECT_EQ(minutes_file_name({{"meeting_date", "../../etc"}}), "PROCES_VERBAL.pdf");
}

// Only the test that writes a real file needs a scratch folder; the canvas tests use plain TEST.
class MinutesPdfFile : public testing::TempDataDir {};

// The real file: several pages, read back by the PDF tools with its accents.
TEST_F(MinutesPdfFile, WrittenAndReadBack) {
  const QByteArray bytes = render_minutes_pdf(meeting(50), settings());
  std::filesystem::create_directories(scratch());
  const QString path = QString::fromStdString((scratch() / "pv.pdf").string());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  KORINDALA_NEEDS_PDF_TOOLS();
  QProcess info;
  info.start("pdfinfo", {path});
  ASSERT_TRUE(info.waitForFinished(20000));
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+[3-9]")));
  QProcess text;
  text.start("pdftotext", {"-layout", path, "-"});
  ASSERT_TRUE(text.waitForFinished(20000));
  const QString out = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(out.contains("PROCÈS-VERBAL DE RÉUNION"));
  EXPECT_TRUE(out.contains("Le Secrétaire de séance"));
  EXPECT_TRUE(out.contains("l’entretien"));
}

}  // namespace
}  // namespace korindala::activities
