#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "documents/cash_cart.h"
#include "documents/cash_index.h"
#include "documents/cash_records.h"
#include "documents/till_rules.h"
#include "foundation/components/table_model.h"
#include "foundation/core_client.h"
#include "foundation/form_records.h"

namespace korindala::documents {

struct CashTotals {
  double receipts = 0;  // every entry that is not an expense
  double expenses = 0;
  double balance() const { return receipts - expenses; }
};

// The quick-sale checkout form.
struct CheckoutForm {
  qint64 resident_id = 0;  // 0: "Saisie libre / personne non recensée"
  QString payer_name;
  QString payer_address;
  QString encashment_date;  // ISO
  QString payment_method = cash::kCash;
  QString reference;     // Mobile Money only
  QString payment_date;  // ISO, Mobile Money only
  // The paper the sale cashes, when it comes from one ("Encaisser" after an issue): stored in
  // the entry's `document_number`, so that the register's "Quittance" finds the receipt.
  QString document_number;
};

// The cash book without widgets: the four reads, totals, cart, checkout with receipt numbering,
// expenses and special receipts, counter-entries, service cards, searches. Writes never reload:
// the caller calls load() after a stored outcome.
//
// Every write of an entry goes in one transaction with its journal row, which carries the
// entry's content hash as stored (each edit adds a row with the new hash). An entry dated on a
// closed day is neither edited nor deleted, no entry is dated on a closed day nor moved into
// one: the store reads the closings before each write, whatever the screen showed. Such an
// entry is corrected by a counter-entry.
class CashStore {
 public:
  // Reads one stored entry by id; throws CoreError when it cannot.
  using EntryReader = std::function<foundation::Row(qint64 id)>;

  explicit CashStore(QString currency = QStringLiteral("Ar"), EntryReader reader = {});

  // Entries, cards, templates and active residents; totals and search texts. Throws CoreError.
  void load();
  // The entries newest first (entry date, then id, both descending), with the history's columns
  // only: a receipt or a form reads its entry whole, by id (read_entry).
  int entry_count() const { return int(entry_order_.size()); }
  foundation::Row entry(int index) const { return entries_[std::size_t(entry_order_[std::size_t(index)])]; }
  // Active residents by last name and first names.
  int resident_count() const { return int(resident_order_.size()); }
  foundation::Row resident(int index) const {
    return residents_[std::size_t(resident_order_[std::size_t(index)])];
  }
  const foundation::Rows& cards() const { return cards_; }
  // The active card of a template ("PAPIER_ADMINISTRATIF"), invalid when there is none.
  foundation::Row card_of_template(qint64 template_id) const;
  const foundation::Rows& templates() const { return templates_; }
  const QString& currency() const { return currency_; }
  CashTotals totals() const { return totals_; }

  // The closed days as loaded (ISO dates), for the history and the quick-sale date.
  const QSet<QString>& closed_days() const { return closed_days_; }
  bool day_closed(const QString& day) const { return closed_days_.contains(day); }
  // The loaded entry `index` (newest first) as the till sees it, and why `action` is not
  // offered on it ('' when it is). The write itself checks again against the database.
  till::EntryState entry_state(int index) const;
  QString refusal(int index, till::EntryAction action) const { return till::refusal(action, entry_state(index)); }

  CashCart& cart() { return cart_; }
  const CashCart& cart() const { return cart_; }

  // Quick-sale cards (active and shown): "Toutes les catégories", then their categories in
  // loading order (an empty one counts as "Autres services").
  QStringList quick_sale_categories() const;
  // Card rows offered under `category` whose name, category or type holds `query`.
  std::vector<int> quick_sale_cards(const QString& category, const QString& query) const;
  // Every card whose name, category or price (digits or amount) holds `query`.
  std::vector<int> tariff_cards(const QString& query) const;
  // Entry `index` (newest first) holds the query in its label, category, payer, address,
  // reference, receipt or document number, ignoring case. `needle` is history_needle(query).
  static QByteArray history_needle(const QString& query) { return Utf8SearchIndex::needle(query); }
  bool history_matches(int index, const QByteArray& needle) const { return history_search_.matches(index, needle); }

  // "{full name} — {code}" of a resident row.
  static QString resident_choice(const foundation::Row& resident);
  // Fills the payer's name and address ("{address} — {sector}", empty parts left out).
  static void choose_resident(CheckoutForm& form, const foundation::Row& resident);
  // A fresh form; today as encashment date. The form after a checkout keeps the payment date.
  static CheckoutForm new_checkout_form();
  static CheckoutForm form_after_checkout(const CheckoutForm& previous);

  // "REC/{year of date}/{serial}": one more than both the entries' AUTOINCREMENT counter (which
  // no deletion lowers) and the highest serial a stored receipt number carries, so no number is
  // ever given twice. The serials of the loaded entries are known; the database is asked only
  // for its counter and for entries added since the load.
  QString next_receipt_number(const QString& date);

  // One stored entry, whole. Throws CoreError, also when it no longer exists.
  foundation::Row read_entry(qint64 id) const;

  // Records the cart as one "RECETTE" and empties the cart once stored; the outcome carries the
  // entry as stored (read back by its id) for the receipt.
  cash::Outcome checkout(const CheckoutForm& form, qint64 user_id);

  // A new expense or special receipt; an existing entry's form.
  static foundation::FormValues new_entry_values(const QString& entry_type = cash::kDepense);
  static foundation::FormValues entry_values(const foundation::Row& entry);
  // The form after choosing another type: its first category.
  static void set_entry_type(foundation::FormValues& values, const QString& entry_type);
  // Saves the expense / special receipt form; `id` 0 for a new entry.
  cash::Outcome save_entry(const foundation::FormValues& values, qint64 id, qint64 user_id);
  // Throws CoreError, with the reason when the entry may not be deleted (its day is closed, it
  // is cancelled by a counter-entry).
  void delete_entry(const foundation::Row& entry, qint64 user_id);

  // Cancels stored entry `id` by a counter-entry: same type, opposite amount (and items), its
  // own receipt number for a receipt, labelled "Annulation de REC/2026/00012", dated on the
  // first open day from today, journaled "CONTRE_ECRITURE". Refused for a counter-entry or an
  // entry already cancelled.
  cash::Outcome counter_entry(qint64 id, qint64 user_id);

  // Saves a service card (and its linked template's name, category and fee).
  cash::Outcome save_card(const foundation::FormValues& values, qint64 id, qint64 user_id);
  // Deletes a card; its line leaves the cart. Throws CoreError.
  void delete_card(const foundation::Row& card, qint64 user_id);

 private:
  // Remembers a serial given out (or seen), so that the next one is higher.
  void note_receipt(const QString& receipt_number);

  QString currency_;
  EntryReader reader_;
  foundation::Rows entries_;
  foundation::Rows cards_;
  foundation::Rows templates_;
  foundation::Rows residents_;
  std::vector<int> entry_order_;
  std::vector<int> resident_order_;
  QSet<QString> closed_days_;
  QHash<qint64, QString> cancelled_by_;  // original id → its counter-entry's number
  qint64 loaded_max_id_ = 0;
  qint64 known_serial_ = 0;
  CashTotals totals_;
  CashCart cart_;
  Utf8SearchIndex history_search_;
  ui::SearchIndex card_search_;    // name, category, type
  ui::SearchIndex tariff_search_;  // name, category, price digits, price amount
};

}  // namespace korindala::documents
