/*
 * Lays out the minutes of a meeting on A4 pages, for any PdfCanvas. MinutesWriter moves a cursor,
 * y_, down the page in millimetres and draws the blocks in a fixed order; when a block does not
 * fit, ensure_room() closes the page with its footer and opens the next under a new letterhead.
 * The layout runs twice, first on a canvas that only counts pages, then on the real one, so that
 * each footer can give the total. Both passes must take the same decisions, or the totals would be
 * wrong.
 */
#include "activities/minutes_paper.h"

#include <algorithm>

#include "foundation/formatting.h"
#include "foundation/paper/haru_canvas.h"
#include "foundation/paper/page_frame.h"
#include "foundation/paper/pdf_canvas.h"

namespace korindala::activities {

namespace {

using namespace korindala::pdf;
using foundation::FormValues;
using foundation::SettingsMap;

// Used as the margin on both sides: an A4 page of 210 mm leaves 210 - 2 × 17 = 176 mm for the
// text.
constexpr double kLeft = 17;
constexpr double kBodySize = 10.5;
constexpr double kLineStep = 5.1;
constexpr double kSectionGap = 4;
constexpr double kParagraphGap = 1.6;
constexpr double kSignatureHeight = 44;
constexpr Color kHeadingRed = Color::rgb(159, 16, 21);
constexpr Color kGold = Color::rgb(231, 173, 0);
constexpr Color kMuted = Color::grey(95);

// Counts the pages a layout makes, drawing nothing.
class PageCounter final : public PdfCanvas {
 public:
  // The page is still started in the base class, because page size, page count and text wrapping
  // are needed to break pages as the real canvas does.
  void new_page(PageSize size, Orientation orientation) override { start_page(size, orientation); }
  void text(double, double, const QString&, Align, double) override {}
  void line(double, double, double, double) override {}
  void dashed_line(double, double, double, double, double, double) override {}
  void rect(double, double, double, double, RectStyle) override {}
  // Answers true so that the caller continues as it does after an image was drawn.
  bool image(const PdfImage&, double, double, double, double) override { return true; }
};

QString value_or_dash(const FormValues& m, const char* key) {
  const QString v = m.value(QLatin1String(key)).trimmed();
  return v.isEmpty() ? QStringLiteral("—") : v;
}

QString long_date_or_dash(const QString& iso) {
  return iso.trimmed().isEmpty() ? QStringLiteral("—") : foundation::format_date_long(iso);
}

// Paragraphs of a stored text: line ends unified, tabs as spaces.
QStringList paragraphs_of(QString text) {
  // The pair must be replaced before the lone return: the other way round, "a\r\nb" would become
  // two line breaks and gain an empty paragraph.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  text.replace(QChar('\t'), QStringLiteral("    "));
  while (text.endsWith(QChar('\n'))) text.chop(1);
  // Empty paragraphs inside the text are kept, so "a\n\nb\n" gives "a", "" and "b"; only line
  // breaks at the end were dropped.
  return text.split(QChar('\n'));
}

class MinutesWriter {
 public:
  // Canvas, values and settings are held by reference and must outlive the writer.
  MinutesWriter(PdfCanvas& canvas, const FormValues& meeting, const SettingsMap& settings, int total_pages)
      : canvas_(canvas), m_(meeting), settings_(settings), total_(total_pages) {}

  void run() {
    canvas_.new_page(PageSize::A4, Orientation::Portrait);
    y_ = draw_letterhead(canvas_, settings_) + 10;
    heading();
    section(QStringLiteral("ORDRE DU JOUR"), m_.value(QStringLiteral("agenda")));
    attendance();
    section(QStringLiteral("PROCÈS-VERBAL / RÉSUMÉ DES DÉBATS"), m_.value(QStringLiteral("minutes")));
    section(QStringLiteral("DÉCISIONS PRISES"), m_.value(QStringLiteral("decisions")));
    signatures();
    // Closes the last page; earlier pages got their footer in ensure_room().
    footer();
  }

 private:
  double width() const { return canvas_.page_width() - 2 * kLeft; }
  // The lowest baseline allowed, 297 - 24 = 273 mm on A4, which leaves the rest to the footer.
  double limit() const { return canvas_.page_height() - 24; }

  void footer() {
    const QString date = m_.value(QStringLiteral("meeting_date"));
    QString reference = QStringLiteral("Procès-verbal");
    if (!date.isEmpty()) reference += QStringLiteral(" du ") + foundation::format_date(date);
    // The counting pass runs with a total of 0; taking the larger number avoids a text such as
    // "page 1/0".
    reference += QStringLiteral(" — page %1/%2").arg(canvas_.page_count()).arg(std::max(total_, canvas_.page_count()));
    draw_footer(canvas_, settings_, reference);
  }

  // Starts a new page when `needed` mm do not fit below the current line.
  void ensure_room(double needed) {
    // At y_ = 270, a need of 3 mm still fits (273) and one of 4 mm starts a new page. A need of 0
    // only checks the current line.
    if (y_ + needed <= limit()) return;
    // Footer and letterhead may change font and text colour, so both are put back for a paragraph
    // that continues on the new page. Drawing colour and line width are not, so callers set them
    // after this call.
    const Font font = canvas_.font();
    const Color color = canvas_.text_color();
    footer();
    canvas_.new_page(PageSize::A4, Orientation::Portrait);
    y_ = draw_letterhead(canvas_, settings_) + 9;
    canvas_.set_font(font);
    canvas_.set_text_color(color);
  }

  void heading() {
    const double mid = canvas_.page_width() / 2;
    canvas_.set_text_color(kBlack);
    canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 15);
    canvas_.text(mid, y_, QStringLiteral("PROCÈS-VERBAL DE RÉUNION"), Align::Center);
    y_ += 7.5;
    canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 12);
    for (const QString& line : canvas_.wrap(value_or_dash(m_, "title"), width())) {
      canvas_.text(mid, y_, line, Align::Center);
      y_ += 5.6;
    }
    y_ += 2;

    const QString time = m_.value(QStringLiteral("start_time")).trimmed();
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Type de réunion"), value_or_dash(m_, "meeting_type")},
        {QStringLiteral("Date"), long_date_or_dash(m_.value(QStringLiteral("meeting_date")))},
        {QStringLiteral("Heure"), time.isEmpty() ? QStringLiteral("—") : time},
        {QStringLiteral("Lieu"), value_or_dash(m_, "location")},
        {QStringLiteral("Date de convocation"), long_date_or_dash(m_.value(QStringLiteral("convocation_date")))},
    };
    constexpr double kLabelWidth = 44;
    // wrap() measures with the current font, so it must be the one the values are drawn with
    // below.
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
    std::vector<QStringList> values;
    double height = 4;
    for (const auto& row : rows) {
      values.push_back(canvas_.wrap(row.second, width() - kLabelWidth - 8));
      height += 5.2 * double(values.back().size());
    }
    canvas_.set_fill_color(Color::rgb(255, 248, 220));
    canvas_.set_draw_color(Color::rgb(234, 216, 164));
    canvas_.set_line_width(0.3);
    // Filled before the text is written, as the fill would otherwise cover it.
    canvas_.rect(kLeft, y_, width(), height, RectStyle::FillStroke);
    canvas_.set_draw_color(kBlack);
    double y = y_ + 6.2;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 10);
      canvas_.text(kLeft + 4, y, rows[i].first + QStringLiteral(" :"));
      canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
      for (const QString& line : values[i]) {
        canvas_.text(kLeft + 4 + kLabelWidth, y, line);
        y += 5.2;
      }
    }
    y_ += height + 9;
  }

  // A section title with its rule; kept with the first two lines of what follows.
  void section_title(const QString& title) {
    canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 10.5);
    // Asks for 6 + 2 × 5.1 = 16.2 mm, so a title is not drawn lower than 256.8 mm on A4. The font
    // is chosen before this call, which restores it after a page break; the red is set after it.
    ensure_room(6 + 2 * kLineStep);
    canvas_.set_text_color(kHeadingRed);
    canvas_.text(kLeft, y_, title);
    canvas_.set_draw_color(kGold);
    canvas_.set_line_width(0.35);
    canvas_.line(kLeft, y_ + 1.6, kLeft + width(), y_ + 1.6);
    canvas_.set_draw_color(kBlack);
    canvas_.set_text_color(kBlack);
    y_ += 7;
  }

  // Justified paragraphs, the last line of each flush left; "Néant." for an empty text.
  void section(const QString& title, const QString& text) {
    section_title(title);
    // A text of spaces or line breaks alone counts as empty.
    if (text.trimmed().isEmpty()) {
      canvas_.set_font(Typeface::Helvetica, FontStyle::Italic, kBodySize);
      canvas_.set_text_color(kMuted);
      canvas_.text(kLeft, y_, QStringLiteral("Néant."));
      canvas_.set_text_color(kBlack);
      y_ += kLineStep + kSectionGap;
      return;
    }
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, kBodySize);
    const QStringList paragraphs = paragraphs_of(text);
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
      // The gap goes between paragraphs, not before the first.
      if (p > 0) y_ += kParagraphGap;
      const QStringList lines = canvas_.wrap(paragraphs[p], width());
      for (qsizetype i = 0; i < lines.size(); ++i) {
        // Checked for each line, so a long paragraph can run on to the next page.
        ensure_room(0);
        const bool last = i + 1 == lines.size();
        // Justifying the last line would stretch a few words over the full width. A paragraph of
        // one line is its own last line and stays flush left too.
        canvas_.text(kLeft, y_, lines[i], last ? Align::Left : Align::Justify, width());
        y_ += kLineStep;
      }
    }
    y_ += kSectionGap;
  }

  void attendance() {
    section_title(QStringLiteral("PRÉSENCES ET QUORUM"));
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Nombre de présents"), value_or_dash(m_, "attendees_count")},
        {QStringLiteral("Membres concernés"), value_or_dash(m_, "eligible_count")},
        {QStringLiteral("Quorum"), value_or_dash(m_, "quorum_status")},
    };
    for (const auto& [label, value] : rows) {
      ensure_room(0);
      // Set again in each round, since the previous row left the regular font.
      canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, kBodySize);
      const QString head = label + QStringLiteral(" : ");
      canvas_.text(kLeft, y_, head);
      canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, kBodySize);
      // A fixed offset, not the label's width, keeps the three values in one column.
      canvas_.text(kLeft + 44, y_, value);
      y_ += kLineStep;
    }
    y_ += kSectionGap;
  }

  // The place and date, then the two signature lines side by side, never split over two pages.
  void signatures() {
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
    // Room for the whole block is asked for once, before anything is drawn. Its lowest text lies 3
    // + 36 = 39 mm below the start, within the 44 mm reserved.
    ensure_room(kSignatureHeight);
    const double w = canvas_.page_width();
    // Without a meeting date, the signing line below takes today's date.
    const QString date = m_.value(QStringLiteral("meeting_date")).trimmed();
    y_ += 3;
    canvas_.text(w - kLeft, y_,
                 QStringLiteral("Fait à ") + paper_place(settings_) + QStringLiteral(", le ") +
                     foundation::format_date_long(date.isEmpty() ? foundation::today_iso() : date),
                 Align::Right);
    // Centres of the two halves of the text width, 17 + 44 = 61 mm and 17 + 132 = 149 mm on A4.
    // The 60 mm lines then run from 31 to 91 and from 119 to 179, without touching.
    const double columns[] = {kLeft + width() / 4, kLeft + 3 * width() / 4};
    const QString titles[] = {QStringLiteral("Le Président de séance"), QStringLiteral("Le Secrétaire de séance")};
    const QString names[] = {m_.value(QStringLiteral("president")).trimmed(),
                             m_.value(QStringLiteral("secretary")).trimmed()};
    for (int i = 0; i < 2; ++i) {
      canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 10);
      canvas_.text(columns[i], y_ + 10, titles[i], Align::Center);
      canvas_.set_draw_color(Color::grey(110));
      canvas_.set_line_width(0.25);
      canvas_.dashed_line(columns[i] - 30, y_ + 31, columns[i] + 30, y_ + 31, 0.8, 0.8);
      canvas_.set_draw_color(kBlack);
      canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
      // A missing name leaves a caption under the line, to be completed by hand.
      canvas_.text(columns[i], y_ + 36, names[i].isEmpty() ? QStringLiteral("Nom et signature") : names[i],
                   Align::Center);
    }
    y_ += kSignatureHeight;
  }

  PdfCanvas& canvas_;
  const FormValues& m_;
  const SettingsMap& settings_;
  int total_;
  double y_ = 0;
};

}  // namespace

void layout_minutes(PdfCanvas& canvas, const FormValues& meeting, const SettingsMap& settings) {
  PageCounter counter;
  // First pass, for the page count alone; its total of 0 affects only footer texts, which this
  // canvas does not draw.
  MinutesWriter(counter, meeting, settings, 0).run();
  MinutesWriter(canvas, meeting, settings, counter.page_count()).run();
}

QByteArray render_minutes_pdf(const FormValues& meeting, const SettingsMap& settings) {
  HaruCanvas canvas;
  layout_minutes(canvas, meeting, settings);
  // The bytes are taken after the layout has drawn its last footer.
  return canvas.finish();
}

QString minutes_file_name(const FormValues& meeting) {
  const QString date = meeting.value(QStringLiteral("meeting_date")).trimmed();
  // Only a real date goes into the name, so that no typed text reaches the path.
  if (!foundation::parse_iso_date(date)) return QStringLiteral("PROCES_VERBAL.pdf");
  // Keeps the ten characters of YYYY-MM-DD: a meeting of 2024-03-05 gives
  // PROCES_VERBAL_2024-03-05.pdf.
  return QStringLiteral("PROCES_VERBAL_%1.pdf").arg(date.left(10));
}

}  // namespace korindala::activities
