// Real files from the PDF writer, read back with the poppler tools.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "documents/pdf/document_layout.h"
#include "documents/pdf/receipt_layout.h"
#include "foundation/paper/save_pdf.h"
#include "pdf_fixtures.h"
#include "support/pdf_tools.h"
#include "support/scripted_dialogs.h"
#include "support/temp_data_dir.h"

namespace korindala::pdf {
namespace {

// Points per millimetre: the layouts are specified in millimetres while poppler reports points, so
// a text ending at 194 mm is looked for at about 549.9. The tolerance of 0.6 used with it is about
// 0.2 mm.
constexpr double kPt = 72 / 25.4;

// One word as pdftotext -bbox reports it. With the origin at the top, y_max is the lower edge,
// which words of the same font on one printed line share. No page number is kept.
struct Word {
  QString text;
  double x_min, y_min, x_max, y_max;  // points from the top-left corner
};

// Helpers that put PDF bytes on disk under the scratch folder, run a poppler tool on that path and
// turn its text output into values to compare.
class RealPdf : public korindala::testing::TempDataDir {
 protected:
  // Returns the path for the tools to open. The folder is created first because QFile does not
  // create missing directories. The local QFile is flushed and closed on return, so a tool started
  // afterwards reads the complete file.
  QString write(const QByteArray& pdf, const QString& name) {
    std::filesystem::create_directories(scratch());
    const QString path = QString::fromStdString((scratch() / name.toStdString()).string());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    return path;
  }

  // Blocks for up to 20 seconds and returns the standard output only. The checks are non-fatal, as
  // a function returning a value cannot use ASSERT: when a tool fails, the caller goes on with
  // whatever was printed.
  static QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(20000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  // Words in the order pdftotext lists them, those of several pages in one list.
  static std::vector<Word> words(const QString& path) {
    // The text group may stop at the first "<" because the tool escapes that character inside a
    // word. The expression is static so that it is built once.
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> out;
    // The final "-" sends the result to standard output, where run() collects it.
    const QString xml = run("pdftotext", {"-bbox", path, "-"});
    for (auto it = word.globalMatch(xml); it.hasNext();) {
      const auto m = it.next();
      QString text = m.captured(5);
      text.replace("&amp;", "&")
          .replace("&quot;", "\"")
          .replace("&apos;", "'")
          .replace("&lt;", "<")
          .replace("&gt;", ">");
      out.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()});
    }
    return out;
  }

  // Matches the whole word, with any punctuation attached to it: "Ambohijatovo," is found with its
  // comma, not without. The order of the input is kept, so [0] and [1] follow the tool's order.
  static std::vector<Word> find(const std::vector<Word>& all, const QString& text) {
    std::vector<Word> out;
    for (const Word& w : all)
      if (w.text == text) out.push_back(w);
    return out;
  }

  // Each font used: its name and whether it is embedded; all must be standard Type 1 fonts.
  static QMap<QString, QString> fonts(const QString& path) {
    QMap<QString, QString> out;
    const QStringList lines = run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts);
    // Starts at 2 to skip the column titles and the row of dashes. "Type 1" splits into two
    // fields, so in "Helvetica Type 1 WinAnsi no no no 5 0" fields 1 to 3 are type and encoding,
    // and field 4 tells whether the font is embedded.
    for (qsizetype i = 2; i < lines.size(); ++i) {
      const QStringList f = lines[i].simplified().split(' ');
      EXPECT_EQ(f.mid(1, 3).join(' '), "Type 1 WinAnsi") << lines[i].toStdString();
      out[f[0]] = f[4];
    }
    return out;
  }

  // Gives the size as the text pdfinfo prints, in points, or an empty string when the line is not
  // found. A4 is 210 x 297 mm, hence "595.276 x 841.89".
  static QString page_size(const QString& path) {
    const QRegularExpression size(R"(Page size:\s+([\d.]+ x [\d.]+) pts)");
    return size.match(run("pdfinfo", {path})).captured(1);
  }
};

TEST_F(RealPdf, DocumentReadsBackWithStandardFontsAndFlattenedImages) {
  KORINDALA_NEEDS_PDF_TOOLS();
  // The body mixes accents with a curly apostrophe and a long dash, which lie outside Latin-1 but
  // inside WinAnsi, and its first paragraph is long enough to wrap, which the justification check
  // below needs.
  auto tmpl = testing::make_template(
      "RESIDENCE", "Certificat de résidence",
      "Je soussigné(e), RAKOTO Jean, Chef du Fokontany Ambohijatovo, certifie que M. RABE Hery, né le 12 mai "
      "1990 à Antsirabe, réside effectivement au lot II M 45 Ter depuis l’année 2010 — sans interruption.\n\n"
      "Le présent certificat lui est délivré pour servir et valoir ce que de droit.");
  const QByteArray pdf =
      render_document_pdf(testing::make_paper(tmpl, testing::sample_settings(true), "TROIS"));
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  const QString path = write(pdf, "document.pdf");

  EXPECT_EQ(page_size(path), "595.276 x 841.89");
  const auto used = fonts(path);
  // QMap returns its keys sorted, so the expected names are in alphabetical order, whatever order
  // the fonts have in the file.
  EXPECT_EQ(used.keys(), QStringList({"Helvetica", "Helvetica-Bold"}));
  for (const QString& embedded : used) EXPECT_EQ(embedded, "no");

  const std::vector<Word> all = words(path);
  for (const char* text : {"CERTIFICAT", "RÉSIDENCE", "l’année", "—", "Ambohijatovo,", "REPOBLIKAN'I", "Fait",
                           "Chef", "Fokontany", "Référence", "RAKOTO"})
    EXPECT_FALSE(find(all, QString::fromUtf8(text)).empty()) << text;
  // Right-aligned number ending at 194 mm; the first body line justified out to 193 mm.
  const auto number = find(all, "FKT/2026/00042");
  ASSERT_EQ(number.size(), 2u);  // under the title and in the footer
  EXPECT_NEAR(number[0].x_max, 194 * kPt, 0.6);
  EXPECT_NEAR(number[1].x_max, 196 * kPt, 0.6);
  // "Je" must be unique: it gives both the left edge of the body, at 17 mm, and the height of its
  // first line.
  const auto first = find(all, "Je");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NEAR(first[0].x_min, 17 * kPt, 0.6);
  // Words whose lower edge is within 0.5 point of that of "Je" make up the first line. The
  // furthest right edge among them shows whether the line was stretched to the margin.
  double line_end = 0;
  for (const Word& w : all)
    if (std::abs(w.y_max - first[0].y_max) < 0.5) line_end = std::max(line_end, w.x_max);
  EXPECT_NEAR(line_end, 193 * kPt, 0.6);

  // Three logos, signature, stamp and QR code. The transparent ones are flattened: no soft mask,
  // only a colour key on pure white, which printers without transparency support still honour.
  EXPECT_EQ(pdf.count("/Subtype /Image"), 6);
  // These counts search the raw bytes of the file, since the tools used here do not report how an
  // image is masked. Five of the six images carry the colour key.
  EXPECT_EQ(pdf.count("/SMask"), 0);
  EXPECT_EQ(pdf.count("/Mask [ 255 255 255 255 255 255 ]"), 5);
  EXPECT_FALSE(pdf.contains("/FontFile"));
}

// The sheet is 210 x 148 mm, hence 595.276 x 419.528 points. It holds two copies side by side, so
// a text expected once on a receipt is found twice.
TEST_F(RealPdf, ReceiptIsAnA5LandscapeSheetInTimes) {
  KORINDALA_NEEDS_PDF_TOOLS();
  ReceiptEntry e;
  e.amount = 2500750;
  e.payer_name = "RASOA Vola";
  e.items_json = R"([{"name":"Certificat de résidence","quantity":2}])";
  e.entry_date = "2026-03-05";
  e.receipt_number = "REC/2026/00012";
  e.payment_method = "Mobile Money";
  e.reference = "MP260305.0915.C55555";
  const QString path = write(render_receipt_pdf(e, testing::sample_settings(true)), "receipt.pdf");

  EXPECT_EQ(page_size(path), "595.276 x 419.528");
  const auto used = fonts(path);
  EXPECT_EQ(used.keys(), QStringList({"Times-Bold", "Times-Italic", "Times-Roman"}));
  for (const QString& embedded : used) EXPECT_EQ(embedded, "no");

  const std::vector<Word> all = words(path);
  for (const char* text :
       {"2.500.750", "REC/2026/00012", "Reçu", "millions", "ariary", "x2", "Mobile", "receveur"})
    EXPECT_EQ(find(all, QString::fromUtf8(text)).size(), 2u) << text;  // once per copy
  // The amount is centred in its box, so the middle of the word is compared rather than an edge.
  // The second copy lies 106.5 mm further right: 84.5 + 106.5 = 191.
  const auto amounts = find(all, "2.500.750");
  EXPECT_NEAR((amounts[0].x_min + amounts[0].x_max) / 2, 84.5 * kPt, 0.6);
  EXPECT_NEAR((amounts[1].x_min + amounts[1].x_max) / 2, 191 * kPt, 0.6);
}

// The characters the notice lists before issuing are those the written PDF shows as "?", and
// only those: here in the body and in the footer text from the settings.
TEST_F(RealPdf, UnprintableCharactersAreTheQuestionMarksOfThePaper) {
  // The same paper goes through the list of unprintable characters and through the PDF writer, so
  // the two answers can be compared.
  KORINDALA_NEEDS_PDF_TOOLS();
  auto tmpl = testing::make_template("RESIDENCE", "Certificat de résidence",
                                     QString::fromUtf8("Nom : RAŊALA Straße ẞ — Ali علي 👍🏽, l’été à 5 €."));
  foundation::SettingsMap settings = testing::sample_settings(false);
  settings["footer_text"] = QString::fromUtf8("Fokontany Ambohitsoa ✓");
  const DocumentPaper paper = testing::make_paper(tmpl, settings);
  // Entries follow the paper, body before footer. The emoji and its skin tone form one entry, so
  // seven entries stand for eight marks. ß, € and the long dash are absent because WinAnsi has
  // them, unlike the capital ẞ.
  EXPECT_EQ(unprintable_characters(laid_out_document(paper)),
            QStringList({"Ŋ", "ẞ", "ع", "ل", "ي", "👍🏽", "✓"}));

  const QString text = run("pdftotext", {write(render_document_pdf(paper), "unprintable.pdf"), "-"});
  EXPECT_TRUE(text.contains(QString::fromUtf8("Nom : RA?ALA Straße ? — Ali ??? ??, l’été à 5 €."))) << text.toStdString();
  EXPECT_TRUE(text.contains("Fokontany Ambohitsoa ?"));
  EXPECT_EQ(text.count('?'), 8);  // one per code point: the emoji and its skin tone are two
}

// A payer's name too long for its line reads back cut, with its ellipsis, in both copies.
TEST_F(RealPdf, ALongPayerNameReadsBackCut) {
  KORINDALA_NEEDS_PDF_TOOLS();
  ReceiptEntry e;
  e.amount = 1500;
  e.payer_name = "RAKOTOMALALA Andrianaivo Fanomezantsoa Tsiorinirina Hery Mamy Faniry Njaka Toky Lalaina "
                 "Mirindra Tahina Nirina Sitraka Ony Voahirana";
  // Guards the sample itself: with a shorter name the checks below could fail without the layout
  // being at fault.
  ASSERT_GE(e.payer_name.size(), 120);
  e.entry_date = "2026-03-05";
  e.receipt_number = "REC/2026/00013";
  const QString text = run("pdftotext", {write(render_receipt_pdf(e, {}), "long_payer.pdf"), "-"});
  // Two ellipses for two copies also means that no other text of this receipt was shortened. The
  // last word of the name must be gone and its first two words kept.
  EXPECT_EQ(text.count(QString::fromUtf8("…")), 2) << text.toStdString();
  EXPECT_EQ(text.count("RAKOTOMALALA Andrianaivo"), 2);
  EXPECT_EQ(text.count("Voahirana"), 0);
}

// A cancelled dialog gives nullopt; a chosen path is returned as it is and the bytes are stored
// unchanged. The content is a mere placeholder, as saving does not depend on it being a complete
// PDF.
TEST_F(RealPdf, SaveWritesTheChosenFileOrNothing) {
  korindala::testing::ScriptedFileDialogs dialogs;
  dialogs.cancel();
  EXPECT_EQ(save_pdf("%PDF-1.3 x", "RECU_REC-2026-00001.pdf"), std::nullopt);
  // The request is recorded even though it was cancelled, so the title, proposed name and filter
  // can be read from it. The count is asserted before entry 0 is used.
  ASSERT_EQ(dialogs.saved().size(), 1u);
  EXPECT_EQ(dialogs.saved()[0].title, "Enregistrer le PDF");
  EXPECT_EQ(dialogs.saved()[0].default_name, "RECU_REC-2026-00001.pdf");
  EXPECT_EQ(dialogs.saved()[0].filter.name, "PDF");
  EXPECT_EQ(dialogs.saved()[0].filter.extensions, std::vector<std::string>{"pdf"});

  // The target lies in a subfolder that this test does not create itself.
  const QString target = QString::fromStdString((scratch() / "papiers" / "recu.pdf").string());
  dialogs.set_next_file_name(target);
  EXPECT_EQ(save_pdf("%PDF-1.3 x", "RECU.pdf"), std::optional<QString>(target));
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "%PDF-1.3 x");
}

}  // namespace
}  // namespace korindala::pdf
