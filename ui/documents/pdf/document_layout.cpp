/*
 * Lays out an administrative paper on A4 pages and renders it as PDF bytes or as a reusable
 * laid-out paper. make_document_paper gathers the settings, template and values; layout_document
 * then hands them to a DocumentWriter, which draws from top to bottom, passing the current
 * baseline from one step to the next. The template code chooses what follows the body: a signature
 * sheet, nothing, or a signature block with a QR code. A step that runs out of room draws the
 * footer before it opens the next page, and run() draws the last one.
 */
#include "documents/pdf/document_layout.h"

#include <algorithm>
#include <optional>

#include "foundation/paper/haru_canvas.h"
#include "foundation/paper/page_frame.h"
#include "foundation/paper/pdf_image.h"
#include "documents/pdf/qr_code.h"
#include "foundation/diagnostic_log.h"
#include "foundation/formatting.h"

namespace korindala::pdf {

namespace {

using foundation::setting_or;

// Left edge in mm. On a 210 mm page the body measures 210 - 34 = 176 mm, the same as the signature
// sheet's columns (36 + 100 + 40), so text and table share both edges.
constexpr double kBodyX = 17;
constexpr double kBodySize = 11.2;
constexpr double kLineStep = 5.6;
// Positions add up 5.6 mm steps; a line landing exactly on a limit must not break the page.
constexpr double kSlack = 1e-6;
// Shared by body_to_fill, which takes this placeholder out of the text, and the signature sheet,
// which reads the value under the same key.
const QString kSignatureListKey = QStringLiteral("LISTE_LOGEMENTS_SIGNATURES");

QString paper_layout(const DocumentPaper& paper) {
  return paper.logo_layout.isEmpty() ? kDefaultLogoLayout : paper.logo_layout;
}

// Line ends are unified after filling, so that breaks inside the values count too. "\r\n" goes
// first; otherwise each one would become two breaks and add an empty paragraph.
QString filled_body(const DocumentPaper& paper) {
  QString body = documents::fill_placeholders(body_to_fill(paper.tmpl), paper.values);
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  return body;
}

// Holds references only, so the canvas and the paper must outlive it; layout_document uses it as a
// temporary for a single run().
class DocumentWriter {
 public:
  DocumentWriter(PdfCanvas& canvas, const DocumentPaper& paper) : canvas_(canvas), paper_(paper) {}

  void run() {
    canvas_.new_page(PageSize::A4, Orientation::Portrait);
    const double top = letterhead();
    const double w = canvas_.page_width();
    canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 15);
    canvas_.text(w / 2, top + 9, paper_.tmpl.name.toUpper(), Align::Center);
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 9);
    canvas_.text(w - 16, top + 16, QStringLiteral("N° ") + paper_.number, Align::Right);

    const double y = body(top + 27);
    if (paper_.tmpl.code == u"FILAZANA_MANJO")
      finish_with_signature_sheet(y);
    else if (paper_.tmpl.code != u"PASSATION_SERVICE")
      finish_with_signature_block(y);
    footer();
  }

 private:
  // Returns the y from which the caller places what comes next. The filled header is passed by
  // pointer and lives in this function until drawing is over; a null pointer asks for the
  // automatic heading.
  double letterhead() {
    const std::optional<CustomHeader> custom = custom_header(paper_.tmpl, paper_.values);
    return draw_letterhead(canvas_, paper_.settings, paper_layout(paper_), custom ? &*custom : nullptr);
  }
  void footer() { draw_footer(canvas_, paper_.settings, paper_.number); }

  // Justified lines, the last line of each paragraph flush left, and so is a line whose spaces
  // would stretch too far (few words before a long one). A paragraph's last line never starts a
  // page alone: the line before it goes over with it. Returns the next line's baseline.
  double body(double y) {
    // Lowest baseline for body text: 297 - 52 = 245 mm on A4.
    const double limit = canvas_.page_height() - 52;
    const double measure = canvas_.page_width() - 34;
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, kBodySize);
    // Kept so that the body's font can be set again after a page break, where the footer and
    // letterhead are drawn between two lines of text.
    const Font body_font = canvas_.font();
    for (const QString& paragraph : filled_body(paper_).split(QChar('\n'))) {
      const QStringList lines = canvas_.wrap(paragraph, measure);
      for (qsizetype i = 0; i < lines.size(); ++i) {
        // On the line before last, room is asked for two lines. At y = 240 that line alone would
        // fit, but 240 + 5.6 = 245.6 passes 245, so both go to the next page.
        const double room = i + 2 == lines.size() ? kLineStep : 0;  // the last line's too
        if (y + room > limit + kSlack) {
          footer();
          canvas_.new_page(PageSize::A4, Orientation::Portrait);
          y = letterhead() + 12;
          canvas_.set_font(body_font);
        }
        const bool justify = i + 1 < lines.size() && canvas_.justifiable(lines[i], measure);
        canvas_.text(kBodyX, y, lines[i], justify ? Align::Justify : Align::Left, measure);
        y += kLineStep;
      }
    }
    return y;
  }

  QString long_date() const { return foundation::format_date_long(paper_.issue_date); }

  // The sheet is 8 + 13 × 8 = 112 mm high and is never split. Starting at 145 at the latest, it
  // ends at 257, above the footer; lower than that it moves to a new page, which has no letterhead
  // and starts at 22.
  void finish_with_signature_sheet(double y) {
    const double w = canvas_.page_width();
    y += 7;
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
    canvas_.text(w - 17, y, paper_place(paper_.settings) + QStringLiteral(", faha ") + long_date(),
                 Align::Right);
    y += 7;
    if (y > 145 + kSlack) {
      footer();
      canvas_.new_page(PageSize::A4, Orientation::Portrait);
      y = 22;
    }
    draw_signature_sheet(canvas_, y, paper_.values.value(kSignatureListKey));
  }

  void finish_with_signature_block(double y) {
    const double w = canvas_.page_width();
    const double h = canvas_.page_height();
    // The block stays at 205 mm or lower, so short papers are signed at the same height. A body
    // ending at 150 gives 205 and one ending at 220 gives 230; one ending at 240 gives 250, past
    // 297 - 50 = 247, and the block moves to a new page.
    y = std::max(y + 10, 205.0);
    if (y > h - 50 + kSlack) {
      footer();
      canvas_.new_page(PageSize::A4, Orientation::Portrait);
      y = letterhead() + 14;
    }
    const auto& settings = paper_.settings;
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
    canvas_.text(w - 17, y,
                 QStringLiteral("Fait à ") + paper_place(settings) + QStringLiteral(", le ") + long_date(),
                 Align::Right);
    canvas_.set_font(Typeface::Helvetica, FontStyle::Bold, 10);
    canvas_.text(w - 45, y + 10, QStringLiteral("Le Chef de Fokontany"), Align::Center);
    // 34 mm wide from w - 62, so the signature is centred on w - 45 like the title above it and
    // the name below it.
    place_image(canvas_, settings.value("signature_image"), w - 62, y + 13, 34, 18);
    // The stamp lies over the signature.
    place_image(canvas_, settings.value("stamp_image"), w - 66, y + 11, 28, 28);
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 10);
    canvas_.text(w - 45, y + 36, setting_or(settings, "chief_name", QStringLiteral("Nom et signature")),
                 Align::Center);
    qr_code(y);
  }

  // Draws the code at the left of the signature block. A code that cannot be made or drawn is
  // logged and the paper goes on without it, and without its caption.
  void qr_code(double y) {
    const double h = canvas_.page_height();
    const QString beneficiary = paper_.beneficiary.isEmpty() ? QStringLiteral("—") : paper_.beneficiary;
    const std::optional<QByteArray> png =
        qr_png(qr_payload(paper_.number, paper_.tmpl.code, beneficiary, paper_.issue_date));
    const std::optional<PdfImage> image = png ? prepare_image(ImageKind::Png, *png) : std::nullopt;
    // The min keeps a low block's code on the page: with y = 247 it starts at 249 instead of 255
    // and ends at 273, above the caption at 279.
    if (!image || !canvas_.image(*image, kBodyX, std::min(y + 8, h - 48), 24, 24)) {
      foundation::log_warning(QStringLiteral("QR code non généré"), paper_.number);
      return;
    }
    canvas_.set_font(Typeface::Helvetica, FontStyle::Regular, 6.8);
    canvas_.text(kBodyX, std::min(y + 36, h - 18), QStringLiteral("Référence locale du document"));
  }

  PdfCanvas& canvas_;
  const DocumentPaper& paper_;
};

}  // namespace

DocumentPaper make_document_paper(const documents::DocumentTemplate& tmpl,
                                  const documents::DocumentSources& sources,
                                  const foundation::SettingsMap& settings,
                                  const documents::DocumentValues& extras, const QString& number,
                                  const QString& issue_date) {
  DocumentPaper paper;
  paper.settings = settings;
  paper.tmpl = tmpl;
  // Settled before the values are built, so that the placeholders, the printed date and the QR
  // code agree on one day.
  paper.issue_date = issue_date.isEmpty() ? foundation::today_iso() : issue_date;
  paper.values = documents::build_document_values(sources, settings, extras, number, paper.issue_date);
  paper.number = number;
  paper.beneficiary = foundation::person_name(sources.resident);
  // The layout choice travels among the extras; when it is absent this stays empty and
  // paper_layout falls back to the default.
  paper.logo_layout = extras.value(QStringLiteral("LOGO_LAYOUT"));
  return paper;
}

// Both outputs below go through here, so the PDF and the laid-out paper cannot differ in content
// or position.
void layout_document(PdfCanvas& canvas, const DocumentPaper& paper) { DocumentWriter(canvas, paper).run(); }

LaidOutPaper laid_out_document(const DocumentPaper& paper) {
  return LaidOutPaper::lay_out([&](PdfCanvas& canvas) { layout_document(canvas, paper); });
}

QByteArray render_document_pdf(const DocumentPaper& paper) {
  HaruCanvas canvas;
  layout_document(canvas, paper);
  return canvas.finish();
}

// Expects an open page with 112 mm free below `top`. The 13 rows are ruled even for an empty list;
// lines beyond the thirteenth are not drawn.
double draw_signature_sheet(PdfCanvas& canvas, double top, const QString& list) {
  constexpr double kColumnWidths[] = {36, 100, 40};
  constexpr double kRowHeight = 8;
  constexpr int kRows = 13;
  const QString titles[] = {QStringLiteral("N° LOGEMENT"), QStringLiteral("ANARANA"),
                            QStringLiteral("SONIA")};

  QStringList lines;
  for (QString line : list.split(QChar('\n'))) {
    if (line.endsWith(QChar('\r'))) line.chop(1);
    line = line.trimmed();
    // Blank lines are dropped, so they leave no empty row between two houses.
    if (!line.isEmpty()) lines.append(line);
  }

  canvas.set_draw_color(Color::grey(70));
  canvas.set_line_width(0.25);
  canvas.set_text_color(kBlack);
  canvas.set_font(Typeface::Helvetica, FontStyle::Bold, 9);
  double x = kBodyX;
  for (int c = 0; c < 3; ++c) {
    canvas.rect(x, top, kColumnWidths[c], kRowHeight);
    canvas.text(x + kColumnWidths[c] / 2, top + 5.3, titles[c], Align::Center);
    x += kColumnWidths[c];
  }
  canvas.set_font(Typeface::Helvetica, FontStyle::Regular, 8.5);
  for (int r = 0; r < kRows; ++r) {
    const double row_top = top + kRowHeight * (r + 1);
    QStringList cells;
    // "A12 | Rakoto" gives two cells and leaves the third column blank for the signature. Cells
    // after the third are ignored.
    if (r < lines.size())
      for (const QString& cell : lines[r].split(QChar('|'))) cells.append(cell.trimmed());
    x = kBodyX;
    for (int c = 0; c < 3; ++c) {
      canvas.rect(x, row_top, kColumnWidths[c], kRowHeight);
      if (c < cells.size() && !cells[c].isEmpty())
        canvas.text_within(x + 2, row_top + 5.2, cells[c], kColumnWidths[c] - 4);
      x += kColumnWidths[c];
    }
  }
  canvas.set_draw_color(kBlack);
  return top + kRowHeight + kRows * kRowHeight;
}

// Callers that fill or check the body must start from this text rather than tmpl.body, or the list
// would also count as body text. Other templates come back unchanged.
QString body_to_fill(const documents::DocumentTemplate& tmpl) {
  QString body = tmpl.body;
  if (tmpl.code == u"FILAZANA_MANJO") {
    const QString placeholder = QStringLiteral("{{") + kSignatureListKey + QStringLiteral("}}");
    const qsizetype at = body.indexOf(placeholder);
    if (at >= 0) body.remove(at, placeholder.size());
  }
  return body;
}

QString document_file_name(const QString& template_code, const QString& number) {
  // Works on a copy because replace() edits in place. "FKT/2026/00001" becomes "FKT-2026-00001",
  // since "/" would separate folders.
  return template_code + QStringLiteral("_") + QString(number).replace(QChar('/'), QChar('-')) +
         QStringLiteral(".pdf");
}

std::optional<CustomHeader> custom_header(const documents::DocumentTemplate& tmpl,
                                          const documents::DocumentValues& values) {
  if (!tmpl.custom_header()) return std::nullopt;
  return CustomHeader{documents::fill_placeholders(tmpl.header_left, values),
                      documents::fill_placeholders(tmpl.header_center, values),
                      documents::fill_placeholders(tmpl.header_right, values)};
}

}  // namespace korindala::pdf
