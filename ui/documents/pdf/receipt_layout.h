#pragma once

#include <QByteArray>
#include <QString>

#include "foundation/core_client.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/settings.h"

namespace korindala::pdf {

class PdfCanvas;

// The fields of a `cash_entries` row that a receipt shows.
struct ReceiptEntry {
  double amount = 0;
  QString payer_name;
  QString payer_address;
  QString items_json;  // [{"name": …, "quantity": …}, …]
  QString label;
  QString category;
  QString entry_date;  // ISO
  QString receipt_number;
  QString reference;
  QString payment_method;
  QString payment_date;  // ISO
};

// A stored `cash_entries` row as the receipt shows it (receipts are always printed from the entry
// as stored, never from a form's values).
ReceiptEntry receipt_entry_from_row(const foundation::Row& row);

// The item names joined by ", ", each with " x{quantity}" above 1; without items (or with
// unreadable JSON) the label, else the category.
QString receipt_purpose(const ReceiptEntry& entry);

// One copy of the receipt inside the box (x, y, w × h).
void draw_receipt_copy(PdfCanvas& canvas, double x, double y, double w, double h, const ReceiptEntry& entry,
                       const foundation::SettingsMap& settings);
// One A5 landscape sheet: two identical copies side by side and a dashed cutting line.
void layout_receipt(PdfCanvas& canvas, const ReceiptEntry& entry, const foundation::SettingsMap& settings);
LaidOutPaper laid_out_receipt(const ReceiptEntry& entry, const foundation::SettingsMap& settings);
QByteArray render_receipt_pdf(const ReceiptEntry& entry, const foundation::SettingsMap& settings);

// "RECU_" and the receipt number with "/" replaced by "-" (else `now_ms`), then ".pdf".
QString receipt_file_name(const ReceiptEntry& entry, qint64 now_ms);

}  // namespace korindala::pdf
