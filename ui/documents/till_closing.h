#pragma once

// A day's closing of the till: what it records, worked out from the day's entries, and how it is
// stored (the lists as JSON in `cash_closings`).

#include <QString>
#include <optional>
#include <vector>

#include "foundation/core_client.h"

namespace korindala::documents {

// Receipts of one service: a quick sale's card (its items), or a special receipt's category.
struct ServiceTotal {
  QString label;
  double count = 0;  // quantities; a counter-entry takes them back
  double total = 0;
};

struct MethodTotal {
  QString method;  // "Espèces" for an entry without one
  double receipts = 0;
  double expenses = 0;
  double balance() const { return receipts - expenses; }
};

// A receipt serial missing between the day's first and last receipts, and why.
struct ReceiptGap {
  QString number;  // "REC/2026/00013", the stored number when one is known
  QString reason;
};

// An entry of the day deleted before the closing, as its journal row kept it.
struct DeletedEntry {
  qint64 id = 0;
  QString receipt_number;
  QString entry_type;
  QString label;
  double amount = 0;
  QString deleted_at;  // UTC "YYYY-MM-DD HH:MM:SS"
  QString deleted_by;  // the account's full name, '' when unknown
};

struct TillClosing {
  qint64 id = 0;     // 0 before it is stored
  QString day;       // ISO
  int entry_count = 0;
  double receipts = 0;  // every entry that is not an expense
  double expenses = 0;
  double balance() const { return receipts - expenses; }
  std::vector<ServiceTotal> by_service;
  std::vector<MethodTotal> by_method;
  QString first_receipt;
  QString last_receipt;
  std::vector<ReceiptGap> gaps;
  std::vector<DeletedEntry> deleted;
  QString entries_digest;  // korindala_digest of the day's entries
  qint64 cashier_id = 0;
  QString cashier_name;
  QString closed_at;  // UTC
  qint64 journal_id = 0;
  QString seal;  // the chain's head at the closing: its journal row's chain_hash

  // The seal as the paper prints it: its first 16 characters in capitals, in groups of 4.
  QString printed_seal() const;
};

// Adds an entry's receipts to `services` (items of a quick sale, else its category) and its
// amount to `methods`; a negative amount (a counter-entry) takes them back.
void add_to_totals(const foundation::Row& entry, std::vector<ServiceTotal>& services,
                   std::vector<MethodTotal>& methods);
// Services by label, methods with "Espèces" and "Mobile Money" first.
void sort_totals(std::vector<ServiceTotal>& services, std::vector<MethodTotal>& methods);

// What the closing needs beyond the day's entries to explain the gaps in its receipt serials.
struct SerialEvidence {
  foundation::Rows entries;    // id, entry_date, entry_type, receipt_number of the entries near the serials
  foundation::Rows deletions;  // the journal's SUPPRESSION rows of cash entries: record_id, entity_id,
                               // record_json, created_at, user_name
};

// The day's figures from its entries (id, entry_type, amount, payment_method, receipt_number,
// items_json, category, label); the deletions of `evidence` dated that day are listed.
TillClosing work_out_closing(const QString& day, const std::vector<foundation::Row>& day_entries,
                             const SerialEvidence& evidence);

// The serial of "REC/{year}/{serial}": the digits after the last "/" (0 for anything else).
qint64 receipt_serial(QStringView number);

// The JSON columns of `cash_closings`, and back.
QString services_json(const std::vector<ServiceTotal>& services);
QString methods_json(const std::vector<MethodTotal>& methods);
QString gaps_json(const std::vector<ReceiptGap>& gaps);
QString deleted_json(const std::vector<DeletedEntry>& deleted);
TillClosing closing_from_row(const foundation::Row& row);

}  // namespace korindala::documents
