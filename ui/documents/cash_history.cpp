/*
 * Describes how each cell of the cash history is drawn from the store. Every column carries a
 * function that receives a row number and reads that entry when the cell is asked for, so no entry
 * is copied into the columns. The expense type is the special case: it colours the badge and rules
 * out a receipt.
 */
#include "documents/cash_history.h"

#include "documents/cash_records.h"
#include "documents/cash_store.h"
#include "foundation/formatting.h"

namespace korindala::documents {

std::vector<ui::TableColumn> history_columns(const CashStore& store) {
  // The cell functions outlive this call, so they capture this pointer by value; capturing the
  // local variable or the helper below by reference would leave them dangling.
  const CashStore* s = &store;
  // Column numbers are looked up per cell: the store reloads behind the same columns.
  const auto text = [s](int row, const char* key) { return s->entry(row).text(key); };
  std::vector<ui::TableColumn> columns;
  columns.push_back({QStringLiteral("Date"), 106, {}, [text](int r) {
                       ui::TableCell c;
                       c.text = foundation::format_date(text(r, "entry_date"));
                       return c;
                     }});
  columns.push_back({QStringLiteral("Type"), 170, {}, [text](int r) {
                       const QString type = text(r, "entry_type");
                       ui::TableCell c;
                       c.text = cash::entry_types().label(type);
                       // Only the expense type gets the danger tone; any other type, even one
                       // unknown to the labels, is shown as a success.
                       c.badge_tone = type == cash::kDepense ? QStringLiteral("danger") : QStringLiteral("success");
                       return c;
                     }});
  columns.push_back({QStringLiteral("Catégorie"), 124, {}, [text](int r) {
                       ui::TableCell c;
                       c.text = text(r, "category");
                       return c;
                     }, true});
  columns.push_back({QStringLiteral("Libellé"), 0, {}, [text](int r) {
                       ui::TableCell c;
                       c.text = text(r, "label");
                       c.bold = true;
                       c.detail = text(r, "payer_name");
                       const QString address = text(r, "payer_address");
                       if (!address.isEmpty()) c.detail += QStringLiteral(" — ") + address;
                       return c;
                     }});
  columns.push_back(ui::figures({QStringLiteral("Montant"), 108, {}, [s](int r) {
                                   ui::TableCell c;
                                   // The currency is read with each cell as well, so a changed
                                   // setting shows at the next repaint without building the
                                   // columns again.
                                   c.text = foundation::format_amount(s->entry(r).number("amount"), s->currency());
                                   c.bold = true;
                                   return c;
                                 }}));
  columns.push_back({QStringLiteral("Paiement"), 120, {}, [text](int r) {
                       ui::TableCell c;
                       const QString method = text(r, "payment_method");
                       // An entry without a method shows a dash instead of a blank cell, while its
                       // reference, if any, still appears below.
                       c.text = method.isEmpty() ? QStringLiteral("—") : method;
                       c.detail = text(r, "reference");
                       return c;
                     }, true});
  columns.push_back({QStringLiteral("Reçu"), 134, {}, [text](int r) {
                       ui::TableCell c;
                       c.text = text(r, "receipt_number");
                       return c;
                     }});
  return columns;
}

// The test excludes expenses instead of listing the receipts, so a new entry type has a receipt
// unless it is ruled out here. The row must exist in the store, as it is passed on unchecked.
bool has_receipt(const CashStore& store, int entry) {
  return store.entry(entry).text("entry_type") != cash::kDepense;
}

}  // namespace korindala::documents
