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

constexpr double kLeft = 17;
constexpr double kBodySize = 10.5;
constexpr double kLineStep = 5.1;
constexpr double kSectionGap = 4;
constexpr double kParagraphGap = 1.6;
constexpr double kSignatureHeight = 44;
// Positions add up line steps; an item landing exactly on the limit still fits.
constexpr double kSlack = 1e-6;
constexpr Color kHeadingRed = Color::rgb(159, 16, 21);
constexpr Color kGold = Color::rgb(231, 173, 0);
constexpr Color kMuted = Color::grey(95);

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

// One step of the text that flows over the pages after the heading: a section title, a line, a
// row of the attendance or the signature block.
struct FlowItem {
  enum class Kind { Title, Line, Note, Row, Signatures };
  Kind kind = Kind::Line;
  QString text;
  QString value;         // a row's value
  bool justify = false;  // a line that is not the last of its paragraph
  double space = 0;      // above the item, dropped at the top of a page
  double room = 0;       // needed under the item's baseline for it to start on a page
  double advance = 0;    // from the item's baseline to the next one's
  bool keep_with_previous = false;
  int page = 1;
  double y = 0;
};

class MinutesWriter {
 public:
  MinutesWriter(PdfCanvas& canvas, const FormValues& meeting, const SettingsMap& settings)
      : canvas_(canvas), m_(meeting), settings_(settings) {}

  void run() {
    canvas_.new_page(PageSize::A4, Orientation::Portrait);
    const double header = draw_letterhead(canvas_, settings_);
    page_top_ = header + 9;
    const double flow_start = heading(header + 10);

    section(QStringLiteral("ORDRE DU JOUR"), m_.value(QStringLiteral("agenda")));
    attendance();
    section(QStringLiteral("PROCÈS-VERBAL / RÉSUMÉ DES DÉBATS"), m_.value(QStringLiteral("minutes")));
    section(QStringLiteral("DÉCISIONS PRISES"), m_.value(QStringLiteral("decisions")));
    // The signatures close the text: they go over to a new page only with its last two lines
    // (the title above them too when there are fewer).
    flow_.back().keep_with_previous = flow_.back().kind != FlowItem::Kind::Title;
    FlowItem& signatures = add(FlowItem::Kind::Signatures, {}, kSectionGap, kSignatureHeight, 3 + kSignatureHeight);
    signatures.keep_with_previous = true;

    const int pages = paginate(flow_start);
    int page = 1;
    for (const FlowItem& item : flow_) {
      while (page < item.page) {
        footer(page, pages);
        canvas_.new_page(PageSize::A4, Orientation::Portrait);
        draw_letterhead(canvas_, settings_);
        ++page;
      }
      draw(item);
    }
    footer(page, pages);
  }

 private:
  double width() const { return canvas_.page_width() - 2 * kLeft; }
  // The lowest baseline allowed, 297 - 24 = 273 mm on A4, which leaves the rest to the footer.
  double limit() const { return canvas_.page_height() - 24; }

  void footer(int page, int pages) {
    const QString date = m_.value(QStringLiteral("meeting_date"));
    QString reference = QStringLiteral("Procès-verbal");
    if (!date.isEmpty()) reference += QStringLiteral(" du ") + foundation::format_date(date);
    reference += QStringLiteral(" — page %1/%2").arg(page).arg(pages);
    draw_footer(canvas_, settings_, reference);
  }

  // The title, the meeting's identity in its box; returns where the flow starts.
  double heading(double y) {
    const double mid = canvas_.page_width() / 2;
    canvas_.set_text_color(kBlack);
    canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 15);
    canvas_.text(mid, y, QStringLiteral("PROCÈS-VERBAL DE RÉUNION"), Align::Center);
    y += 7.5;
    canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 12);
    for (const QString& line : canvas_.wrap(value_or_dash(m_, "title"), width())) {
      canvas_.text(mid, y, line, Align::Center);
      y += 5.6;
    }
    y += 2;

    const QString time = m_.value(QStringLiteral("start_time")).trimmed();
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Type de réunion"), value_or_dash(m_, "meeting_type")},
        {QStringLiteral("Date"), long_date_or_dash(m_.value(QStringLiteral("meeting_date")))},
        {QStringLiteral("Heure"), time.isEmpty() ? QStringLiteral("—") : time},
        {QStringLiteral("Lieu"), value_or_dash(m_, "location")},
        {QStringLiteral("Date de convocation"), long_date_or_dash(m_.value(QStringLiteral("convocation_date")))},
    };
    constexpr double kLabelWidth = 44;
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
    canvas_.rect(kLeft, y, width(), height, RectStyle::FillStroke);
    canvas_.set_draw_color(kBlack);
    double row_y = y + 6.2;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 10);
      canvas_.text(kLeft + 4, row_y, rows[i].first + QStringLiteral(" :"));
      canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
      for (const QString& line : values[i]) {
        canvas_.text(kLeft + 4 + kLabelWidth, row_y, line);
        row_y += 5.2;
      }
    }
    return y + height + 9;
  }

  FlowItem& add(FlowItem::Kind kind, const QString& text, double space, double room, double advance) {
    FlowItem item;
    item.kind = kind;
    item.text = text;
    item.space = space;
    item.room = room;
    item.advance = advance;
    // A section title stays with the first two lines under it.
    const std::size_t n = flow_.size();
    item.keep_with_previous = kind != FlowItem::Kind::Title &&
                              ((n >= 1 && flow_[n - 1].kind == FlowItem::Kind::Title) ||
                               (n >= 2 && flow_[n - 2].kind == FlowItem::Kind::Title));
    flow_.push_back(item);
    return flow_.back();
  }

  void section_title(const QString& title) {
    // A section's gap is the room above the next title (or the signatures).
    add(FlowItem::Kind::Title, title, flow_.empty() ? 0 : kSectionGap, 6 + 2 * kLineStep, 7);
  }

  // Paragraphs of justified lines, the last line of each flush left and never alone at the top
  // of a page; "Néant." for an empty text.
  void section(const QString& title, const QString& text) {
    section_title(title);
    if (text.trimmed().isEmpty()) {
      add(FlowItem::Kind::Note, QStringLiteral("Néant."), 0, 0, kLineStep);
      return;
    }
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, kBodySize);
    const QStringList paragraphs = paragraphs_of(text);
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
      const QStringList lines = canvas_.wrap(paragraphs[p], width());
      for (qsizetype i = 0; i < lines.size(); ++i) {
        const double space = p > 0 && i == 0 ? kParagraphGap : 0;
        FlowItem& line = add(FlowItem::Kind::Line, lines[i], space, 0, kLineStep);
        line.justify = i + 1 < lines.size();
        if (i > 0 && i + 1 == lines.size()) line.keep_with_previous = true;
      }
    }
  }

  void attendance() {
    section_title(QStringLiteral("PRÉSENCES ET QUORUM"));
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Nombre de présents"), value_or_dash(m_, "attendees_count")},
        {QStringLiteral("Membres concernés"), value_or_dash(m_, "eligible_count")},
        {QStringLiteral("Quorum"), value_or_dash(m_, "quorum_status")},
    };
    for (const auto& [label, value] : rows)
      add(FlowItem::Kind::Row, label + QStringLiteral(" : "), 0, 0, kLineStep).value = value;
  }

  // Gives every item its page and baseline; returns the number of pages. An item that does not
  // fit starts a new page and takes along the items before it that must stay with it, unless
  // they began the page themselves. The first page begins with the heading.
  int paginate(double start) {
    int page = 1;
    double y = start;
    bool at_top = false;
    std::size_t first_on_page = 0;
    bool page_begins_with_flow = false;
    for (std::size_t i = 0; i < flow_.size();) {
      FlowItem& item = flow_[i];
      const double at = at_top ? y : y + item.space;
      const bool opens_page = page_begins_with_flow && i == first_on_page;
      if (!opens_page && at + item.room > limit() + kSlack) {
        std::size_t from = i;
        while (from > first_on_page && flow_[from].keep_with_previous) --from;
        if (from == first_on_page && page_begins_with_flow) from = i;
        ++page;
        y = page_top_;
        at_top = page_begins_with_flow = true;
        first_on_page = i = from;
        continue;
      }
      item.page = page;
      item.y = at;
      y = at + item.advance;
      at_top = false;
      ++i;
    }
    return page;
  }

  void draw(const FlowItem& item) {
    canvas_.set_text_color(kBlack);
    switch (item.kind) {
      case FlowItem::Kind::Title:
        canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 10.5);
        canvas_.set_text_color(kHeadingRed);
        canvas_.text(kLeft, item.y, item.text);
        canvas_.set_draw_color(kGold);
        canvas_.set_line_width(0.35);
        canvas_.line(kLeft, item.y + 1.6, kLeft + width(), item.y + 1.6);
        canvas_.set_draw_color(kBlack);
        canvas_.set_text_color(kBlack);
        break;
      case FlowItem::Kind::Note:
        canvas_.set_font(Typeface::Helvetica, FontStyle::Italic, kBodySize);
        canvas_.set_text_color(kMuted);
        canvas_.text(kLeft, item.y, item.text);
        canvas_.set_text_color(kBlack);
        break;
      case FlowItem::Kind::Line:
        canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, kBodySize);
        canvas_.text(kLeft, item.y, item.text, item.justify ? Align::Justify : Align::Left, width());
        break;
      case FlowItem::Kind::Row:
        canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, kBodySize);
        canvas_.text(kLeft, item.y, item.text);
        canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, kBodySize);
        canvas_.text(kLeft + 44, item.y, item.value);
        break;
      case FlowItem::Kind::Signatures:
        signatures(item.y + 3);
        break;
    }
  }

  // The place and date, then the two signature lines side by side.
  void signatures(double y) {
    const double w = canvas_.page_width();
    const QString date = m_.value(QStringLiteral("meeting_date")).trimmed();
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
    canvas_.text(w - kLeft, y,
                 QStringLiteral("Fait à ") + paper_place(settings_) + QStringLiteral(", le ") +
                     foundation::format_date_long(date.isEmpty() ? foundation::today_iso() : date),
                 Align::Right);
    const double columns[] = {kLeft + width() / 4, kLeft + 3 * width() / 4};
    const QString titles[] = {QStringLiteral("Le Président de séance"), QStringLiteral("Le Secrétaire de séance")};
    const QString names[] = {m_.value(QStringLiteral("president")).trimmed(),
                             m_.value(QStringLiteral("secretary")).trimmed()};
    for (int i = 0; i < 2; ++i) {
      canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 10);
      canvas_.text(columns[i], y + 10, titles[i], Align::Center);
      canvas_.set_draw_color(Color::grey(110));
      canvas_.set_line_width(0.25);
      canvas_.dashed_line(columns[i] - 30, y + 31, columns[i] + 30, y + 31, 0.8, 0.8);
      canvas_.set_draw_color(kBlack);
      canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
      canvas_.text(columns[i], y + 36, names[i].isEmpty() ? QStringLiteral("Nom et signature") : names[i],
                   Align::Center);
    }
  }

  PdfCanvas& canvas_;
  const FormValues& m_;
  const SettingsMap& settings_;
  double page_top_ = 0;
  std::vector<FlowItem> flow_;
};

}  // namespace

void layout_minutes(PdfCanvas& canvas, const FormValues& meeting, const SettingsMap& settings) {
  MinutesWriter(canvas, meeting, settings).run();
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
