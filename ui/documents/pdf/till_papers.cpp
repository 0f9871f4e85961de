/*
 * Turns a day's till closing or a month's cash report into A4 pages with a letterhead, tables,
 * signature lines and numbered footers. Each paper is written twice by the same function: first
 * onto a canvas that only counts pages, then onto the real one, so that every footer can name the
 * total. A Writer carries the vertical position down the page; its blocks check the room left,
 * break the page if needed, draw, and move the position on. A write function must call start()
 * first and finish() last, since these open the first page and put the footer on the last one. The
 * public functions wrap this for a given canvas or for a LaidOutPaper, and build the file names.
 */
#include "documents/pdf/till_papers.h"

#include <QTimeZone>

#include <QDateTime>

#include <algorithm>
#include <functional>

#include "foundation/formatting.h"
#include "foundation/paper/page_frame.h"
#include "foundation/paper/pdf_canvas.h"

namespace korindala::pdf {
namespace {

using documents::MethodTotal;
using documents::ServiceTotal;
using documents::TillClosing;
using foundation::SettingsMap;

// Left margin in mm, also kept free on the right: A4 portrait is 210 mm wide, which leaves 210 - 2
// × 17 = 176 mm for content.
constexpr double kLeft = 17;
// Distance in mm from one table or fact row to the next, and the unit in which the blocks reserve
// room.
constexpr double kRow = 5.2;
// Room reserved for the whole signature block. Its lowest text sits 32 mm below the starting
// position (2 + 30), so a change to the offsets in signatures() must stay within this value.
constexpr double kSignatureHeight = 36;
constexpr Color kHeadingRed = Color::rgb(159, 16, 21);
constexpr Color kGold = Color::rgb(231, 173, 0);
constexpr Color kRule = Color::grey(200);
constexpr Color kMuted = Color::grey(95);
constexpr Color kBand = Color::rgb(255, 248, 220);

// Counts the pages a layout makes, drawing nothing.
class PageCounter final : public PdfCanvas {
 public:
  // Starting the page is the one real effect here: it keeps the page count and the page size that
  // Writer reads to decide its breaks. Fonts and text measuring are not overridden, so wrapping
  // still works during the count.
  void new_page(PageSize size, Orientation orientation) override { start_page(size, orientation); }
  void text(double, double, const QString&, Align, double) override {}
  void line(double, double, double, double) override {}
  void dashed_line(double, double, double, double, double, double) override {}
  void rect(double, double, double, double, RectStyle) override {}
  bool image(const PdfImage&, double, double, double, double) override { return true; }
};

// Describes one table column. A width of 0 only makes sense for the last column, because it takes
// everything up to the right margin and leaves nothing for a column after it.
struct Column {
  QString title;
  double width;  // mm; the last column takes what is left when 0
  Align align = Align::Left;
};

// Month in lower case French, counted from 1; a number outside 1 to 12 gives an empty string
// instead of reading past the array.
QString month_name(int month) {
  static const char* const names[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                      "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
  return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

// Up to 12 significant digits without trailing zeros: 3.0 prints as "3" and 2.5 as "2.5", and the
// tiny error of a sum such as 0.1 + 0.2 disappears.
QString count_text(double n) { return QString::number(n, 'g', 12); }

// Pages of A4 portrait with letterhead and footer, text flowing down them.
class Writer {
 public:
  // The canvas and the settings are kept by reference and must outlive the Writer. A total of 0
  // means that the number of pages is not known yet, as in the counting run.
  Writer(PdfCanvas& canvas, const SettingsMap& settings, QString reference, int total_pages)
      : canvas_(canvas),
        settings_(settings),
        reference_(std::move(reference)),
        total_(total_pages),
        currency_(foundation::setting_or(settings, QStringLiteral("default_currency"), QStringLiteral("Ar"))) {}

  QString amount(double v) const { return foundation::format_amount(v, currency_); }
  double width() const { return canvas_.page_width() - 2 * kLeft; }

  void start() {
    // Remembers where this paper begins on a canvas that may already hold others. With 3 pages
    // present it becomes 4, so the canvas's fifth page is numbered 5 - 4 + 1 = 2.
    first_page_ = canvas_.page_count() + 1;
    canvas_.new_page(PageSize::A4, Orientation::Portrait);
    y_ = draw_letterhead(canvas_, settings_) + 10;
  }
  // next_page() draws a footer only on the page it leaves, so the last page gets its footer here.
  // Call it once, after the last block.
  void finish() { footer(); }

  // Draws without checking for room, as it is meant to follow start() directly, at the top of a
  // fresh page. It also leaves the text colour black for the blocks after it.
  void title(const QString& text, const QString& subtitle) {
    const double mid = canvas_.page_width() / 2;
    canvas_.set_text_color(kBlack);
    canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 15);
    canvas_.text(mid, y_, text, Align::Center);
    y_ += 7;
    canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 12);
    canvas_.text(mid, y_, subtitle, Align::Center);
    y_ += 9;
  }

  // Label and value pairs in a tinted box, in two columns: `left` beside `right`.
  void facts(const std::vector<std::pair<QString, QString>>& left, const std::vector<std::pair<QString, QString>>& right) {
    // The longer list sets the height of the box: three rows give 3.5 + 3 × 5.2 = 19.1 mm. The
    // shorter column just ends earlier.
    const std::size_t lines = std::max(left.size(), right.size());
    const double height = 3.5 + kRow * double(lines);
    ensure_room(height);
    canvas_.set_fill_color(kBand);
    canvas_.set_draw_color(Color::rgb(234, 216, 164));
    canvas_.set_line_width(0.3);
    // The box goes down before the text, otherwise its fill would cover the words.
    canvas_.rect(kLeft, y_, width(), height, RectStyle::FillStroke);
    const double half = width() / 2;
    // Each column works on its own copy of the position, so both start at the same height; y_
    // moves once, after the two are drawn.
    const auto column = [&](const std::vector<std::pair<QString, QString>>& rows, double x, double value_at) {
      double y = y_ + 5.5;
      for (const auto& [label, value] : rows) {
        canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 9.5);
        canvas_.text(x, y, label + QStringLiteral(" :"));
        canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 9.5);
        canvas_.text(x + value_at, y, value);
        y += kRow;
      }
    };
    column(left, kLeft + 4, 42);
    column(right, kLeft + half + 12, 30);
    y_ += height + 6;
  }

  // A section title with its rule, kept with the first lines below it.
  void section(const QString& title) {
    canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 10.5);
    // Reserves 8 + 3 × 5.2 = 23.6 mm. The heading uses 6.5 and a table then asks for 10.4, 16.9
    // together, so the table's own check cannot push it to the next page and leave the heading
    // behind.
    ensure_room(8 + 3 * kRow);
    // Colours are set after the room check, because a page break resets the text colour to black
    // and draws a footer and a letterhead in between.
    canvas_.set_text_color(kHeadingRed);
    canvas_.text(kLeft, y_, title);
    canvas_.set_draw_color(kGold);
    canvas_.set_line_width(0.35);
    canvas_.line(kLeft, y_ + 1.6, kLeft + width(), y_ + 1.6);
    canvas_.set_text_color(kBlack);
    y_ += 6.5;
  }

  // A table: its header again on every page it runs over; a last bold row when given.
  void table(const std::vector<Column>& columns, const std::vector<QStringList>& rows, const QStringList& total = {}) {
    std::vector<double> x, w;
    double at = kLeft;
    for (const Column& c : columns) {
      // For the service columns, 110 and 25 mm are taken, so the amount column starts at 152 and
      // gets 17 + 176 - 152 = 41 mm.
      const double cw = c.width > 0 ? c.width : kLeft + width() - at;
      x.push_back(at);
      w.push_back(cw);
      at += cw;
    }
    // Draws one row at the current position and moves down by kRow. It does not check for room, so
    // the caller must. A row with fewer cells than columns leaves the rest blank, and extra cells
    // are ignored.
    const auto cells = [&](const QStringList& row, bool bold) {
      // The font has to be chosen before the cells are measured, since bold text is wider than
      // regular text.
      canvas_.set_font(Typeface::Helvetica, bold ? FontStyle::Bold : FontStyle::Regular, 9);
      for (std::size_t i = 0; i < columns.size() && i < std::size_t(row.size()); ++i) {
        QString text = row[qsizetype(i)];
        // A row is exactly one line high, so a text too wide for its column is cut to its first
        // wrapped line.
        if (canvas_.measure(text) > w[i] - 2) text = canvas_.wrap(text, w[i] - 2).value(0);
        // A left-aligned column after a right-aligned one keeps clear of its figures.
        const bool after_figures = i > 0 && columns[i - 1].align == Align::Right;
        // Right-aligned text is anchored 1 mm inside the column's right edge. In the monthly table
        // the last figures end at 130 mm and the closing column starts at 131; its text begins at
        // 135, which leaves 5 mm between them.
        const double tx = columns[i].align == Align::Right ? x[i] + w[i] - 1 : x[i] + (after_figures ? 4 : 1);
        canvas_.text(tx, y_, text, columns[i].align == Align::Right ? Align::Right : Align::Left);
      }
      canvas_.set_draw_color(kRule);
      canvas_.set_line_width(0.2);
      canvas_.line(kLeft, y_ + 1.8, kLeft + width(), y_ + 1.8);
      y_ += kRow;
    };
    const auto header = [&] {
      QStringList titles;
      for (const Column& c : columns) titles << c.title;
      canvas_.set_text_color(kMuted);
      cells(titles, true);
      canvas_.set_text_color(kBlack);
    };
    // Asks for the header and one more row together, so that a header is not left alone at the
    // foot of a page.
    ensure_room(2 * kRow);
    header();
    for (const QStringList& row : rows) {
      // Tests and breaks by hand instead of calling ensure_room(), because the header must be
      // drawn again when a break happens.
      if (needs_page(kRow)) {
        next_page();
        header();
      }
      cells(row, false);
    }
    if (!total.isEmpty()) {
      if (needs_page(kRow)) next_page();
      cells(total, true);
    }
    y_ += 3;
  }

  // Lines of text, each wrapped; "Néant." in grey italics when there are none.
  void lines(const QStringList& texts) {
    // An empty list still prints a line, so a section without entries reads as "none" and not as
    // something left out.
    if (texts.isEmpty()) {
      canvas_.set_font(Typeface::Helvetica, FontStyle::Italic, 10);
      canvas_.set_text_color(kMuted);
      ensure_room(kRow);
      canvas_.text(kLeft, y_, QStringLiteral("Néant."));
      canvas_.set_text_color(kBlack);
      y_ += kRow + 3;
      return;
    }
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 9.5);
    for (const QString& t : texts)
      for (const QString& l : canvas_.wrap(t, width())) {
        // Room is checked for each wrapped line, so a long text may continue on the next page. The
        // font survives the break because next_page() restores it.
        ensure_room(kRow);
        canvas_.text(kLeft, y_, l);
        y_ += 5;
      }
    y_ += 3;
  }

  // The seal in large capitals in a frame, and what it is for.
  void seal(const QString& printed) {
    const QString note = QStringLiteral(
        "Empreinte du journal de Korindala à la clôture : toute réécriture antérieure de la caisse ou du journal la "
        "change. Rangez ce procès-verbal signé dans le classeur du bureau.");
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 8.5);
    // The note is wrapped in the font it is later drawn in, as its number of lines sets the
    // frame's height: two lines give 16 + 2 × 4.2 = 24.4 mm. The 8 mm taken off are the 4 mm of
    // padding on each side.
    const QStringList wrapped = canvas_.wrap(note, width() - 8);
    const double height = 16 + 4.2 * double(wrapped.size());
    // Room for the whole frame is secured before any of it is drawn, so the border and its text
    // stay on one page.
    ensure_room(height);
    canvas_.set_draw_color(kHeadingRed);
    canvas_.set_line_width(0.5);
    canvas_.rect(kLeft, y_, width(), height, RectStyle::Stroke);
    canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 9);
    canvas_.set_text_color(kHeadingRed);
    canvas_.text(kLeft + 4, y_ + 5.5, QStringLiteral("SCEAU DE LA CLÔTURE"));
    canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 17);
    canvas_.set_text_color(kBlack);
    canvas_.text(kLeft + width() - 4, y_ + 7.5, printed, Align::Right);
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 8.5);
    double y = y_ + 13.5;
    for (const QString& l : wrapped) {
      canvas_.text(kLeft + 4, y, l);
      y += 4.2;
    }
    y_ += height + 5;
  }

  // "Fait à …, le …", then the two signature lines side by side, never split over two pages.
  void signatures(const QString& date, const QString& left_title, const QString& left_name,
                  const QString& right_title, const QString& right_name) {
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
    // The only room check of the block: everything below is placed from y_ without another one,
    // which keeps the date, titles and lines together.
    ensure_room(kSignatureHeight);
    y_ += 2;
    canvas_.text(kLeft + width(), y_,
                 QStringLiteral("Fait à ") + paper_place(settings_) + QStringLiteral(", le ") +
                     foundation::format_date_long(date),
                 Align::Right);
    // Centres at a quarter and three quarters of the content width, 61 and 149 mm on A4. With 30
    // mm on either side the lines run from 31 to 91 and from 119 to 179.
    const double columns[] = {kLeft + width() / 4, kLeft + 3 * width() / 4};
    const QString titles[] = {left_title, right_title};
    // Names are trimmed first, so one made only of spaces counts as empty and gets the "Nom et
    // signature" prompt under its line.
    const QString names[] = {left_name.trimmed(), right_name.trimmed()};
    for (int i = 0; i < 2; ++i) {
      canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 10);
      canvas_.text(columns[i], y_ + 9, titles[i], Align::Center);
      canvas_.set_draw_color(Color::grey(110));
      canvas_.set_line_width(0.25);
      canvas_.dashed_line(columns[i] - 30, y_ + 25, columns[i] + 30, y_ + 25, 0.8, 0.8);
      canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
      canvas_.text(columns[i], y_ + 30, names[i].isEmpty() ? QStringLiteral("Nom et signature") : names[i],
                   Align::Center);
    }
    y_ += kSignatureHeight;
  }

 private:
  // The lowest position content may reach; the 24 mm below it are left to the footer. On A4 this
  // is 297 - 24 = 273 mm.
  double limit() const { return canvas_.page_height() - 24; }
  // A block that ends exactly at the limit still fits.
  bool needs_page(double needed) const { return y_ + needed > limit(); }
  void ensure_room(double needed) {
    if (needs_page(needed)) next_page();
  }
  // Closes the current page and opens the next. The font in use is restored, but the text colour
  // always becomes black, and the draw colour and line width are not restored, so a block must set
  // those after its room check.
  void next_page() {
    const Font font = canvas_.font();
    // Must come before new_page(): the footer takes its number from the current page count and is
    // drawn on the current page.
    footer();
    canvas_.new_page(PageSize::A4, Orientation::Portrait);
    y_ = draw_letterhead(canvas_, settings_) + 9;
    canvas_.set_font(font);
    canvas_.set_text_color(kBlack);
  }
  void footer() {
    const int page = canvas_.page_count() - first_page_ + 1;
    // In the counting run the total is 0, so the page's own number stands in for it. The two arg()
    // calls apply to the literal alone, so a percent sign in the reference is left as it is.
    draw_footer(canvas_, settings_, reference_ + QStringLiteral(" — page %1/%2").arg(page).arg(std::max(total_, page)));
  }

  PdfCanvas& canvas_;
  const SettingsMap& settings_;
  QString reference_;
  int total_;
  QString currency_;
  int first_page_ = 1;
  double y_ = 0;
};

std::vector<Column> service_columns() {
  return {{QStringLiteral("Service"), 110}, {QStringLiteral("Quantité"), 25, Align::Right}, {QStringLiteral("Montant"), 0, Align::Right}};
}
std::vector<Column> method_columns() {
  return {{QStringLiteral("Mode de paiement"), 64},
          {QStringLiteral("Recettes"), 36, Align::Right},
          {QStringLiteral("Dépenses"), 36, Align::Right},
          {QStringLiteral("Solde"), 0, Align::Right}};
}

// The total row adds up the counts itself but prints the receipts passed in, not the sum of the
// rows above. Without services the table still has its header and total.
void service_table(Writer& w, const std::vector<ServiceTotal>& services, double receipts) {
  std::vector<QStringList> rows;
  double count = 0;
  for (const ServiceTotal& s : services) {
    rows.push_back({s.label, count_text(s.count), w.amount(s.total)});
    count += s.count;
  }
  w.table(service_columns(), rows, {QStringLiteral("Total des recettes"), count_text(count), w.amount(receipts)});
}

void method_table(Writer& w, const std::vector<MethodTotal>& methods) {
  std::vector<QStringList> rows;
  for (const MethodTotal& m : methods) rows.push_back({m.method, w.amount(m.receipts), w.amount(m.expenses), w.amount(m.balance())});
  w.table(method_columns(), rows);
}

// Runs once for counting and once for drawing, so it must write the same blocks both times and
// change nothing outside the Writer.
void write_closing(Writer& w, const TillClosing& c, const SettingsMap& settings) {
  w.start();
  w.title(QStringLiteral("PROCÈS-VERBAL DE CLÔTURE DE CAISSE"),
          QStringLiteral("Journée du ") + foundation::format_date_long(c.day));
  w.facts({{QStringLiteral("Caissier"), c.cashier_name.isEmpty() ? QStringLiteral("—") : c.cashier_name},
           {QStringLiteral("Clôture le"), foundation::format_utc_stamp_at(c.closed_at)},
           {QStringLiteral("Écritures du jour"), QString::number(c.entry_count)}},
          {{QStringLiteral("Recettes"), w.amount(c.receipts)},
           {QStringLiteral("Dépenses"), w.amount(c.expenses)},
           {QStringLiteral("Solde du jour"), w.amount(c.balance())}});
  w.section(QStringLiteral("RECETTES PAR SERVICE"));
  service_table(w, c.by_service, c.receipts);
  w.section(QStringLiteral("RECETTES ET DÉPENSES PAR MODE DE PAIEMENT"));
  method_table(w, c.by_method);
  w.section(QStringLiteral("NUMÉROS DE REÇUS"));
  QStringList receipts;
  if (c.first_receipt.isEmpty())
    receipts << QStringLiteral("Aucun reçu dans la journée.");
  else
    receipts << QStringLiteral("Premier reçu : %1 — dernier reçu : %2.").arg(c.first_receipt, c.last_receipt)
             << (c.gaps.empty() ? QStringLiteral("Aucun numéro ne manque entre eux.")
                                : QStringLiteral("Numéros absents de la suite, avec leur raison :"));
  // Both values go into one arg() call, which replaces the two markers in a single pass; a reason
  // that itself contains "%2" is printed unchanged.
  for (const documents::ReceiptGap& g : c.gaps) receipts << QStringLiteral("•  %1 : %2.").arg(g.number, g.reason);
  w.lines(receipts);
  w.section(QStringLiteral("ÉCRITURES SUPPRIMÉES AVANT LA CLÔTURE"));
  // When nothing was deleted this stays empty and lines() prints "Néant.".
  QStringList deleted;
  for (const documents::DeletedEntry& d : c.deleted) {
    QStringList parts{QStringLiteral("n° %1").arg(d.id)};
    // Receipt number and author are optional: without them the entry reads "n° 12 — « label » —
    // amount — supprimée le …", with no empty parts between the dashes.
    if (!d.receipt_number.isEmpty()) parts << d.receipt_number;
    parts << QStringLiteral("« %1 »").arg(d.label) << w.amount(d.amount);
    QString who = QStringLiteral("supprimée le ") + foundation::format_utc_stamp_at(d.deleted_at);
    if (!d.deleted_by.isEmpty()) who += QStringLiteral(" par ") + d.deleted_by;
    deleted << QStringLiteral("•  %1 — %2.").arg(parts.join(QStringLiteral(" — ")), who);
  }
  w.lines(deleted);
  w.seal(c.printed_seal());
  // Signed the day the closing was made, which may come after the day it closes.
  const QDateTime made = QDateTime::fromString(c.closed_at, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // The parsed stamp carries no zone and would count as local time. Setting UTC relabels the same
  // clock reading, and the conversion to local time then gives the date on the office's calendar:
  // 22:30 on 5 March is 01:30 on 6 March at UTC+3. A stamp that cannot be parsed falls back to the
  // closed day.
  QDateTime made_utc = made;
  made_utc.setTimeZone(QTimeZone::utc());
  const QString signed_on = made.isValid() ? made_utc.toLocalTime().date().toString(Qt::ISODate) : c.day;
  w.signatures(signed_on, QStringLiteral("Le caissier"), c.cashier_name, QStringLiteral("Le Chef Fokontany"),
               settings.value(QStringLiteral("chief_name")));
  w.finish();
}

void write_month(Writer& w, const documents::MonthlyCashReport& r, const SettingsMap& settings) {
  w.start();
  QString month = month_name(r.month);
  // Only the first letter is raised, so "août" becomes "Août".
  w.title(QStringLiteral("RAPPORT MENSUEL DE CAISSE"),
          month.left(1).toUpper() + month.mid(1) + QStringLiteral(" ") + QString::number(r.year));
  w.facts({{QStringLiteral("Écritures"), QString::number(r.entry_count)},
           {QStringLiteral("Journées"), QString::number(r.days.size())},
           {QStringLiteral("Journées clôturées"), QStringLiteral("%1 sur %2").arg(r.closed_days()).arg(r.days.size())}},
          {{QStringLiteral("Recettes"), w.amount(r.receipts)},
           {QStringLiteral("Dépenses"), w.amount(r.expenses)},
           {QStringLiteral("Solde du mois"), w.amount(r.balance())}});
  w.section(QStringLiteral("JOURNÉES ET CLÔTURES"));
  std::vector<QStringList> rows;
  // Filled in the same loop as the table rows but printed below the table, so each changed day is
  // flagged in its row and its sealed figures are given afterwards.
  QStringList changed;
  for (const documents::MonthDay& d : r.days) {
    rows.push_back({foundation::format_date(d.day), QString::number(d.entry_count), w.amount(d.receipts),
                    w.amount(d.expenses), w.amount(d.balance()),
                    d.closed ? d.seal + QStringLiteral(" — ") + d.cashier_name +
                                   (d.changed_since_closing ? QStringLiteral(" — MODIFIÉE") : QString())
                             : QStringLiteral("non clôturée")});
    // The figures under a seal must be those it sealed: a difference is named, never hidden.
    if (d.changed_since_closing)
      changed << QStringLiteral("•  %1 : à la clôture, %2 écriture(s), recettes %3, dépenses %4 ; les écritures "
                                "ne donnent plus ces chiffres.")
                     .arg(foundation::format_date(d.day), QString::number(d.closed_entry_count), w.amount(d.closed_receipts),
                          w.amount(d.closed_expenses));
  }
  // The fixed widths add up to 22 + 11 + 3 × 27 = 114 mm, which leaves 62 mm for the seal and the
  // cashier. The cells of the rows and of the total must keep this column order.
  w.table({{QStringLiteral("Date"), 22},
           {QStringLiteral("Écr."), 11, Align::Right},
           {QStringLiteral("Recettes"), 27, Align::Right},
           {QStringLiteral("Dépenses"), 27, Align::Right},
           {QStringLiteral("Solde"), 27, Align::Right},
           {QStringLiteral("Clôture (sceau — caissier)"), 0}},
          rows,
          {QStringLiteral("Total"), QString::number(r.entry_count), w.amount(r.receipts), w.amount(r.expenses),
           w.amount(r.balance()), QString()});
  // The whole section is dropped when no day changed; calling lines() with an empty list would
  // print a "Néant." instead.
  if (!changed.isEmpty()) {
    w.section(QStringLiteral("JOURNÉES MODIFIÉES APRÈS LEUR CLÔTURE"));
    w.lines(changed);
  }
  w.section(QStringLiteral("RECETTES DU MOIS PAR SERVICE"));
  service_table(w, r.by_service, r.receipts);
  w.section(QStringLiteral("RECETTES ET DÉPENSES DU MOIS PAR MODE DE PAIEMENT"));
  method_table(w, r.by_method);
  w.lines({QStringLiteral("Les sceaux sont ceux des procès-verbaux de clôture signés, rangés dans le classeur du "
                          "bureau ; une journée non clôturée peut encore être corrigée.")});
  // Dated the day the report is laid out, so a later printing carries a later date. The cashier's
  // name is left empty, which prints the "Nom et signature" prompt; the days of a month each have
  // their own cashier name.
  w.signatures(foundation::today_iso(), QStringLiteral("Le caissier"), QString(), QStringLiteral("Le Chef Fokontany"),
               settings.value(QStringLiteral("chief_name")));
  w.finish();
}

// Lays `write` out twice: once to count its pages, once for real with "page n/N".
void with_page_count(PdfCanvas& canvas, const SettingsMap& settings, const QString& reference,
                     const std::function<void(Writer&)>& write) {
  // The counter starts empty, so its page count belongs to this paper alone even if the real
  // canvas already holds others. Each run gets a new Writer, because position and first page must
  // start afresh.
  PageCounter counter;
  Writer dry(counter, settings, reference, 0);
  write(dry);
  Writer real(canvas, settings, reference, counter.page_count());
  write(real);
}

QString month_reference(const documents::MonthlyCashReport& r) {
  return QStringLiteral("Rapport de caisse de %1 %2").arg(month_name(r.month)).arg(r.year);
}

}  // namespace

void layout_closings(PdfCanvas& canvas, const std::vector<TillClosing>& closings, const SettingsMap& settings) {
  // Every closing is counted separately, so numbering restarts with each: two closings of two
  // pages give 1/2, 2/2, 1/2, 2/2. An empty list adds no page.
  for (const TillClosing& c : closings)
    with_page_count(canvas, settings, QStringLiteral("Clôture de caisse du ") + foundation::format_date(c.day),
                    [&](Writer& w) { write_closing(w, c, settings); });
}

LaidOutPaper laid_out_closings(const std::vector<TillClosing>& closings, const SettingsMap& settings) {
  return LaidOutPaper::lay_out([&](PdfCanvas& canvas) { layout_closings(canvas, closings, settings); });
}

QString closings_file_name(const std::vector<TillClosing>& closings) {
  if (closings.empty()) return QStringLiteral("CLOTURE_CAISSE.pdf");
  if (closings.size() == 1) return QStringLiteral("CLOTURE_CAISSE_%1.pdf").arg(closings.front().day);
  // The range takes the first and last elements as given, without sorting, so the caller's order
  // decides which day comes first.
  return QStringLiteral("CLOTURE_CAISSE_%1_AU_%2.pdf").arg(closings.front().day, closings.back().day);
}

void layout_monthly_cash_report(PdfCanvas& canvas, const documents::MonthlyCashReport& report,
                                const SettingsMap& settings) {
  with_page_count(canvas, settings, month_reference(report), [&](Writer& w) { write_month(w, report, settings); });
}

LaidOutPaper laid_out_monthly_cash_report(const documents::MonthlyCashReport& report, const SettingsMap& settings) {
  return LaidOutPaper::lay_out([&](PdfCanvas& canvas) { layout_monthly_cash_report(canvas, report, settings); });
}

QString monthly_cash_report_file_name(const documents::MonthlyCashReport& report) {
  // The month is padded to two digits, so March 2025 gives "RAPPORT_CAISSE_2025-03.pdf" and the
  // files of a year sort by month.
  return QStringLiteral("RAPPORT_CAISSE_%1-%2.pdf").arg(report.year).arg(report.month, 2, 10, QChar('0'));
}

}  // namespace korindala::pdf
