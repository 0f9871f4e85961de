#include <gtest/gtest.h>

#include <QImage>

#include "documents/pdf/document_layout.h"
#include "documents/pdf/qr_code.h"
#include "foundation/paper/recording_canvas.h"
#include "pdf_fixtures.h"
#include "support/temp_data_dir.h"

namespace korindala::pdf {
namespace {

using Kind = RecordedOp::Kind;
using testing::make_paper;
using testing::make_template;
using testing::numbered_lines;
using testing::sample_settings;
using testing::texts_on_page;

RecordingCanvas laid_out(const DocumentPaper& paper) {
  RecordingCanvas canvas;
  layout_document(canvas, paper);
  return canvas;
}

const QString kLongParagraph =
    "Je soussigné, RAKOTO Jean, Chef du Fokontany Ambohijatovo, Commune Antananarivo, certifie que "
    "Monsieur RABE Hery, né le 12 mai 1990 à Antsirabe, titulaire de la CIN n° 101 234 567 890, réside "
    "effectivement au lot II M 45 Ter, Fokontany Ambohijatovo.";

TEST(DocumentLayout, TitleNumberAndJustifiedBodyUnderTheLetterhead) {
  const auto tmpl = make_template("RESIDENCE", "Certificat de résidence", kLongParagraph + "\n\nFin.");
  foundation::SettingsMap settings = sample_settings(true);
  settings.remove("region");  // two heading lines: the rules stay at 56 and 58
  settings.remove("district");
  const RecordingCanvas canvas = laid_out(make_paper(tmpl, settings, "TROIS"));
  const RecordedOp* title = canvas.find_text("CERTIFICAT DE RÉSIDENCE");
  ASSERT_TRUE(title);
  EXPECT_DOUBLE_EQ(title->y, 67);
  EXPECT_DOUBLE_EQ(title->x, 105);
  EXPECT_EQ(title->font, (Font{Typeface::Helvetica, FontStyle::Bold, 15}));
  const RecordedOp* number = canvas.find_text("N° FKT/2026/00042");
  ASSERT_TRUE(number);
  EXPECT_DOUBLE_EQ(number->x, 194);
  EXPECT_DOUBLE_EQ(number->y, 74);
  EXPECT_EQ(number->align, Align::Right);

  // Body lines from 85 (58 + 27), 5.6 apart; all but each paragraph's last line justified.
  std::vector<RecordedOp> body;
  for (const RecordedOp& op : texts_on_page(canvas, 1))
    if (op.font.size == 11.2) body.push_back(op);
  ASSERT_GE(body.size(), 5u);
  for (std::size_t i = 0; i < body.size(); ++i) {
    EXPECT_NEAR(body[i].y, 85 + 5.6 * static_cast<double>(i), 1e-9);
    EXPECT_DOUBLE_EQ(body[i].x, 17);
  }
  const std::size_t blank = body.size() - 2;  // the empty line before "Fin."
  EXPECT_EQ(body[blank].text, "");
  for (std::size_t i = 0; i + 1 < blank; ++i) {
    EXPECT_EQ(body[i].align, Align::Justify) << i;
    EXPECT_DOUBLE_EQ(body[i].w, 176);
  }
  EXPECT_EQ(body[blank - 1].align, Align::Left);
  EXPECT_EQ(body.back().text, "Fin.");
  EXPECT_EQ(body.back().align, Align::Left);
}

// Under a centre logo the four address lines take the rules down, and the title, the number
// and the body follow them; the lines of page 2 start under its own letterhead alike.
TEST(DocumentLayout, EverythingUnderAMovedHeaderMovesWithIt) {
  const auto tmpl = make_template("RESIDENCE", "Certificat de résidence", numbered_lines(40));
  const RecordingCanvas canvas = laid_out(make_paper(tmpl, sample_settings(false), "CENTRE"));
  const auto rules = canvas.of_kind(Kind::Line);
  ASSERT_GE(rules.size(), 2u);
  const double bottom = rules[1].y;
  EXPECT_GT(bottom, 58 + 5);
  EXPECT_GT(bottom - 2, canvas.find_text("Fokontany : Ambohijatovo")->y + 3.8);
  EXPECT_NEAR(canvas.find_text("CERTIFICAT DE RÉSIDENCE")->y, bottom + 9, 1e-9);
  EXPECT_NEAR(canvas.find_text("N° FKT/2026/00042")->y, bottom + 16, 1e-9);
  EXPECT_NEAR(canvas.find_text("Ligne 1")->y, bottom + 27, 1e-9);
  std::vector<RecordedOp> second;
  for (const RecordedOp& op : texts_on_page(canvas, 2))
    if (op.font.size == 11.2) second.push_back(op);
  ASSERT_FALSE(second.empty());
  EXPECT_NEAR(second.front().y, bottom + 12, 1e-9);
}

// "Nom : " then a word too long for the rest of the line: justifying "Nom :" would stretch its
// one space across the page (libharu refuses spacing past 300 pt), so the line is set flush left.
TEST(DocumentLayout, LooseLineIsSetFlushLeft) {
  const QString name = QString(64, QChar('A'));
  const auto tmpl = make_template("RESIDENCE", "Certificat de résidence", "Nom : " + name + "\nFin.");
  const RecordingCanvas canvas = laid_out(make_paper(tmpl, sample_settings(false)));
  const RecordedOp* label = canvas.find_text("Nom :");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->align, Align::Left);
  ASSERT_TRUE(canvas.find_text(name));
  EXPECT_FALSE(render_document_pdf(make_paper(tmpl, sample_settings(false))).isEmpty());
}

TEST(DocumentLayout, ShortBodyPutsTheSignatureBlockAt205) {
  const auto tmpl = make_template("RESIDENCE", "Certificat de résidence", "Court.");
  const RecordingCanvas canvas = laid_out(make_paper(tmpl, sample_settings(true)));
  const RecordedOp* place = canvas.find_text("Fait à Antananarivo, le 5 mars 2026");
  ASSERT_TRUE(place);
  EXPECT_DOUBLE_EQ(place->y, 205);
  EXPECT_DOUBLE_EQ(place->x, 193);
  EXPECT_EQ(place->align, Align::Right);
  const RecordedOp* chief_title = canvas.find_text("Le Chef de Fokontany");
  EXPECT_DOUBLE_EQ(chief_title->y, 215);
  EXPECT_DOUBLE_EQ(chief_title->x, 165);
  EXPECT_EQ(chief_title->font.style, FontStyle::Bold);
  EXPECT_DOUBLE_EQ(canvas.find_text("RAKOTO Jean")->y, 241);

  // Left and right logos, then signature, stamp (over it) and QR code.
  const auto images = canvas.of_kind(Kind::Image);
  ASSERT_EQ(images.size(), 5u);
  const double boxes[3][4] = {{148, 218, 34, 18}, {144, 216, 28, 28}, {17, 213, 24, 24}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(images[2 + i].x, boxes[i][0]);
    EXPECT_DOUBLE_EQ(images[2 + i].y, boxes[i][1]);
    EXPECT_DOUBLE_EQ(images[2 + i].w, boxes[i][2]);
    EXPECT_DOUBLE_EQ(images[2 + i].h, boxes[i][3]);
  }
  EXPECT_EQ(images[4].image_width, 160);
  const RecordedOp* caption = canvas.find_text("Référence locale du document");
  EXPECT_DOUBLE_EQ(caption->x, 17);
  EXPECT_DOUBLE_EQ(caption->y, 241);
  EXPECT_DOUBLE_EQ(caption->font.size, 6.8);
  EXPECT_EQ(canvas.page_count(), 1);
}

TEST(DocumentLayout, SignatureBlockMovesToANewPagePast237) {
  // Without logos the body starts at 68: 30 lines end at 236, 31 at 241.6.
  struct Case {
    int lines;
    int page;
    double y;
  };
  for (const Case c : {Case{30, 1, 246}, Case{31, 2, 55}}) {
    const auto tmpl = make_template("CELIBAT", "Certificat de célibat", numbered_lines(c.lines));
    const RecordingCanvas canvas = laid_out(make_paper(tmpl, sample_settings(false)));
    const RecordedOp* place = canvas.find_text_starting("Fait à ");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->page, c.page) << c.lines;
    EXPECT_NEAR(place->y, c.y, 1e-9) << c.lines;
    EXPECT_EQ(canvas.page_count(), c.page);
    // A new page gets the letterhead and every page the footer.
    for (int p = 1; p <= c.page; ++p) {
      int titles = 0, footers = 0;
      for (const RecordedOp& op : texts_on_page(canvas, p)) {
        titles += op.text == "REPOBLIKAN'I MADAGASIKARA";
        footers += op.text == "FKT/2026/00042" && op.y == 286;
      }
      EXPECT_EQ(titles, 1) << p;
      EXPECT_EQ(footers, 1) << p;
    }
  }
}

TEST(DocumentLayout, LongBodyContinuesUnderANewLetterheadInTheSameFont) {
  const auto tmpl = make_template("RESIDENCE", "Certificat de résidence", numbered_lines(45));
  const RecordingCanvas canvas = laid_out(make_paper(tmpl, sample_settings(false)));
  ASSERT_EQ(canvas.page_count(), 2);
  for (const RecordedOp& op : texts_on_page(canvas, 1))
    if (op.font.size == 11.2) {
      EXPECT_LE(op.y, 245);
    }
  const RecordedOp* last_first_page = canvas.find_text("Ligne 32");  // 68 + 31 × 5.6 = 241.6
  const RecordedOp* first_second_page = canvas.find_text("Ligne 33");
  ASSERT_TRUE(last_first_page && first_second_page);
  EXPECT_EQ(last_first_page->page, 1);
  EXPECT_EQ(first_second_page->page, 2);
  EXPECT_DOUBLE_EQ(first_second_page->y, 53);  // header bottom 41 + 12
  EXPECT_EQ(first_second_page->font, (Font{Typeface::Helvetica, FontStyle::Regular, 11.2}));
  // The title and number are not repeated; the footer is on both pages.
  EXPECT_EQ(canvas.find_text("CERTIFICAT DE RÉSIDENCE")->page, 1);
  // Both footers hold the footer text and the number, and nothing else (no page number).
  for (int page = 1; page <= 2; ++page) {
    QStringList footer;
    for (const RecordedOp& op : texts_on_page(canvas, page))
      if (op.y > 270) footer << op.text;
    EXPECT_EQ(footer, QStringList({"Document généré hors ligne par Korindala", "FKT/2026/00042"})) << page;
  }
}

// A paragraph of exactly `count` body lines (Helvetica 11.2 on 176 mm).
QString paragraph_of_lines(int count) {
  RecordingCanvas canvas;
  canvas.set_font(Typeface::Helvetica, FontStyle::Regular, 11.2);
  QString text = "Fin";
  while (canvas.wrap(text, 176).size() < count) text += " du paragraphe";
  return text;
}

// Without logos page 1 holds body lines from 68 to 241.6 (the 32nd); a paragraph whose last line
// would open page 2 alone takes its line before along.
TEST(DocumentLayout, AParagraphsLastLineNeverOpensAPageAlone) {
  struct Case {
    const char* name;
    int lines_before;     // one-line paragraphs first
    int paragraph_lines;  // then the paragraph that ends the body
    int lines_on_page_1;  // body lines left on page 1
  };
  const Case cases[] = {
      {"two lines, the last one past 245", 31, 2, 31},
      {"three lines, the last one past 245", 30, 3, 31},
      {"two lines that fit", 30, 2, 32},
      {"one line past 245 goes over alone", 32, 1, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString last = paragraph_of_lines(c.paragraph_lines);
    const auto tmpl =
        make_template("CELIBAT", "Certificat de célibat", numbered_lines(c.lines_before) + "\n" + last);
    const RecordingCanvas canvas = laid_out(make_paper(tmpl, sample_settings(false)));
    std::vector<RecordedOp> body;
    for (const RecordedOp& op : canvas.of_kind(Kind::Text))
      if (op.font.size == 11.2) body.push_back(op);
    ASSERT_EQ(body.size(), static_cast<std::size_t>(c.lines_before + c.paragraph_lines));
    int on_first = 0;
    for (const RecordedOp& op : body) {
      on_first += op.page == 1;
      if (op.page == 1) {
        EXPECT_LE(op.y, 245 + 1e-9);
      }
    }
    EXPECT_EQ(on_first, c.lines_on_page_1);
    if (body.size() > static_cast<std::size_t>(on_first)) {
      EXPECT_NEAR(body[on_first].y, 53, 1e-9);  // under the new letterhead
    }
    // The paragraph's last two lines share a page.
    if (c.paragraph_lines >= 2) {
      EXPECT_EQ(body[body.size() - 2].page, body.back().page);
    }
  }
}

TEST(DocumentLayout, HandOverReportEndsAfterItsBody) {
  const auto tmpl =
      make_template("PASSATION_SERVICE", "Procès-verbal de passation de service", "FOKONTANY : X");
  const RecordingCanvas canvas = laid_out(make_paper(tmpl, sample_settings(true), "GAUCHE_CENTRE"));
  EXPECT_FALSE(canvas.find_text_starting("Fait à"));
  EXPECT_FALSE(canvas.find_text("Le Chef de Fokontany"));
  EXPECT_FALSE(canvas.find_text("Référence locale du document"));
  EXPECT_EQ(canvas.of_kind(Kind::Image).size(), 2u);  // the letterhead's left and centre logos
  EXPECT_TRUE(canvas.find_text("FKT/2026/00042"));
}

// The neighbourhood notice: list placeholder removed from the body, a table instead.
DocumentPaper notice(int body_lines, const QString& list) {
  auto tmpl = make_template("FILAZANA_MANJO", "Filazana manjo",
                            numbered_lines(body_lines) + "\n{{LISTE_LOGEMENTS_SIGNATURES}}");
  DocumentPaper paper = make_paper(tmpl, sample_settings(true), "AUCUN");
  paper.values["LISTE_LOGEMENTS_SIGNATURES"] = list;
  return paper;
}

TEST(SignatureSheet, ThirteenRowsFromTheListLines) {
  QStringList list;
  for (int i = 1; i <= 20; ++i) list << QString("Lot %1 | RABE %1 | ").arg(i);
  list.insert(1, "   ");  // empty lines are dropped
  list[0] = "Lot 1|RASOA Vola\r";
  RecordingCanvas canvas;
  canvas.new_page();
  const double bottom = draw_signature_sheet(canvas, 100, list.join('\n'));
  EXPECT_DOUBLE_EQ(bottom, 100 + 8 + 13 * 8);
  const auto rects = canvas.of_kind(Kind::Rect);
  ASSERT_EQ(rects.size(), 14u * 3u);
  EXPECT_EQ(rects[0].color, Color::grey(70));
  EXPECT_DOUBLE_EQ(rects.back().x, 153);
  EXPECT_DOUBLE_EQ(rects.back().y, 204);
  EXPECT_DOUBLE_EQ(rects.back().w, 40);
  const RecordedOp* header = canvas.find_text("N° LOGEMENT");
  EXPECT_DOUBLE_EQ(header->x, 35);
  EXPECT_DOUBLE_EQ(header->y, 105.3);
  const RecordedOp* name = canvas.find_text("RASOA Vola");
  ASSERT_TRUE(name);
  EXPECT_DOUBLE_EQ(name->x, 55);
  EXPECT_DOUBLE_EQ(name->y, 113.2);
  EXPECT_TRUE(canvas.find_text("RABE 13"));
  EXPECT_FALSE(canvas.find_text("RABE 14"));
  EXPECT_EQ(canvas.of_kind(Kind::Text).size(), 3u + 13u * 2u);
}

TEST(SignatureSheet, NoticeDrawsTheTableInsteadOfTheSignatureBlock) {
  const RecordingCanvas canvas = laid_out(notice(3, ""));
  EXPECT_FALSE(canvas.find_text("{{LISTE_LOGEMENTS_SIGNATURES}}"));
  EXPECT_FALSE(canvas.find_text("Le Chef de Fokontany"));
  EXPECT_TRUE(canvas.of_kind(Kind::Image).empty());  // no QR code, no logos in "AUCUN"
  // Lines at 68, 73.6, 79.2 and the emptied last line at 84.8: place and date 7 below the next.
  const RecordedOp* place = canvas.find_text("Antananarivo, faha 5 mars 2026");
  ASSERT_TRUE(place);
  EXPECT_NEAR(place->y, 90.4 + 7, 1e-9);
  EXPECT_EQ(place->align, Align::Right);
  EXPECT_EQ(canvas.of_kind(Kind::Rect).size(), 42u);
  EXPECT_NEAR(canvas.find_text("N° LOGEMENT")->y, 90.4 + 14 + 5.3, 1e-9);
}

TEST(SignatureSheet, StartsANewPageWithoutLetterheadPast138) {
  // Place and date at 68 + 5.6 × 12 + 7 = 142.2.
  const RecordingCanvas canvas = laid_out(notice(11, "Lot 1 | RABE"));
  ASSERT_EQ(canvas.page_count(), 2);
  const RecordedOp* header = canvas.find_text("N° LOGEMENT");
  EXPECT_EQ(header->page, 2);
  EXPECT_DOUBLE_EQ(header->y, 27.3);
  for (const RecordedOp& op : texts_on_page(canvas, 2)) EXPECT_NE(op.text, "REPOBLIKAN'I MADAGASIKARA");
  int footers = 0;
  for (const RecordedOp& op : canvas.of_kind(Kind::Text)) footers += op.text == "FKT/2026/00042";
  EXPECT_EQ(footers, 2);

  // One line less stays on the first page.
  EXPECT_EQ(laid_out(notice(10, "")).page_count(), 1);
}

TEST(QrCode, CompactJsonInFixedOrder) {
  EXPECT_EQ(
      qr_payload("FKT/2026/00001", "RESIDENCE", "—", "2026-03-05"),
      "{\"n\":\"FKT/2026/00001\",\"type\":\"RESIDENCE\",\"beneficiary\":\"—\",\"date\":\"2026-03-05\"}");
  EXPECT_EQ(qr_payload("a\"b", "T", "RABE Hery", "d"),
            "{\"n\":\"a\\\"b\",\"type\":\"T\",\"beneficiary\":\"RABE Hery\",\"date\":\"d\"}");
}

// The bytes of codes already printed on papers handed out: the writer still writes them and
// the reader still reads them, as the scanner gives them or with the escapes other tools add.
TEST(QrCode, PrintedPayloadsStayReadable) {
  const char* printed = "{\"n\":\"FKT/2025/00042\",\"type\":\"RESIDENCE\",\"beneficiary\":\"RAZAFY H\xC3\xA9l\xC3\xA8ne\",\"date\":\"2025-11-03\"}";
  EXPECT_EQ(qr_payload("FKT/2025/00042", "RESIDENCE", "RAZAFY Hélène", "2025-11-03"), printed);
  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"as printed", QString::fromUtf8(printed)},
      {"escaped", R"({"n":"FKT\/2025\/00042","type":"RESIDENCE","beneficiary":"RAZAFY H\u00e9l\u00e8ne","date":"2025-11-03"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QrPayload read = read_qr_payload(c.text);
    EXPECT_EQ(read.number, "FKT/2025/00042");
    EXPECT_EQ(read.type, "RESIDENCE");
    EXPECT_EQ(read.beneficiary, "RAZAFY Hélène");
    EXPECT_EQ(read.date, "2025-11-03");
  }
}

// A scanner may hand the text over cut, with a line break or after a prefix of its own.
TEST(QrCode, ReaderTakesBackWhatTheWriterWrote) {
  const std::string written = qr_payload("FKT/2026/00001", "CELIBAT", "RABE \"Be\" — Soa", "2026-03-05");
  const QString text = QString::fromStdString(written);
  const struct {
    const char* name;
    QString text;
    std::optional<QString> number;
    QString type, beneficiary, date;
  } cases[] = {
      {"whole", text, "FKT/2026/00001", "CELIBAT", "RABE \"Be\" — Soa", "2026-03-05"},
      {"line break and prefix", "QR: " + text + "\n", "FKT/2026/00001", "CELIBAT", "RABE \"Be\" — Soa", "2026-03-05"},
      {"cut inside the name", text.left(text.indexOf("Soa")), "FKT/2026/00001", "CELIBAT", "", ""},
      {"cut inside the number", text.left(10), std::nullopt, "", "", ""},
      {"no object", "FKT/2026/00001", std::nullopt, "", "", ""},
      {"nested members ignored", R"({"x":{"n":"A/2026/1"},"n":"B/2026/2"})", "B/2026/2", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QrPayload read = read_qr_payload(c.text);
    EXPECT_EQ(read.number, c.number);
    EXPECT_EQ(read.type, c.type);
    EXPECT_EQ(read.beneficiary, c.beneficiary);
    EXPECT_EQ(read.date, c.date);
  }
}

TEST(QrCode, PaperWithoutResidentNamesNobody) {
  const auto tmpl = make_template("ATTESTATION", "Attestation", "{{FOKONTANY}}");
  const DocumentPaper paper = make_document_paper(tmpl, {}, sample_settings(false),
                                                  {{"LOGO_LAYOUT", "AUCUN"}}, "FKT/2026/00007", "2026-01-31");
  EXPECT_EQ(paper.beneficiary, "—");
  EXPECT_EQ(paper.logo_layout, "AUCUN");
  EXPECT_EQ(paper.values.value("FOKONTANY"), "Ambohijatovo");
  EXPECT_EQ(paper.values.value("NUMERO_DOCUMENT"), "FKT/2026/00007");
}

TEST(QrCode, SymbolIsA160PixelSquareWithoutQuietZone) {
  const std::optional<QByteArray> png = qr_png(qr_payload("FKT/2026/00001", "RESIDENCE", "—", "2026-03-05"));
  ASSERT_TRUE(png);
  QImage image;
  ASSERT_TRUE(image.loadFromData(*png, "PNG"));
  EXPECT_EQ(image.size(), QSize(160, 160));
  // No quiet zone: the finder patterns' dark corners are the image's corners.
  EXPECT_EQ(qGray(image.pixel(0, 0)), 0);
  EXPECT_EQ(qGray(image.pixel(159, 0)), 0);
  EXPECT_EQ(qGray(image.pixel(0, 159)), 0);
  EXPECT_FALSE(qr_png(std::string(4000, 'x')));  // more than any version holds
}

TEST(QrCode, ErrorCorrectionStaysAtLevelM) {
  // "x" fits version 1 (21 modules) even at level H; the format bits must still say M.
  const std::optional<QByteArray> png = qr_png("x");
  ASSERT_TRUE(png);
  QImage image;
  ASSERT_TRUE(image.loadFromData(*png, "PNG"));
  const auto dark = [&](int column, int row) {
    return qGray(image.pixel(static_cast<int>((column + 0.5) * 160 / 21),
                             static_cast<int>((row + 0.5) * 160 / 21))) < 128;
  };
  // The two level bits beside the top-left finder, masked with 10: M reads dark then light.
  EXPECT_TRUE(dark(0, 8));
  EXPECT_FALSE(dark(1, 8));
}

class QrFailure : public korindala::testing::TempDataDir {};

TEST_F(QrFailure, PaperIsFinishedWithoutCodeAndCaption) {
  testing::WarningWatcher warnings;
  DocumentPaper paper =
      make_paper(make_template("RESIDENCE", "Certificat", "Court."), sample_settings(false));
  paper.beneficiary = QString(3000, 'x');  // more than the largest symbol holds
  const RecordingCanvas canvas = laid_out(paper);
  EXPECT_TRUE(canvas.of_kind(Kind::Image).empty());
  EXPECT_FALSE(canvas.find_text("Référence locale du document"));
  EXPECT_TRUE(canvas.find_text("Le Chef de Fokontany"));
  EXPECT_TRUE(warnings.saw("QR code non généré"));
}

TEST(DocumentFileName, CodeAndNumberWithDashes) {
  EXPECT_EQ(document_file_name("RESIDENCE", "FKT/2026/00001"), "RESIDENCE_FKT-2026-00001.pdf");
}

}  // namespace
}  // namespace korindala::pdf
