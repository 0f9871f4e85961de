/*
 * Builds the two printed lists and the official age report, and draws them as PDF pages. The list
 * functions turn rows into a TableReport of plain text, which layout_table_report draws over as
 * many pages as needed; the age report is copied from the computed figures and drawn at set
 * positions on one page. The layout functions work on any PdfCanvas, and the render functions give
 * them a HaruCanvas and return its finished bytes. The canvas keeps its font, colours and line
 * width between calls, so the order of the set and draw calls matters.
 */
#include "admin/report_papers.h"

#include <stdexcept>

#include "foundation/formatting.h"
#include "foundation/paper/haru_canvas.h"
#include "foundation/paper/page_frame.h"
#include "foundation/paper/pdf_canvas.h"

namespace korindala::admin {
namespace {

using foundation::Row;
using foundation::Rows;
using foundation::SettingsMap;
using pdf::Align;
using pdf::Color;
using pdf::FontStyle;
using pdf::PdfCanvas;
using pdf::RectStyle;
using pdf::Typeface;

// Positions and sizes on the page are in millimetres, font sizes in points. A body row may start
// as low as kBottomMargin above the page's lower edge: at 22 with a row of 7, the lowest row ends
// 15 mm above that edge.
constexpr Color kHeaderRed = Color::rgb(203, 25, 25);
constexpr Color kBand = Color::rgb(255, 248, 214);
constexpr Color kCellBorder = Color::grey(220);
constexpr Color kWhite = Color::grey(255);
constexpr double kTableMargin = 12;
constexpr double kRowHeight = 7;
constexpr double kContinuedTop = 48;
constexpr double kBottomMargin = 22;
constexpr double kCellPadding = 3;
// How many rows between two progress reports.
constexpr int kProgressEvery = 200;

// The first line of `value` as wrapped to `width`: the part a cell can show.
QString first_line(const PdfCanvas& canvas, const QString& value, double width) {
  // Most cells fit: skip the wrapping when the text is one line that is narrow enough.
  const bool simple = !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')) &&
                      !value.endsWith(QLatin1Char(' '));
  // Measures with the font now set on the canvas, so the body font must be chosen before any cell
  // is drawn.
  if (simple && canvas.measure(value) <= width) return value;
  return canvas.wrap(value, width).first();
}

// The header row and the body rows take their x positions from the same values, which keeps the
// columns aligned on every page.
struct TableGeometry {
  double left = kTableMargin;
  double width = 0;
  double column = 0;
};

// Leaves the small bold font and the red fill set on the canvas; only the text colour is put back.
// The caller has to choose the body font again afterwards.
void draw_header_row(PdfCanvas& canvas, const QStringList& columns, const TableGeometry& g, double y) {
  canvas.set_font(Typeface::Helvetica, FontStyle::Bold, 7.2);
  canvas.set_fill_color(kHeaderRed);
  canvas.set_text_color(kWhite);
  for (qsizetype i = 0; i < columns.size(); ++i) {
    const double x = g.left + g.column * double(i);
    canvas.rect(x, y, g.column, kRowHeight, RectStyle::Fill);
    // The text starts 1.5 mm inside the cell and is held to the cell's width less the padding, so
    // a long header stays in its own column.
    canvas.text_within(x + 1.5, y + 4.6, columns[i], g.column - kCellPadding);
  }
  canvas.set_text_color(pdf::kBlack);
}

QString cell_text(const Row& row, int column) { return column < 0 ? QString() : row.text_at(column); }

QString subtitle_fokontany(const SettingsMap& settings) {
  return QStringLiteral("Fokontany ") + settings.value(QStringLiteral("fokontany"));
}

}  // namespace

// Only spaces change, accents stay: "LISTE DES MÉNAGES" gives "LISTE_DES_MÉNAGES.pdf".
QString table_report_file_name(const QString& title) {
  QString name = title;
  name.replace(QLatin1Char(' '), QLatin1Char('_'));
  return name + QStringLiteral(".pdf");
}

TableReport population_list_report(const Rows& residents, int household_count, const SettingsMap& settings,
                                   const QDate& today) {
  // The headers set here and the cells pushed for each resident below are matched by position
  // alone. A column added, removed or moved in one list has to change in the other.
  TableReport report;
  report.title = QStringLiteral("LISTE DE LA POPULATION");
  report.subtitle = subtitle_fokontany(settings) + QStringLiteral(" — ") + today.toString(QStringLiteral("dd/MM/yyyy"));
  report.columns = {QStringLiteral("Code"), QStringLiteral("Nom complet"), QStringLiteral("Sexe"),
                    QStringLiteral("Naissance"), QStringLiteral("Âge"), QStringLiteral("CIN"),
                    QStringLiteral("Profession"), QStringLiteral("Ménage"), QStringLiteral("Adresse")};
  report.summary = {{QStringLiteral("Population totale"), QString::number(residents.size())},
                    {QStringLiteral("Ménages"), QString::number(household_count)}};
  // Column positions are looked up once, before the loop, and a negative one later gives empty
  // cells through cell_text.
  const int code = residents.column("code"), last = residents.column("last_name"),
            first = residents.column("first_names"), sex = residents.column("sex"),
            birth = residents.column("birth_date"), cin = residents.column("cin_number"),
            profession = residents.column("profession"), household = residents.column("household_code"),
            address = residents.column("address");
  report.rows.reserve(residents.size());
  for (const Row& r : residents) {
    const QString birth_date = cell_text(r, birth);
    // The age is counted at the `today` passed in, the same date as the subtitle shows. When the
    // birth date yields no age, the cell stays empty instead of showing 0.
    const std::optional<int> age = foundation::age_in_years(birth_date, today);
    report.rows.push_back({cell_text(r, code), foundation::person_name(cell_text(r, last), cell_text(r, first)),
                           cell_text(r, sex), foundation::format_date(birth_date),
                           age ? QString::number(*age) : QString(), cell_text(r, cin), cell_text(r, profession),
                           cell_text(r, household), cell_text(r, address)});
  }
  return report;
}

TableReport household_list_report(const Rows& households, const SettingsMap& settings) {
  TableReport report;
  report.title = QStringLiteral("LISTE DES MÉNAGES");
  report.subtitle = subtitle_fokontany(settings);
  report.columns = {QStringLiteral("Code"),      QStringLiteral("Secteur"),    QStringLiteral("Adresse"),
                    QStringLiteral("Membres"),   QStringLiteral("Logement"),   QStringLiteral("Occupation"),
                    QStringLiteral("Eau"),       QStringLiteral("Électricité"), QStringLiteral("Vulnérable")};
  // Same order as the headers above: "member_count" is fourth here as "Membres" is fourth there.
  // Nothing checks the match, so both lists must be edited together.
  const char* const keys[] = {"code",          "sector",       "address",     "member_count", "housing_type",
                              "tenure_status", "water_source", "electricity", "vulnerable"};
  std::vector<int> columns;
  for (const char* key : keys) columns.push_back(households.column(key));
  report.rows.reserve(households.size());
  for (const Row& h : households) {
    QStringList cells;
    cells.reserve(qsizetype(columns.size()));
    for (int column : columns) cells << cell_text(h, column);
    report.rows.push_back(std::move(cells));
  }
  return report;
}

bool layout_table_report(PdfCanvas& canvas, const TableReport& report, const SettingsMap& settings,
                         const ReportProgress& progress) {
  // Both lists above have nine columns and so come out in landscape; six columns or fewer give
  // portrait. The continuation pages reuse this value.
  const auto orientation = report.columns.size() > 6 ? pdf::Orientation::Landscape : pdf::Orientation::Portrait;
  canvas.new_page(pdf::PageSize::A4, orientation);
  const double header_bottom = pdf::draw_letterhead(canvas, settings);
  const double mid = canvas.page_width() / 2;
  canvas.set_font(Typeface::Helvetica, FontStyle::Bold, 14);
  canvas.text(mid, header_bottom + 8, report.title, Align::Center);
  if (!report.subtitle.isEmpty()) {
    canvas.set_font(Typeface::Helvetica, FontStyle::Regular, 8.5);
    canvas.text(mid, header_bottom + 14, report.subtitle, Align::Center);
  }

  // The table's top depends on the summary. With two lines it starts at header_bottom + 34 (22,
  // then twice 5, then 2); with none, at header_bottom + 22.
  double y = header_bottom + 22;
  if (!report.summary.empty()) {
    canvas.set_font(Typeface::Helvetica, FontStyle::Regular, 9);
    for (const auto& [label, value] : report.summary) {
      canvas.text(14, y, label + QStringLiteral(" : ") + value);
      y += 5;
    }
    y += 2;
  }

  TableGeometry g;
  g.width = canvas.page_width() - 2 * kTableMargin;
  // Counting at least one column avoids a division by zero when the report has no headers. On
  // landscape A4, 297 mm wide, the table takes 273 mm, so nine columns are about 30.3 mm each and
  // their text about 27.3 mm.
  const qsizetype column_count = std::max<qsizetype>(report.columns.size(), 1);
  g.column = g.width / double(column_count);
  const double text_width = g.column - kCellPadding;
  const double last_row_top = canvas.page_height() - kBottomMargin;

  draw_header_row(canvas, report.columns, g, y);
  y += kRowHeight;
  // Needed after draw_header_row, which leaves its own bold font on the canvas; first_line would
  // otherwise measure the cells with that font.
  canvas.set_font(Typeface::Helvetica, FontStyle::Regular, 7);
  canvas.set_draw_color(kCellBorder);
  canvas.set_line_width(0.2);

  const int total = int(report.rows.size());
  for (int index = 0; index < total; ++index) {
    // Asked before rows 0, 200, 400 and so on. A stop leaves the current page half drawn and
    // without its footer, so the canvas should then be thrown away, as render_table_report does.
    if (progress && index % kProgressEvery == 0 && !progress(index, total)) return false;
    // Tested before a row is drawn, so a new page begins only when there is a row to put on it.
    // The footer must come before new_page, while the page being left is still the current one.
    if (y > last_row_top) {
      pdf::draw_footer(canvas, settings, QString());
      canvas.new_page(pdf::PageSize::A4, orientation);
      pdf::draw_letterhead(canvas, settings);
      y = kContinuedTop;
      draw_header_row(canvas, report.columns, g, y);
      y += kRowHeight;
      // The letterhead and the header row change the canvas state, so the body font, border colour
      // and line width are all set again.
      canvas.set_font(Typeface::Helvetica, FontStyle::Regular, 7);
      canvas.set_draw_color(kCellBorder);
      canvas.set_line_width(0.2);
    }
    // The band follows the row's index in the report and not its place on the page, so the
    // alternation carries on across a page break. It is filled before the borders are stroked, or
    // it would cover them.
    if (index % 2 == 0) {
      canvas.set_fill_color(kBand);
      canvas.rect(g.left, y, g.width, kRowHeight, RectStyle::Fill);
    }
    const QStringList& cells = report.rows[std::size_t(index)];
    for (qsizetype c = 0; c < report.columns.size(); ++c) {
      const double x = g.left + g.column * double(c);
      canvas.rect(x, y, g.column, kRowHeight, RectStyle::Stroke);
      // A row with fewer texts than there are headers gets empty bordered cells; texts beyond the
      // last header are not drawn.
      const QString value = c < cells.size() ? cells[c] : QString();
      if (!value.isEmpty()) canvas.text(x + 1.4, y + 4.6, first_line(canvas, value, text_width));
    }
    y += kRowHeight;
  }
  // Reports completion, and can still stop the report. With 450 rows the calls are 0, 200, 400 and
  // 450; with no rows this is the only call, with 0 of 0.
  if (progress && !progress(total, total)) return false;
  // Closes the last page only, since the loop has already drawn the footer of each earlier one.
  pdf::draw_footer(canvas, settings, QString());
  return true;
}

std::optional<QByteArray> render_table_report(const TableReport& report, const SettingsMap& settings,
                                              const ReportProgress& progress) {
  // Local to the call, so a stopped report discards the unfinished document with it.
  pdf::HaruCanvas canvas;
  if (!layout_table_report(canvas, report, settings, progress)) return std::nullopt;
  return canvas.finish();
}

AgeReport age_report_of(const ReportFigures& figures) {
  // Takes only what the paper prints; the vulnerable households and the distributions stay behind.
  AgeReport report;
  report.population = figures.population;
  report.male = figures.male;
  report.female = figures.female;
  report.age_rows = figures.age_rows;
  report.households = figures.households;
  report.roofs = figures.roofs;
  return report;
}

QString population_age_report_file_name(const SettingsMap& settings) {
  return QStringLiteral("POPULATION_TRANCHE_AGE_%1.pdf").arg(report_year(settings));
}

namespace {

// The block is centred on A4: 26 + 158 + 26 = 210 mm. The label and value widths must add up to
// kReportWidth (104 + 54 = 158), because the value is right-aligned from that total and not from
// its own cell.
constexpr double kReportLeft = 26;
constexpr double kReportWidth = 158;
constexpr double kLabelWidth = 104;
constexpr double kValueWidth = 54;
constexpr double kCellHeight = 8;
constexpr Color kReportBorder = Color::grey(120);

// A label cell and a value cell side by side; returns the y below them.
double two_cell_row(PdfCanvas& canvas, double y, const QString& label, const QString& value) {
  // Sets its own border colour and font, so it can follow any other drawing, but it leaves the
  // 10.5 bold font on the canvas.
  canvas.set_draw_color(kReportBorder);
  canvas.rect(kReportLeft, y, kLabelWidth, kCellHeight);
  canvas.rect(kReportLeft + kLabelWidth, y, kValueWidth, kCellHeight);
  canvas.set_font(Typeface::Helvetica, FontStyle::Bold, 10.5);
  canvas.text(kReportLeft + 3, y + 5.6, label);
  canvas.text(kReportLeft + kReportWidth - 4, y + 5.6, value, Align::Right);
  return y + kCellHeight;
}

// Lines `pitch_factor` × the font size apart, from baseline `y`.
void text_lines(PdfCanvas& canvas, double x, double y, const QStringList& lines, double pitch_factor,
                Align align = Align::Left) {
  // Reads the size of the font now set, so the font must be chosen before the call. At 15 points
  // and a factor of 1.2 the lines are 18 points apart, or 6.35 mm.
  const double pitch = canvas.font().size * pitch_factor / pdf::kPointsPerMm;
  for (qsizetype i = 0; i < lines.size(); ++i) canvas.text(x, y + pitch * double(i), lines[i], align);
}

}  // namespace

void layout_population_age_report(PdfCanvas& canvas, const SettingsMap& settings, const AgeReport& report) {
  // One page with mostly fixed positions: nothing here starts a second page, so whatever makes the
  // upper part longer uses up the room above the signature block.
  canvas.new_page(pdf::PageSize::A4, pdf::Orientation::Portrait);
  const double w = canvas.page_width();

  QStringList address;
  const std::pair<const char*, const char*> address_lines[] = {
      {"Faritra : ", "region"}, {"Distrika : ", "district"}, {"Commune : ", "commune"},
      {"Adresse : ", "address"}, {"Fokontany : ", "fokontany"}};
  // An empty setting is skipped with its label, and the lines after it move up instead of leaving
  // a gap.
  for (const auto& [label, key] : address_lines) {
    const QString value = settings.value(QString::fromLatin1(key));
    if (!value.isEmpty()) address << QString::fromUtf8(label) + value;
  }
  canvas.set_font(Typeface::Helvetica, FontStyle::Regular, 9);
  text_lines(canvas, 16, 18, address, 1.55);

  QString logo;
  // The first logo setting that is not empty wins, the centre one being tried before the left and
  // the right.
  for (const char* key : {"logo_center", "logo_left", "logo_right"}) {
    logo = settings.value(QString::fromLatin1(key));
    if (!logo.isEmpty()) break;
  }
  pdf::place_image(canvas, logo, w / 2 - 17, 10, 34, 34);

  const QString fokontany = settings.value(QStringLiteral("fokontany"));
  canvas.set_font(Typeface::Helvetica, FontStyle::Bold, 15);
  // The four baselines run from 55 to about 74 mm, just above the first box at 79. Without a
  // fokontany name, a line of 24 dots takes its place.
  text_lines(canvas, w / 2, 55,
             {QStringLiteral("NOMBRE DE POPULATION ET TRANCHE D'AGE"), QStringLiteral("NOMBRE DE FOYER ET TOIT"),
              QStringLiteral("FOKONTANY ") + (fokontany.isEmpty() ? QString(24, QLatin1Char('.')) : fokontany.toUpper()),
              QStringLiteral("ANNEE : ") + report_year(settings)},
             1.2, Align::Center);

  // Each row returns the y below it: three rows of 8 mm go from 79 to 103, and the gap brings the
  // age table to 113.
  double y = 79;
  y = two_cell_row(canvas, y, QStringLiteral("NOMBRE DE POPULATION"), QString::number(report.population));
  y = two_cell_row(canvas, y, QStringLiteral("LAHY"), QString::number(report.male));
  y = two_cell_row(canvas, y, QStringLiteral("VAVY"), QString::number(report.female));
  y += 10;

  // The age table: a label column and three centred numbers.
  const double widths[] = {62, 32, 32, 32};
  // Draws at the shared y and then moves it down one row, so calls stack up in order. The font is
  // left to the caller, and `cells` must hold four texts. The widths add up to 158 (62 + 3 × 32),
  // in line with the boxes above.
  const auto table_row = [&](const QStringList& cells, bool header) {
    double x = kReportLeft;
    canvas.set_draw_color(kReportBorder);
    for (int i = 0; i < 4; ++i) {
      canvas.rect(x, y, widths[i], kCellHeight);
      if (header || i > 0)
        canvas.text(x + widths[i] / 2, y + 5.6, cells[i], Align::Center);
      else
        canvas.text(x + 3, y + 5.6, cells[i]);
      x += widths[i];
    }
    y += kCellHeight;
  };
  canvas.set_font(Typeface::Helvetica, FontStyle::Bold, 11);
  table_row({QStringLiteral("TRANCHE D'AGE"), QStringLiteral("LAHY"), QStringLiteral("VAVY"), QStringLiteral("TOTAL")},
            true);
  canvas.set_font(Typeface::Helvetica, FontStyle::Bold, 10);
  for (const AgeRow& row : report.age_rows)
    table_row({row.label, QString::number(row.male), QString::number(row.female), QString::number(row.total)},
              false);

  // Continues from wherever the age table ended, so each further age group pushes this section 8
  // mm lower.
  y += 11;
  canvas.set_font(Typeface::Helvetica, FontStyle::Bold, 13);
  canvas.text(kReportLeft, y, QStringLiteral("NOMBRE DE FOYER ET TOIT :"));
  y += 5;
  y = two_cell_row(canvas, y, QStringLiteral("Nombre de foyer"), QString::number(report.households));
  two_cell_row(canvas, y, QStringLiteral("Nombre de toit"), QString::number(report.roofs));

  // The signature block, the stamp over the signature.
  canvas.set_font(Typeface::Helvetica, FontStyle::Bold, 11);
  // Placed from the page's edges and not from y, so the block stays put however long the table is.
  canvas.text(w - 43, 265, QStringLiteral("LE CHEF FOKONTANY"), Align::Center);
  pdf::place_image(canvas, settings.value(QStringLiteral("signature_image")), w - 59, 269, 30, 16);
  // Drawn after the signature so that it lies on top: the signature covers 269 to 285 mm down the
  // page, the stamp 265 to 295.
  pdf::place_image(canvas, settings.value(QStringLiteral("stamp_image")), w - 61, 265, 30, 30);
  canvas.set_font(Typeface::Helvetica, FontStyle::Regular, 11);
  canvas.text(w - 43, 292, settings.value(QStringLiteral("chief_name")), Align::Center);
}

QByteArray render_population_age_report(const SettingsMap& settings, const AgeReport& report) {
  // There is no progress callback here, so unlike the table report this one cannot be stopped and
  // always returns bytes unless something throws.
  pdf::HaruCanvas canvas;
  layout_population_age_report(canvas, settings, report);
  return canvas.finish();
}

}  // namespace korindala::admin
