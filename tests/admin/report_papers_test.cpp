/*
 * Checks the printed table reports and the official age report in two ways. Layout tests draw on a
 * recording canvas and compare the recorded texts, rectangles and images by page and by position
 * in millimetres. Rendering tests produce real PDF bytes, and one of them reads the files back as
 * text. Lists of residents and households first become a table report, which the layout turns into
 * pages, while the official report is drawn from its own set of figures.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QBuffer>

#include "admin/report_papers.h"
#include "foundation/paper/pdf_image.h"
#include "foundation/paper/recording_canvas.h"
#include "reports_fixture.h"
#include "support/pdf_tools.h"

namespace korindala::admin {
namespace {

using pdf::RecordedOp;
using pdf::RecordingCanvas;
using Kind = RecordedOp::Kind;
using testing::ReportsTest;

// The commune is left empty on purpose, so that the address block has a line to leave out.
foundation::SettingsMap identity() {
  return {{"fokontany", "Ambohitsoa"}, {"region", "Analamanga"}, {"district", "Antananarivo I"},
          {"commune", ""},             {"address", "Lot II A 1"}, {"chief_name", "RAKOTOARISOA Jean"},
          {"fiscal_year", "2026"}};
}

// Builds a plain square as a PNG in memory, in the data URL form in which the settings hold
// images, so no image file is needed. The buffer writes straight into the byte array, which is
// complete once save() returns.
QString png_url(QColor color) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return pdf::png_data_url(bytes);
}

// Each cell names its own row and column from 1, such as r17c1, so a test can tell which row
// landed at a given place. The default of nine columns is over six and therefore gives a landscape
// page.
TableReport numbered_table(int rows, int columns = 9) {
  TableReport report;
  report.title = "LISTE D’ESSAI";
  for (int c = 0; c < columns; ++c) report.columns << QString("Col %1").arg(c + 1);
  for (int r = 0; r < rows; ++r) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) cells << QString("r%1c%2").arg(r + 1).arg(c + 1);
    report.rows.push_back(cells);
  }
  return report;
}

// Keeps the order in which the operations were drawn. Pages count from 1.
std::vector<RecordedOp> on_page(const RecordingCanvas& canvas, Kind kind, int page) {
  std::vector<RecordedOp> out;
  for (const RecordedOp& op : canvas.of_kind(kind))
    if (op.page == page) out.push_back(op);
  return out;
}

// Landscape over six columns, portrait up to six; the letterhead, title, summary and the red
// header row on the first page; the header row again at 48 mm and the footer on every page.
TEST(TableReportLayout, PagesHeaderRowsBandsAndFooters) {
  TableReport report = numbered_table(60);
  report.subtitle = "Sous-titre";
  report.summary = {{"Population totale", "60"}, {"Ménages", "12"}};
  RecordingCanvas canvas;
  ASSERT_TRUE(layout_table_report(canvas, report, identity()));
  EXPECT_EQ(canvas.ops().front().orientation, pdf::Orientation::Landscape);
  EXPECT_DOUBLE_EQ(canvas.page_width(), 297);

  const RecordedOp* title = canvas.find_text("LISTE D’ESSAI");
  ASSERT_TRUE(title);
  // The title hangs 8 mm and the subtitle 14 mm below the same line at 41 mm, where the letterhead
  // ends.
  EXPECT_DOUBLE_EQ(title->y, 41 + 8);
  EXPECT_EQ(title->font.size, 14);
  EXPECT_DOUBLE_EQ(canvas.find_text("Sous-titre")->y, 41 + 14);
  EXPECT_DOUBLE_EQ(canvas.find_text("Population totale : 60")->y, 63);
  EXPECT_DOUBLE_EQ(canvas.find_text("Ménages : 12")->x, 14);

  // First page: header row at 63 + 10 + 2 = 75, rows from 82 while the top is at most 188.
  // Later pages: header at 48, rows from 55: 20 per page.
  const int first_page_rows = int((188 - 82) / 7) + 1;
  // The first page takes 106 / 7 = 15 further rows after the first, so 16. The other 44 need three
  // pages of 20, the added 19 rounding the division up: 1 + 63 / 20 = 4 pages.
  const int pages = 1 + (60 - first_page_rows + 19) / 20;
  EXPECT_EQ(canvas.page_count(), pages);
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE(page);
    const auto texts = on_page(canvas, Kind::Text, page);
    const auto header = std::find_if(texts.begin(), texts.end(), [](const RecordedOp& op) { return op.text == "Col 1"; });
    ASSERT_NE(header, texts.end());
    // Text sits on a baseline 4.6 mm below the top of its row, and the same offset serves for the
    // body rows.
    EXPECT_DOUBLE_EQ(header->y, (page == 1 ? 75 : 48) + 4.6);
    EXPECT_EQ(header->color, pdf::Color::grey(255));
    EXPECT_TRUE(header->font.style == pdf::FontStyle::Bold && header->font.size == 7.2);
    const auto rects = on_page(canvas, Kind::Rect, page);
    // One filled rectangle per column, 7 mm high and (297 - 24) / 9 = 30.33 mm wide, 24 being the
    // two side margins of 12. The width is compared exactly, so the layout must arrive at the same
    // double.
    EXPECT_EQ(std::count_if(rects.begin(), rects.end(),
                            [](const RecordedOp& r) { return r.rect_style == pdf::RectStyle::Fill && r.h == 7 &&
                                                             r.w == (297.0 - 24) / 9; }),
              9);
    const auto footer = std::find_if(texts.begin(), texts.end(),
                                     [](const RecordedOp& op) { return op.text == "Document généré hors ligne"; });
    ASSERT_NE(footer, texts.end());
    EXPECT_DOUBLE_EQ(footer->y, 210 - 11);
    // The letterhead is looked for on each page, not just on the first.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const RecordedOp& op) { return op.text == "REPOBLIKAN'I MADAGASIKARA"; }));
  }
  // The first row of page 2 continues the count: row first_page_rows + 1.
  const auto second = on_page(canvas, Kind::Text, 2);
  // With 16 rows on the first page this looks for r17c1 at the top of the body, 1.4 mm inside the
  // left margin of 12.
  EXPECT_TRUE(std::any_of(second.begin(), second.end(), [&](const RecordedOp& op) {
    return op.text == QString("r%1c1").arg(first_page_rows + 1) && op.y == 55 + 4.6 && op.x == 12 + 1.4;
  }));
  // Bands on the 1st, 3rd… rows of the whole table, across pages.
  int bands = 0;
  // A band is a single rectangle over the full 273 mm, which sets it apart from the nine narrower
  // header cells. Every other one of the 60 rows has one, hence 30.
  for (const RecordedOp& r : canvas.of_kind(Kind::Rect))
    if (r.rect_style == pdf::RectStyle::Fill && r.w == 297 - 24) ++bands;
  EXPECT_EQ(bands, 30);

  // Six columns is the last count that still gives a portrait page.
  RecordingCanvas portrait;
  layout_table_report(portrait, numbered_table(3, 6), identity());
  EXPECT_DOUBLE_EQ(portrait.page_width(), 210);
}

// A long value is cut to what fits its cell, never wrapped onto a second line.
TEST(TableReportLayout, LongValueCutToOneLine) {
  TableReport report = numbered_table(1);
  const QString long_address = "Lot II A 12 bis, derrière l’église luthérienne, à côté du marché couvert d’Ambohitsoa";
  report.rows[0][8] = long_address;
  // A line break inside a value counts as a second line, so only what stands before it may be
  // drawn.
  report.rows[0][1] = "RAKOTOMALALA\nJean";
  RecordingCanvas canvas;
  layout_table_report(canvas, report, identity());
  const double cell = (297.0 - 24) / 9;
  const RecordedOp* cut = canvas.find_text_starting("Lot II A 12");
  ASSERT_TRUE(cut);
  EXPECT_LT(cut->text.size(), long_address.size());
  EXPECT_TRUE(long_address.startsWith(cut->text));
  // The width of a text depends on the font, so the recorded one is set before measuring. The cut
  // text may take at most 30.33 - 3 = 27.33 mm.
  canvas.set_font(cut->font);
  EXPECT_LE(canvas.measure(cut->text), cell - 3);
  EXPECT_TRUE(canvas.find_text("RAKOTOMALALA"));
  EXPECT_FALSE(canvas.find_text("Jean"));
}

// Without a fokontany the subtitles keep the word alone; the official title gets 24 dots.
TEST_F(ReportsTest, TitlesWithoutFokontany) {
  const foundation::SettingsMap none;
  const TableReport people = population_list_report({}, 0, none, QDate(2026, 3, 5));
  // The two spaces before the dash are expected: the word keeps the space meant for the missing
  // name, and the separator brings its own.
  EXPECT_EQ(people.subtitle, "Fokontany  — 05/03/2026");
  EXPECT_EQ(table_report_file_name(people.title), "LISTE_DE_LA_POPULATION.pdf");
  const TableReport houses = household_list_report({}, none);
  EXPECT_EQ(houses.subtitle, "Fokontany ");
  // The file name comes from the title with underscores for spaces, and the accent is kept.
  EXPECT_EQ(table_report_file_name(houses.title), "LISTE_DES_MÉNAGES.pdf");

  RecordingCanvas canvas;
  layout_population_age_report(canvas, none, {});
  EXPECT_TRUE(canvas.find_text("FOKONTANY ........................"));
  EXPECT_TRUE(canvas.find_text("ANNEE : 2026"));
  // The year in the name follows the fiscal year of the settings. Without one, both the page and
  // the name give 2026.
  EXPECT_EQ(population_age_report_file_name({{"fiscal_year", "2025"}}), "POPULATION_TRANCHE_AGE_2025.pdf");
  EXPECT_EQ(population_age_report_file_name(none), "POPULATION_TRANCHE_AGE_2026.pdf");
}

TEST_F(ReportsTest, PopulationListRows) {
  const testing::SmallCensus s = testing::add_small_census(*data_);
  ReportStore store;
  store.load();
  // The number of households is passed separately, because the list itself only holds residents.
  // It appears in the summary and does not follow from the rows.
  const TableReport report =
      population_list_report(store.residents(), store.figures().households, identity(), store.today());
  EXPECT_EQ(report.subtitle, "Fokontany Ambohitsoa — 05/03/2026");
  EXPECT_EQ(report.summary, (std::vector<std::pair<QString, QString>>{{"Population totale", "10"}, {"Ménages", "5"}}));
  ASSERT_EQ(report.rows.size(), 10u);
  const auto row_of = [&](const QString& code) {
    for (const QStringList& row : report.rows)
      if (row[0] == code) return row;
    return QStringList();
  };
  // The age is counted in completed years on the day of the report: born on 14/03/1978, this
  // resident turns 48 nine days after 05/03/2026 and is still 47.
  EXPECT_EQ(row_of("POP-000001"),
            (QStringList{"POP-000001", "RAKOTOMALALA Jean Claude", "Masculin", "14/03/1978", "47",
                         "101 211 045 678", "Enseignant", "MEN-2026-0001", "Lot II A 12 Ambohitsoa"}));
  // Rebuilds the code from the id, padded with zeros to six digits: 11 would give POP-000011. An
  // unknown birth date prints a dash, and the age stays empty.
  const QStringList unknown_birth = row_of(QString("POP-%1").arg(s.no_birth_date, 6, 10, QChar('0')));
  EXPECT_EQ(unknown_birth[3], "—");
  EXPECT_EQ(unknown_birth[4], "");
}

// The official report: address block, title lines, the three population rows, the age table,
// households and roofs, the signature block with the stamp drawn over the signature.
TEST(AgeReportLayout, GeometryAndFigures) {
  foundation::SettingsMap settings = identity();
  // Only the left logo is set, which is the case where it moves to the centre.
  settings["logo_left"] = png_url(Qt::darkGreen);
  settings["signature_image"] = png_url(Qt::blue);
  settings["stamp_image"] = png_url(Qt::red);
  AgeReport report;
  // The population is 120 although men and women add up to 115, so the printed total must come
  // from its own field and not from a sum.
  report.population = 120;
  report.male = 55;
  report.female = 60;
  report.households = 31;
  report.roofs = 28;
  // The last group gets 4 men, 8 women and a total of 13, not 12. That total appears nowhere else
  // on the page, so it can be found by its text alone.
  for (int i = 0; i < kAgeTableGroups; ++i) report.age_rows[std::size_t(i)] = {age_groups()[i], i, 2 * i, 3 * i + 1};
  RecordingCanvas canvas;
  layout_population_age_report(canvas, settings, report);
  EXPECT_EQ(canvas.page_count(), 1);

  // Address lines 9 × 1.55 pt apart; the empty commune is left out.
  const double pitch = 9 * 1.55 / pdf::kPointsPerMm;
  EXPECT_DOUBLE_EQ(canvas.find_text("Faritra : Analamanga")->y, 18);
  EXPECT_DOUBLE_EQ(canvas.find_text("Distrika : Antananarivo I")->y, 18 + pitch);
  // Two steps below the first line, where a blank line kept for the commune would make it three.
  EXPECT_DOUBLE_EQ(canvas.find_text("Adresse : Lot II A 1")->y, 18 + 2 * pitch);
  EXPECT_FALSE(canvas.find_text_starting("Commune"));
  const RecordedOp* title3 = canvas.find_text("FOKONTANY AMBOHITSOA");
  ASSERT_TRUE(title3);
  // Third title line: two line heights of 15 × 1.2 = 18 points below the first, converted to
  // millimetres.
  EXPECT_NEAR(title3->y, 55 + 2 * 15 * 1.2 / pdf::kPointsPerMm, 1e-9);
  EXPECT_EQ(title3->align, pdf::Align::Center);

  EXPECT_DOUBLE_EQ(canvas.find_text("NOMBRE DE POPULATION")->y, 79 + 5.6);
  const RecordedOp* total = canvas.find_text("120");
  // The table starts at 26 mm and is 158 mm wide. The figure is aligned to the right, 4 mm inside
  // that edge, at 180 mm.
  EXPECT_DOUBLE_EQ(total->x, 26 + 158 - 4);
  EXPECT_EQ(total->align, pdf::Align::Right);
  // Rows are 8 mm high, so the third one starts at 79 + 2 × 8 = 95.
  EXPECT_DOUBLE_EQ(canvas.find_text("VAVY")->y, 95 + 5.6);
  // Age table: header at 113, five rows below it.
  const RecordedOp* header = canvas.find_text("TRANCHE D'AGE");
  EXPECT_DOUBLE_EQ(header->y, 113 + 5.6);
  EXPECT_EQ(header->font.size, 11);
  const RecordedOp* elders = canvas.find_text("60 ans et plus");
  EXPECT_DOUBLE_EQ(elders->y, 113 + 5 * 8 + 5.6);
  EXPECT_DOUBLE_EQ(elders->x, 29);
  // The first two widths end at 26 + 62 + 64 = 152 mm and the table at 184 mm, so the last column
  // is 32 mm wide and its centre lies 16 mm further, at 168.
  EXPECT_DOUBLE_EQ(canvas.find_text("13")->x, 26 + 62 + 64 + 16);  // total of the last row, centred
  EXPECT_DOUBLE_EQ(canvas.find_text("NOMBRE DE FOYER ET TOIT :")->y, 161 + 11);
  EXPECT_DOUBLE_EQ(canvas.find_text("Nombre de foyer")->y, 177 + 5.6);
  EXPECT_DOUBLE_EQ(canvas.find_text("28")->y, 185 + 5.6);

  const auto images = canvas.of_kind(Kind::Image);
  // The images are told apart by drawing order: logo, signature, stamp. The stamp has to come last
  // to lie over the signature.
  ASSERT_EQ(images.size(), 3u);
  EXPECT_DOUBLE_EQ(images[0].x, 105 - 17);  // the left logo alone stands in the centre
  EXPECT_DOUBLE_EQ(images[1].x, 210 - 59);  // signature, then the stamp over it
  EXPECT_DOUBLE_EQ(images[2].y, 265);
  EXPECT_DOUBLE_EQ(canvas.find_text("RAKOTOARISOA Jean")->y, 292);
  EXPECT_DOUBLE_EQ(canvas.find_text("LE CHEF FOKONTANY")->x, 210 - 43);
}

// Real files read back: every page of a long population list shows the header row and the
// footer; the official report shows its figures.
TEST_F(ReportsTest, RealPdfsReadBack) {
  KORINDALA_NEEDS_PDF_TOOLS();
  testing::add_small_census(*data_);
  // Forty residents on top of the ten of the small census make 50 rows. The first one has a
  // profession too long for its column.
  for (int i = 0; i < 40; ++i)
    data_->resident({{"last_name", QString("ZAFY%1").arg(i, 2, 10, QChar('0'))}, {"first_names", "Éloïse"},
                     {"sex", "Féminin"}, {"birth_date", "2001-05-05"},
                     {"profession", i == 0 ? "Technicienne supérieure en maintenance des équipements" : ""}});
  ReportStore store;
  store.load();
  const foundation::SettingsMap settings = identity();
  const std::optional<QByteArray> list = render_table_report(
      population_list_report(store.residents(), store.figures().households, settings, store.today()), settings);
  ASSERT_TRUE(list);
  const QString path = write_scratch(*list, "population.pdf");
  const int pages = testing::pdf_page_count(path);
  EXPECT_EQ(pages, 3);  // 50 rows: 16 on the first page, then 20 a page
  const auto words = testing::pdf_words(path);
  for (int page = 1; page <= pages; ++page) {
    const QString text = testing::pdf_page_text(path, page);
    EXPECT_TRUE(text.contains("Nom complet")) << page;
    EXPECT_TRUE(text.contains("Document généré hors ligne")) << page;
  }
  EXPECT_TRUE(testing::pdf_page_text(path, 1).contains("Population totale : 50"));
  // The third page holds rows 37 to 50, so finding ZAFY39 there shows that the end of the list is
  // printed.
  EXPECT_TRUE(testing::pdf_page_text(path, 3).contains("ZAFY39 Éloïse"));
  EXPECT_FALSE(testing::pdf_page_text(path, 1).contains("équipements"));  // cut in its cell

  // Drawn from the figures of the same store, so its population must agree with the 50 rows of the
  // list.
  const QByteArray official = render_population_age_report(settings, age_report_of(store.figures()));
  const QString official_path = write_scratch(official, "official.pdf");
  EXPECT_EQ(testing::pdf_page_count(official_path), 1);
  const QString text = testing::pdf_page_text(official_path, 1);
  EXPECT_TRUE(text.contains("NOMBRE DE POPULATION ET TRANCHE D'AGE"));
  EXPECT_TRUE(text.contains("FOKONTANY AMBOHITSOA"));
  // The spacing between a label and its figure is left open, since text read back from a PDF need
  // not keep the gaps of the page.
  EXPECT_TRUE(QRegularExpression(R"(NOMBRE DE POPULATION\s+50)").match(text).hasMatch()) << text.toStdString();
  EXPECT_TRUE(QRegularExpression(R"(18 - 60 ans\s+\d+\s+\d+\s+\d+)").match(text).hasMatch());
}

// Stopping the report from its progress gives nothing; the progress sees every row counted.
TEST(TableReportLayout, ProgressAndCancel) {
  const TableReport report = numbered_table(1000);
  int last_done = -1, calls = 0;
  // The callback returns true to go on. It must be called more than twice for 1000 rows, so that a
  // long report can be stopped on the way, and its last call must give the full count.
  EXPECT_TRUE(render_table_report(report, identity(), [&](int done, int total) {
    EXPECT_EQ(total, 1000);
    last_done = done;
    ++calls;
    return true;
  }));
  EXPECT_EQ(last_done, 1000);
  EXPECT_GT(calls, 2);
  // Returns false as soon as 400 rows or more are done, and the result must then be empty and not
  // a document with part of the rows.
  EXPECT_FALSE(render_table_report(report, identity(), [](int done, int) { return done < 400; }));
}

}  // namespace
}  // namespace korindala::admin
