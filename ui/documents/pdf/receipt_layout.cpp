/*
 * Draws a payment receipt as two identical copies side by side on an A5 landscape page, with a
 * dashed line between them to cut along. layout_receipt opens the page and calls draw_receipt_copy
 * once per copy; the laid-out paper and the PDF bytes both come from it. Each field has a fixed
 * place, and text too long for it is shrunk, wrapped or shortened. The font is state shared
 * through the canvas, so it is set again before each field that depends on its size.
 */
#include "documents/pdf/receipt_layout.h"

#include <nlohmann/json.hpp>

#include <QStringList>

#include "documents/pdf/amount_words.h"
#include "foundation/paper/haru_canvas.h"
#include "foundation/paper/page_frame.h"
#include "foundation/paper/pdf_canvas.h"
#include "foundation/formatting.h"

namespace korindala::pdf {

namespace {

using foundation::setting_or;

// Two copies of 103.5 mm with a 3 mm gap fill the 210 mm width: 103.5 + 3 + 103.5. The middle of
// the gap, 105, is where the dashed line runs.
constexpr double kCopyWidth = 103.5;
constexpr double kSecondCopyX = 106.5;

// Line spacing in mm for the font now set: 10 pt gives 11.5 pt, about 4.06 mm.
double pitch(const PdfCanvas& canvas) { return 1.15 * canvas.font().size / kPointsPerMm; }

// A text kept inside its place on the copy: smaller when too long, down to `floor`, then over up
// to `max_lines` lines from baseline `y` downwards (or upwards, ending on `y`), the last cut
// with "…" when even they are not enough.
void fitted_text(PdfCanvas& canvas, double x, double y, const QString& text, double width, double floor,
                 int max_lines = 1, Align align = Align::Left, bool upwards = false) {
  const QStringList lines = canvas.fit(text, width, floor, max_lines);
  // Read after fit, which may have set a smaller font; a step taken earlier would space the lines
  // for the old size.
  const double step = pitch(canvas);
  // Two 10 pt lines ending on 25.5 start at about 21.4; a single line sits on `y` either way.
  const double first = upwards ? y - step * static_cast<double>(lines.size() - 1) : y;
  for (qsizetype i = 0; i < lines.size(); ++i)
    canvas.text(x, first + step * static_cast<double>(i), lines[i], align);
}

// Whole numbers print exactly and others with up to 15 significant digits, so 2.0 reads "2" and
// 2.5 reads "2.5". Text is kept as typed, apart from outer spaces.
QString quantity_text(const nlohmann::json& quantity) {
  if (quantity.is_number_integer()) return QString::number(quantity.get<std::int64_t>());
  if (quantity.is_number()) return QString::number(quantity.get<double>(), 'g', 15);
  if (quantity.is_string()) return QString::fromStdString(quantity.get<std::string>()).trimmed();
  return QString();
}

// Used only to decide whether the quantity is shown. Text that is not a number counts as 0, and so
// does a value of another type.
double quantity_value(const nlohmann::json& quantity) {
  if (quantity.is_number()) return quantity.get<double>();
  if (quantity.is_string()) return QString::fromStdString(quantity.get<std::string>()).trimmed().toDouble();
  return 0;
}

}  // namespace

// Joins the items as "Certificat x2, Timbre"; a quantity of 1 or less is left out. Without usable
// items it falls back to the label, then to the category.
QString receipt_purpose(const ReceiptEntry& entry) {
  QStringList items;
  // With exceptions off, empty or malformed JSON gives a discarded value, which is not an array
  // and so leads to the fallback.
  const nlohmann::json parsed = nlohmann::json::parse(entry.items_json.toStdString(), nullptr, false);
  if (parsed.is_array()) {
    for (const nlohmann::json& item : parsed) {
      if (!item.is_object()) continue;
      const auto name = item.find("name");
      QString text = name != item.end() && name->is_string()
                         ? QString::fromStdString(name->get<std::string>())
                         : QString();
      const auto quantity = item.find("quantity");
      if (quantity != item.end() && quantity_value(*quantity) > 1)
        text += QStringLiteral(" x") + quantity_text(*quantity);
      items.append(text);
    }
  }
  if (!items.isEmpty()) return items.join(QStringLiteral(", "));
  return entry.label.isEmpty() ? entry.category : entry.label;
}

// Draws one copy with its top left corner at (x, y) on a page already open. Right-hand fields are
// placed from x + w, so they follow the width, while the vertical places are mostly fixed
// distances from y.
void draw_receipt_copy(PdfCanvas& canvas, double x, double y, double w, double h, const ReceiptEntry& entry,
                       const foundation::SettingsMap& settings) {
  canvas.set_draw_color(Color::grey(80));
  canvas.set_line_width(0.25);
  canvas.set_text_color(kBlack);

  // Amount in figures.
  canvas.set_font(Typeface::Times, FontStyle::Bold, 14);
  canvas.text(x + w - 59, y + 13, QStringLiteral("B.P. Ar"));
  canvas.rect(x + w - 31, y + 5, 24, 10);
  const QString dotted = format_amount_dotted(entry.amount);
  // "1.234.567" has 9 characters and keeps 10 pt; "12.345.678" has 10 and starts at 8 pt.
  canvas.set_font(Typeface::Times, FontStyle::Bold, dotted.size() > 9 ? 8 : 10);
  canvas.text_within(x + w - 19, y + 11.8, dotted, 21, Align::Center);

  // Payer.
  canvas.set_font(Typeface::Times, FontStyle::Italic, 12);
  canvas.text(x + 7, y + 26, QStringLiteral("Reçu de M"));
  canvas.line(x + 36, y + 27, x + w - 7, y + 27);
  // A long name is set smaller, then on two lines that end on the rule, never through it.
  canvas.set_font(Typeface::Times, FontStyle::Regular, 10);
  fitted_text(canvas, x + 38, y + 25.5, entry.payer_name.trimmed(), w - 48, 7, 2, Align::Left, true);
  if (!entry.payer_address.trimmed().isEmpty()) {
    canvas.set_font(Typeface::Times, FontStyle::Regular, 8);
    fitted_text(canvas, x + 7, y + 34, QStringLiteral("Adresse : ") + entry.payer_address, w - 14, 6.5, 2);
  }

  // Amount in words, never cut: three lines fit inside the box, the type gets smaller when the
  // words need it, and they always end with "ariary".
  canvas.set_font(Typeface::Times, FontStyle::Italic, 12);
  canvas.text(x + 7, y + 47, QStringLiteral("La somme de :"));
  canvas.rect(x + 40, y + 38, w - 47, 18);
  QString spelled = amount_in_words(entry.amount);
  if (spelled.isEmpty()) spelled = dotted;  // beyond the words' rule: the figures, never nothing
  const QString sum = spelled + QStringLiteral(" ariary");
  double size = 9;
  QStringList words;
  // Tries 9 pt down to 6 pt in half-point steps and stops at the first size that needs three lines
  // or fewer. Halves are exact in binary, so the test against 6 is met exactly. `size` keeps the
  // chosen value for the line spacing below.
  for (;; size -= 0.5) {
    canvas.set_font(Typeface::Times, FontStyle::Regular, size);
    words = canvas.wrap(sum, w - 52);
    if (words.size() <= 3 || size <= 6) break;
  }
  for (qsizetype i = 0; i < words.size() && i < 3; ++i)
    canvas.text(x + 42.5, y + 45 + static_cast<double>(i) * 1.2 * size / kPointsPerMm, words[i]);

  // Purpose, two lines at most, each over its rule.
  canvas.set_font(Typeface::Times, FontStyle::Italic, 12);
  canvas.text(x + 7, y + 75, QStringLiteral("Motif :"));
  canvas.set_font(Typeface::Times, FontStyle::Regular, 8.7);
  QStringList purpose = canvas.wrap(receipt_purpose(entry), w - 32);
  // A cut purpose says that it goes on.
  if (purpose.size() > 2) purpose[1] = canvas.elide(purpose.mid(1).join(QChar(' ')), w - 32);
  if (!purpose.isEmpty()) canvas.text(x + 25, y + 73.2, purpose[0]);
  canvas.line(x + 25, y + 75, x + w - 7, y + 75);
  if (purpose.size() > 1) canvas.text(x + 25, y + 82.2, purpose[1]);
  canvas.line(x + 25, y + 84, x + w - 7, y + 84);

  // Place and date; a place too long for the line is cut, never the date.
  canvas.set_font(Typeface::Times, FontStyle::Italic, 11);
  const QString place = paper_place(settings);
  const QString dated = QStringLiteral(", le ") + foundation::format_date_long(entry.entry_date);
  QString place_line = canvas.fit(place + dated, w - 14, 8).value(0);
  // A trailing "…" means that even the smallest type was too long. The place alone is then
  // shortened to the width left beside the date, measured in the font that fit has just set.
  if (place_line.endsWith(QStringLiteral("…"))) place_line = canvas.elide(place, w - 14 - canvas.measure(dated)) + dated;
  canvas.text(x + 7, y + 99, place_line);

  // Number.
  canvas.set_font(Typeface::Times, FontStyle::Bold, 12);
  canvas.text(x + 7, y + 114, QStringLiteral("N°"));
  canvas.rect(x + 19, y + 105, 38, 13);
  canvas.set_font(Typeface::Times, FontStyle::Bold, 7.5);
  // An entry without a receipt number shows its reference in the box instead.
  fitted_text(canvas, x + 21, y + 113, entry.receipt_number.isEmpty() ? entry.reference : entry.receipt_number,
              34, 6, 2);

  // Payment: one line each, right of the number box.
  const QString method = entry.payment_method.isEmpty() ? QStringLiteral("Espèces") : entry.payment_method;
  canvas.set_font(Typeface::Times, FontStyle::Bold, 7);
  // On a 103.5 mm copy the width is 38.5 mm, ending at 96.5, so the text starts no further left
  // than 58, just clear of the number box that ends at 57.
  fitted_text(canvas, x + w - 7, y + 103, QStringLiteral("Paiement : ") + method, w - 65, 5.5, 1, Align::Right);
  // Only this exact method adds the two lines below; a missing payment date is replaced by the
  // entry's date.
  if (method == u"Mobile Money") {
    const QString reference = entry.reference.isEmpty() ? QStringLiteral("—") : entry.reference;
    const QString date = entry.payment_date.isEmpty() ? entry.entry_date : entry.payment_date;
    // Set again because the line above may have been shrunk, and this one should start from 7 pt.
    canvas.set_font(Typeface::Times, FontStyle::Bold, 7);
    fitted_text(canvas, x + w - 7, y + 109, QStringLiteral("Réf. : ") + reference, w - 65, 5.5, 1, Align::Right);
    canvas.set_font(Typeface::Times, FontStyle::Bold, 7);
    fitted_text(canvas, x + w - 7, y + 115, QStringLiteral("Date : ") + foundation::format_date_long(date),
                w - 65, 5.5, 1, Align::Right);
  }

  // Cashier and stamp; the text goes over the stamp so that no printer can hide it.
  place_image(canvas, settings.value("stamp_image"), x + w - 42, y + h - 27, 25, 25);
  canvas.set_font(Typeface::Times, FontStyle::Bold, 7);
  canvas.text(x + w - 28, y + h - 12, QStringLiteral("Le receveur"), Align::Center);
  canvas.set_draw_color(kBlack);
}

void layout_receipt(PdfCanvas& canvas, const ReceiptEntry& entry, const foundation::SettingsMap& settings) {
  canvas.new_page(PageSize::A5, Orientation::Landscape);
  const double h = canvas.page_height();
  draw_receipt_copy(canvas, 0, 0, kCopyWidth, h, entry, settings);
  draw_receipt_copy(canvas, kSecondCopyX, 0, kCopyWidth, h, entry, settings);
  canvas.set_draw_color(Color::grey(90));
  canvas.set_line_width(0.25);
  canvas.dashed_line(105, 3, 105, 145, 1, 1);
  canvas.set_draw_color(kBlack);
}

LaidOutPaper laid_out_receipt(const ReceiptEntry& entry, const foundation::SettingsMap& settings) {
  return LaidOutPaper::lay_out([&](PdfCanvas& canvas) { layout_receipt(canvas, entry, settings); });
}

QByteArray render_receipt_pdf(const ReceiptEntry& entry, const foundation::SettingsMap& settings) {
  HaruCanvas canvas;
  layout_receipt(canvas, entry, settings);
  return canvas.finish();
}

// The time stands in for a missing receipt number, so that unnumbered receipts do not all propose
// the same name. With a number, "/" becomes "-" to keep it a single file name.
QString receipt_file_name(const ReceiptEntry& entry, qint64 now_ms) {
  const QString number = entry.receipt_number.isEmpty()
                             ? QString::number(now_ms)
                             : QString(entry.receipt_number).replace(QChar('/'), QChar('-'));
  return QStringLiteral("RECU_") + number + QStringLiteral(".pdf");
}

// Copies the columns as they are; the fallbacks for empty ones are applied when the receipt is
// drawn or named.
ReceiptEntry receipt_entry_from_row(const foundation::Row& row) {
  ReceiptEntry e;
  e.amount = row.number("amount");
  e.payer_name = row.text("payer_name");
  e.payer_address = row.text("payer_address");
  e.items_json = row.text("items_json");
  e.label = row.text("label");
  e.category = row.text("category");
  e.entry_date = row.text("entry_date");
  e.receipt_number = row.text("receipt_number");
  e.reference = row.text("reference");
  e.payment_method = row.text("payment_method");
  e.payment_date = row.text("payment_date");
  return e;
}

}  // namespace korindala::pdf
