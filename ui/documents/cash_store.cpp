/*
 * Keeps the cash book in memory for the screen and writes its changes to the database. load()
 * reads entries, service cards, templates and residents, then derives from them the totals, the
 * sort orders, the search indexes and the highest receipt serial, which later calls rely on.
 * Writing methods check their input, read the day's or entry's state again from the database, and
 * commit the entry together with a sealed journal row. After a write the lists in memory stay as
 * they were until the next load(), but the serial is noted at once so that the next receipt number
 * moves on.
 */
#include "documents/cash_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>

#include "documents/cash_index.h"
#include "documents/service_cards.h"
#include "documents/till_closing.h"
#include "foundation/audit.h"
#include "foundation/formatting.h"
#include "foundation/search_text.h"

namespace korindala::documents {
namespace {

using foundation::BatchStatement;
using foundation::CoreClient;
using foundation::CoreError;
using foundation::FormValues;
using foundation::JournalRow;
using foundation::Param;
using foundation::Row;
using foundation::SealedRecord;
using foundation::WriteBatch;

// The history's columns only, in storage order: the items (the bulk of a quick sale's row) stay
// in the database until a receipt or a form reads its entry whole, and sorting in memory beats
// both an index walk and SQLite's sorter on a long cash book.
const char* const kEntriesSql =
    "SELECT id,entry_type,entry_date,category,label,amount,payer_name,payer_address,payment_method,reference,"
    "receipt_number,document_number,cancels_entry_id FROM cash_entries";
// The left join keeps the cards that are tied to no document template; their template_name is then
// null.
const char* const kCardsSql =
    "SELECT sc.*,dt.name template_name FROM service_catalog sc "
    "LEFT JOIN document_templates dt ON dt.id=sc.template_id ORDER BY sc.service_type,sc.category,sc.name";
const char* const kCashTemplatesSql = "SELECT id,code,name,category,fee,active FROM document_templates ORDER BY category,name";
// Most residents are active: a plain scan, sorted in memory.
const char* const kCashResidentsSql =
    "SELECT r.id,r.last_name,r.first_names,r.code,h.address,h.sector FROM residents r NOT INDEXED "
    "LEFT JOIN households h ON h.id=r.household_id WHERE r.status='ACTIF'";

// The counter and the highest serial of the entries stored after id ?.
const char* const kNewSerialsSql =
    "SELECT COALESCE((SELECT seq FROM sqlite_sequence WHERE name='cash_entries'),0) seq,"
    "(SELECT group_concat(receipt_number,' ') FROM cash_entries WHERE id>? AND receipt_number LIKE 'REC/%') numbers";

// The placeholders follow the parameter list in checkout() one for one, from the date to the user.
// The type is fixed, and created_at is SQLite's UTC time, not local time.
const char* const kCheckoutSql =
    "INSERT INTO cash_entries(entry_type,entry_date,category,label,amount,payer_name,payer_address,payment_method,"
    "reference,payment_date,receipt_number,document_number,items_json,notes,created_by,created_at) "
    "VALUES('RECETTE',?,?,?,?,?,?,?,?,?,?,?,?,?,?,datetime('now'))";

// Unlike the checkout statement, the type is bound, since an expense can be cancelled too, and the
// id of the cancelled entry comes last.
const char* const kCounterEntrySql =
    "INSERT INTO cash_entries(entry_type,entry_date,category,label,amount,payer_name,payer_address,payment_method,"
    "reference,payment_date,receipt_number,document_number,items_json,notes,created_by,created_at,cancels_entry_id) "
    "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,datetime('now'),?)";

// Whether the stored entry's day is closed and which counter-entry cancels it, read now.
const char* const kStoredStateSql =
    "SELECT (SELECT COUNT(*) FROM cash_closings WHERE closing_date=?) closed,"
    "(SELECT COALESCE(NULLIF(receipt_number,''),'n° '||id) FROM cash_entries WHERE cancels_entry_id=? LIMIT 1) by";

// Reads the state from the database, where entry_state() uses the loaded lists; methods that
// change an existing entry use this one, because another closing or counter-entry may have been
// stored since the load. The query has no outer FROM, so it gives exactly one row, with a null
// "by" when nothing cancels the entry.
till::EntryState stored_state(const Row& entry) {
  const Row r = CoreClient().query_rows(kStoredStateSql, {entry.text("entry_date"), entry.integer("id")}).first();
  return {entry.text("entry_date"), r.integer("closed") > 0, !entry.blank("cancels_entry_id"), r.text("by")};
}

void add_journal(WriteBatch& batch, const BatchStatement& s) { batch.add(s.sql, s.params); }

// A quick sale's items with their prices and totals negated, for its counter-entry.
QString negated_items(const QString& items_json) {
  // Text that is not a JSON array, empty text included, is returned unchanged.
  const QJsonDocument doc = QJsonDocument::fromJson(items_json.toUtf8());
  if (!doc.isArray()) return items_json;
  QJsonArray out;
  for (const QJsonValue item : doc.array()) {
    QJsonObject o = item.toObject();
    // Only the money changes sign: two items at 500 with a total of 1 000 become a price of -500
    // and a total of -1 000, with the quantity untouched. A key that is absent is not added.
    for (const char* key : {"price", "total"})
      if (o.contains(QLatin1String(key))) o[QLatin1String(key)] = -o[QLatin1String(key)].toDouble();
    out.append(o);
  }
  return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

// An id of 0 or less is stored as NULL, so created_by does not point to a user that does not
// exist.
Param user_param(qint64 user_id) { return user_id > 0 ? Param(user_id) : Param(nullptr); }

// Listing and filtering both go through this fallback, so a card without a category is found under
// the heading where it is listed.
QString card_category(const Row& card) {
  const QString category = card.text("category");
  return category.isEmpty() ? cash::kOtherServices : category;
}

// A card must be both active and marked for the quick sale; the tariff list does not use this
// test.
bool offered(const Row& card) { return card.integer("active") == 1 && card.integer("show_in_flash") == 1; }

// "RECETTE PARTICULIÈRE, 10/03/2026, 5 000 Ar, « Don »": what an entry is, for the journal. The
// type keeps the words the journal has always stored, whatever the screens show for it.
QString entry_summary(const QString& type, const QString& date, double amount, const QString& label,
                      const QString& currency) {
  return QStringLiteral("%1, %2, %3, « %4 »")
      .arg(type == cash::kRecetteParticuliere ? QStringLiteral("RECETTE PARTICULIÈRE") : type, foundation::format_date(date), foundation::format_amount(amount, currency),
           label);
}

// For an entry that is stored but could not be read again: the text confirms the record first, so
// that the user does not enter it a second time.
QString read_back_failed(const QString& recorded, const QString& error) {
  return recorded + QStringLiteral(" Le reçu n’a pas pu être relu (") + error +
         QStringLiteral(") : imprimez-le depuis l’historique de caisse.");
}

}  // namespace

// The emptiness test runs before the move, so the currency is still intact when it is read. A
// reader, when given, replaces the database in read_entry().
CashStore::CashStore(QString currency, EntryReader reader)
    : currency_(currency.isEmpty() ? QStringLiteral("Ar") : std::move(currency)), reader_(std::move(reader)) {}

// Replaces all the loaded data and what is derived from it. Indexes handed out earlier, such as
// those of quick_sale_cards(), refer to the former lists and must not be kept across a call.
void CashStore::load() {
  std::vector<foundation::Rows> lists =
      CoreClient().query_concurrently({{kEntriesSql, {}}, {kCardsSql, {}}, {kCashTemplatesSql, {}}, {kCashResidentsSql, {}}});
  // The results come back in the order of the queries above; a query added there must be matched
  // here.
  entries_ = std::move(lists[0]);
  cards_ = std::move(lists[1]);
  templates_ = std::move(lists[2]);
  residents_ = std::move(lists[3]);
  closed_days_ = till::closed_days();
  // The orders are kept beside the rows: entries by date, newest first, and residents by last name
  // and then first names. The rows themselves stay in storage order.
  entry_order_ = order_rows(entries_, {{"entry_date", true}});
  resident_order_ = order_rows(residents_, {{"last_name", false}, {"first_names", false}});

  const core::RowSet& set = entries_.row_set();
  const int id = entries_.column("id"), type = entries_.column("entry_type"), amount = entries_.column("amount"),
            receipt = entries_.column("receipt_number");
  // load() runs again at each reload, so the sums and maxima start from zero; otherwise the
  // amounts would be added twice.
  totals_ = {};
  loaded_max_id_ = 0;
  known_serial_ = 0;
  cancelled_by_.clear();
  const int cancels = entries_.column("cancels_entry_id");
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Row r = entries_[i];
    // The cell's type is tested, so a NULL is not taken for the cancellation of an entry with id
    // 0. The map goes from the cancelled entry to the name of its counter-entry, written as in
    // kStoredStateSql: the receipt number, or "n° 42" without one.
    if (set.cell(i, std::size_t(cancels)).type() == core::ValueType::Integer) {
      const QString number = r.text_at(receipt);
      cancelled_by_.insert(r.integer_at(cancels), number.isEmpty() ? QStringLiteral("n° %1").arg(r.integer_at(id)) : number);
    }
    // The cell is compared in place, without building a QString for each row of a long book.
    // Whatever is not an expense counts as a receipt, special receipts included. A counter-entry
    // keeps the type of its original with the opposite amount, so 5 000 and -5 000 leave that
    // total unchanged.
    const core::RowSet::Cell kind = set.cell(i, std::size_t(type));
    if (kind.type() == core::ValueType::Text && kind.text() == "DEPENSE")
      totals_.expenses += r.number_at(amount);
    else
      totals_.receipts += r.number_at(amount);
    // next_receipt_number() looks only at entries stored after this id, so it need not scan the
    // whole book again.
    loaded_max_id_ = qMax(loaded_max_id_, r.integer_at(id));
    const core::RowSet::Cell number = set.cell(i, std::size_t(receipt));
    if (number.type() == core::ValueType::Text && number.text().starts_with("REC/"))
      known_serial_ = qMax(known_serial_, receipt_serial(r.text_at(receipt)));
  }
  // This index is built with the display order, whereas the two card indexes below are numbered by
  // position in cards_.
  history_search_.build(entries_, entry_order_,
                        {"label", "category", "payer_name", "payer_address", "reference", "receipt_number",
                         "document_number"});
  // The label of the service type is indexed beside its stored code, so the words shown on screen
  // find the card too.
  card_search_.build(int(cards_.size()), [&](int i) {
    const Row r = cards_[std::size_t(i)];
    return QStringList{r.text("name"), r.text("category"), r.text("service_type"),
                       cash::service_types().label(r.text("service_type"))};
  });
  // The price is indexed both plain and formatted, so a card at 1 000 Ar is found by "1000" as
  // well as by the amount as displayed.
  tariff_search_.build(int(cards_.size()), [&](int i) {
    const Row r = cards_[std::size_t(i)];
    return QStringList{r.text("name"), r.text("category"), QString::number(r.number("price"), 'f', 0),
                       foundation::format_amount(r.number("price"), currency_)};
  });
}

// The state as of the last load, used to tell the screen what is allowed without a query. An entry
// that nothing cancels gets an empty text as its last field.
till::EntryState CashStore::entry_state(int index) const {
  const Row r = entry(index);
  const QString date = r.text("entry_date");
  return {date, closed_days_.contains(date), !r.blank("cancels_entry_id"), cancelled_by_.value(r.integer("id"))};
}

// Gives the first active card of the template in list order, or an empty row. An id of 0 or less
// matches nothing, so it cannot pick a card that has no template.
Row CashStore::card_of_template(qint64 template_id) const {
  for (const Row card : cards_)
    if (template_id > 0 && card.integer("template_id") == template_id && card.integer("active") == 1) return card;
  return Row();
}

// The "all" choice comes first, then the categories in the order of the cards. The set is needed
// because cards are sorted by service type before category, so the same category can come back
// further down under another type.
QStringList CashStore::quick_sale_categories() const {
  QStringList out{cash::kAllCategories};
  QSet<QString> seen;
  for (const Row card : cards_) {
    if (!offered(card)) continue;
    const QString category = card_category(card);
    if (seen.contains(category)) continue;
    seen.insert(category);
    out << category;
  }
  return out;
}

// Returns positions in cards_, in list order. An empty category and the "all" choice both mean no
// filter.
std::vector<int> CashStore::quick_sale_cards(const QString& category, const QString& query) const {
  const QString needle = foundation::search_needle(query);
  const bool every = category.isEmpty() || category == cash::kAllCategories;
  std::vector<int> out;
  for (int i = 0; i < int(cards_.size()); ++i) {
    const Row card = cards_[std::size_t(i)];
    if (!offered(card) || (!every && card_category(card) != category)) continue;
    if (card_search_.matches(i, needle)) out.push_back(i);
  }
  return out;
}

// Unlike the quick sale, this keeps inactive cards and those not offered there, so that their
// tariffs can still be managed.
std::vector<int> CashStore::tariff_cards(const QString& query) const {
  const QString needle = foundation::search_needle(query);
  std::vector<int> out;
  for (int i = 0; i < int(cards_.size()); ++i)
    if (tariff_search_.matches(i, needle)) out.push_back(i);
  return out;
}

QString CashStore::resident_choice(const Row& resident) {
  return foundation::person_name(resident) + QStringLiteral(" — ") + resident.text("code");
}

// Replaces the payer's name and address in the form; the other fields stay. Blank parts are
// dropped, so an address "Lot 12" without a sector gives "Lot 12" with no trailing dash.
void CashStore::choose_resident(CheckoutForm& form, const Row& resident) {
  form.resident_id = resident.integer("id");
  form.payer_name = foundation::person_name(resident);
  QStringList parts;
  for (const char* key : {"address", "sector"})
    if (!resident.text(key).trimmed().isEmpty()) parts << resident.text(key).trimmed();
  form.payer_address = parts.join(QStringLiteral(" — "));
}

CheckoutForm CashStore::new_checkout_form() {
  CheckoutForm form;
  form.encashment_date = foundation::today_iso();
  form.payment_date = form.encashment_date;
  return form;
}

// Only the payment date is carried over to the next sale; payer, reference and linked document
// start empty and the encashment date returns to today.
CheckoutForm CashStore::form_after_checkout(const CheckoutForm& previous) {
  CheckoutForm form = new_checkout_form();
  form.payment_date = previous.payment_date;
  return form;
}

// Only ever raises the known serial, so noting an older number again is harmless. Called once an
// entry is stored, it keeps the numbering ahead without a reload.
void CashStore::note_receipt(const QString& receipt_number) {
  known_serial_ = qMax(known_serial_, receipt_serial(receipt_number));
}

// Takes one more than the highest of three values: SQLite's id counter, the highest serial known
// here, and the serials stored since the load. With 41, 37 and a new REC/2026/00045, a date in
// 2026 gives REC/2026/00046. The serial does not restart with the year; only the middle part
// follows the date.
QString CashStore::next_receipt_number(const QString& date) {
  const Row found = CoreClient().query_rows(kNewSerialsSql, {loaded_max_id_}).first();
  qint64 highest = qMax(found.integer("seq"), known_serial_);
  // Without new receipts the text is empty and the loop does not run.
  for (const QString& number : found.text("numbers").split(QChar(' '), Qt::SkipEmptyParts))
    highest = qMax(highest, receipt_serial(number));
  // The date must be in ISO form, since its first four characters are taken as the year. The
  // serial is padded to five digits and simply grows longer beyond 99999.
  return QStringLiteral("REC/") + date.left(4) + QStringLiteral("/") +
         QStringLiteral("%1").arg(highest + 1, 5, 10, QChar('0'));
}

// Reads the entry with all its columns, including the items that the history list leaves out. An
// unknown id throws, so a caller never goes on with an empty row.
Row CashStore::read_entry(qint64 id) const {
  if (reader_) return reader_(id);
  const foundation::Rows rows = CoreClient().query_rows("SELECT * FROM cash_entries WHERE id=?", {id});
  if (rows.empty()) throw CoreError(QStringLiteral("écriture n° %1 introuvable").arg(id));
  return rows.first();
}

// Turns the cart into one stored receipt. Until the commit, a refusal or an error returns with the
// cart untouched, so the sale can be corrected and tried again; after it, the outcome is stored
// even if the receipt cannot be read back.
cash::Outcome CashStore::checkout(const CheckoutForm& form, qint64 user_id) {
  cash::Outcome out;
  const QString payer = form.payer_name.trimmed();
  const bool mobile = form.payment_method == cash::kMobileMoney;
  // The first rule that fails gives the message, so the order decides what the user sees: cart,
  // payer, mobile money details, encashment date, then the total.
  if (cart_.empty())
    out.message = cash::kEmptyCart;
  else if (payer.isEmpty())
    out.message = cash::kPayerRequired;
  else if (mobile && (form.reference.trimmed().isEmpty() || !cash::is_iso_date(form.payment_date)))
    out.message = cash::kMobileMoneyRequired;
  else if (!cash::is_iso_date(form.encashment_date))
    out.message = cash::kEncashmentDateInvalid;
  else if (cart_.total() >= foundation::kAmountLimit)
    out.message = foundation::amount_limit_message(QStringLiteral("Total du panier"));
  if (!out.message.isEmpty()) return out;

  const double total = cart_.total();
  try {
    // Inside the try because the answer is read from the database and may fail. A closed day takes
    // no new entry.
    if (till::is_closed(form.encashment_date)) {
      out.message = till::new_entry_refusal(form.encashment_date);
      return out;
    }
    out.receipt_number = next_receipt_number(form.encashment_date);
    WriteBatch batch;
    // The reference and the separate payment date count only for mobile money. A cash sale stores
    // an empty reference and the encashment date as payment date, whatever was left in the form.
    batch.add(kCheckoutSql,
              {form.encashment_date, cash::kQuickSaleCategory, cart_.label(), total, payer,
               form.payer_address.trimmed(), mobile ? cash::kMobileMoney : cash::kCash,
               mobile ? form.reference.trimmed() : QString(), mobile ? form.payment_date : form.encashment_date,
               out.receipt_number, form.document_number.trimmed(), cart_.items_json(), cash::kQuickSaleNotes,
               user_param(user_id)});
    // The journal row joins the same batch as the sale. The record id is 0 because the entry gets
    // its own only at the commit.
    add_journal(batch, foundation::sealed_journal_statement(
                           {user_id, QStringLiteral("ENCAISSEMENT"), QStringLiteral("CAISSE"), out.receipt_number,
                            payer + QStringLiteral(" — ") + foundation::format_amount(total, currency_)},
                           SealedRecord::CashEntry, 0));
    // Position 0 is the entry's insert, so that statement must stay first in the batch.
    out.id = batch.commit().id(0);
  } catch (const CoreError& e) {
    out.message = e.text();
    return out;
  }
  // Stored: from here on nothing may leave the cart in place for a second, duplicate sale.
  out.stored = true;
  cart_.clear();
  note_receipt(out.receipt_number);
  out.message = cash::payment_recorded_message(out.receipt_number);
  // A separate try: failing to read the receipt must not make a stored payment look refused. The
  // flag and the message send the user to the history to print it.
  try {
    out.receipt = read_entry(out.id);
  } catch (const CoreError& e) {
    out.unread = true;
    out.message = read_back_failed(
        QStringLiteral("Paiement enregistré sous le reçu %1.").arg(out.receipt_number), e.text());
  }
  return out;
}

FormValues CashStore::new_entry_values(const QString& entry_type) {
  FormValues v = cash::entry_spec().defaults();
  set_entry_type(v, entry_type);
  return v;
}

FormValues CashStore::entry_values(const Row& entry) { return cash::entry_spec().form_values(entry); }

// The category is reset with the type, since each type has its own list and the former choice may
// not belong to it. The list must not be empty, because first() needs an element.
void CashStore::set_entry_type(FormValues& values, const QString& entry_type) {
  values[QStringLiteral("entry_type")] = entry_type;
  values[QStringLiteral("category")] = cash::categories_for(entry_type).first();
}

// Creates an entry when id is 0 and changes an existing one otherwise. Refusals and database
// errors both come back as a message with stored left false.
cash::Outcome CashStore::save_entry(const FormValues& values, qint64 id, qint64 user_id) {
  cash::Outcome out;
  const QString type = values.value(QStringLiteral("entry_type"));
  const QString label = values.value(QStringLiteral("label")).trimmed();
  const std::optional<double> amount = foundation::parse_amount(values.value(QStringLiteral("amount")));
  const QString date = values.value(QStringLiteral("entry_date"));
  const bool mobile = values.value(QStringLiteral("payment_method")) == cash::kMobileMoney;
  // An entry that may no longer be edited says so before anything about the form.
  Row before;
  if (id > 0) {
    try {
      before = read_entry(id);
      // The row read here also serves below, as the "before" side of the journal text and to see
      // whether the date moves.
      out.message = till::refusal(till::EntryAction::Edit, stored_state(before));
    } catch (const CoreError& e) {
      out.message = e.text();
    }
    if (!out.message.isEmpty()) return out;
  }
  // An amount that cannot be parsed is treated like a missing one. Mobile money needs a reference
  // and a payment date on receipts but not on expenses.
  if (label.isEmpty() || !amount || *amount == 0)
    out.message = cash::kLabelAmountRequired;
  else if (mobile && type != cash::kDepense &&
           (values.value(QStringLiteral("reference")).trimmed().isEmpty() ||
            !cash::is_iso_date(values.value(QStringLiteral("payment_date")))))
    out.message = cash::kEntryMobileMoneyRequired;
  else if (*amount >= foundation::kAmountLimit)
    out.message = foundation::amount_limit_message(QStringLiteral("Montant"));
  else if (!cash::is_iso_date(date))
    out.message = cash::kEntryDateInvalid;
  if (!out.message.isEmpty()) return out;

  FormValues texts = values;
  texts[QStringLiteral("label")] = label;
  QString details = label;
  // A reference typed before switching away from mobile money is not stored.
  if (!mobile) texts[QStringLiteral("reference")] = QString();
  try {
    // A reference into texts, so the changes below reach the parameters built from it. They must
    // therefore be made before typed_params runs.
    QString& receipt = texts[QStringLiteral("receipt_number")];
    // An expense loses any number it carried. A special receipt gets a new one only when its field
    // is blank, so editing it keeps the number already issued.
    if (type == cash::kDepense)
      receipt.clear();
    else if (type == cash::kRecetteParticuliere && receipt.trimmed().isEmpty())
      receipt = next_receipt_number(date);
    out.receipt_number = receipt;
    foundation::Params params = cash::typed_params(cash::entry_spec(), texts, {{QStringLiteral("amount"), *amount}});
    WriteBatch batch;
    if (id > 0) {
      // Only the new day is tested here; the day the entry leaves was covered by the edit refusal
      // above. An unchanged date needs no second query.
      if (date != before.text("entry_date") && till::is_closed(date)) {
        out.message = till::move_refusal(date);
        return out;
      }
      // The journal keeps both states in one text, since the update overwrites the old values.
      details = label + QStringLiteral(" — avant : ") +
                entry_summary(before.text("entry_type"), before.text("entry_date"), before.number("amount"),
                              before.text("label"), currency_) +
                QStringLiteral(" ; après : ") + entry_summary(type, date, *amount, label, currency_);
      // The id goes after the form's fields, as the last parameter of the update; in the insert
      // below that place is taken by the user.
      params.emplace_back(id);
      batch.add(cash::entry_spec().update_sql(), params);
    } else {
      if (till::is_closed(date)) {
        out.message = till::new_entry_refusal(date);
        return out;
      }
      params.push_back(user_param(user_id));
      batch.add(
          cash::entry_spec().insert_sql(QStringLiteral("created_by, created_at"), QStringLiteral("?, datetime('now')")),
          params);
    }
    // The journal names a changed entry by its id. A new one has none yet, so it goes by its
    // receipt number, or by its label when it has no number.
    const QString entity = id > 0 ? QString::number(id) : !receipt.isEmpty() ? receipt : label;
    add_journal(batch, foundation::sealed_journal_statement(
                           {user_id, id > 0 ? QStringLiteral("MODIFICATION") : QStringLiteral("CREATION"),
                            QStringLiteral("CAISSE"), entity, details},
                           SealedRecord::CashEntry, id));
    const WriteBatch::Result written = batch.commit();
    // An update creates no row, so the id already known is kept.
    out.id = id > 0 ? id : written.id(0);
  } catch (const CoreError& e) {
    out.message = e.text();
    return out;
  }
  out.stored = true;
  note_receipt(out.receipt_number);
  // Only a new special receipt is read back, for its receipt to be opened; other saves end here.
  if (id > 0 || type != cash::kRecetteParticuliere) {
    out.message = cash::kEntrySaved;
    return out;
  }
  out.message = cash::special_receipt_message(out.receipt_number);
  try {
    out.receipt = read_entry(out.id);
  } catch (const CoreError& e) {
    out.unread = true;
    out.message = read_back_failed(out.message, e.text());
  }
  return out;
}

// Reports a refusal by throwing, unlike the methods that return an outcome, so the caller must
// catch CoreError. The row from the list gives only the id: the entry is read again, so that both
// the check and the journal text rest on what is stored now.
void CashStore::delete_entry(const Row& listed, qint64 user_id) {
  const qint64 id = listed.integer("id");
  const Row entry = read_entry(id);
  const QString refused = till::refusal(till::EntryAction::Delete, stored_state(entry));
  if (!refused.isEmpty()) throw CoreError(refused);
  const QString receipt = entry.text("receipt_number");
  // The journal row first: it keeps the entry's content, read before it goes.
  WriteBatch batch;
  add_journal(batch, foundation::sealed_journal_statement(
                         {user_id, QStringLiteral("SUPPRESSION"), QStringLiteral("CAISSE"), QString::number(id),
                          entry.text("label") + QStringLiteral(" — ") +
                              (receipt.isEmpty() ? QStringLiteral("sans reçu") : QStringLiteral("reçu ") + receipt) +
                              QStringLiteral(" — ") +
                              entry_summary(entry.text("entry_type"), entry.text("entry_date"),
                                            entry.number("amount"), entry.text("label"), currency_)},
                         SealedRecord::CashEntry, id, true));
  // Goes in the same batch as the journal row, after it.
  batch.add("DELETE FROM cash_entries WHERE id=?", {id});
  batch.commit();
}

// Cancels an entry without touching it: a second entry of the same type, with the opposite amount,
// points to it through cancels_entry_id. The refusal is tested on the stored state, whatever the
// screen showed before.
cash::Outcome CashStore::counter_entry(qint64 id, qint64 user_id) {
  cash::Outcome out;
  try {
    const Row entry = read_entry(id);
    out.message = till::refusal(till::EntryAction::CounterEntry, stored_state(entry));
    if (!out.message.isEmpty()) return out;
    // The counter-entry is dated from today onwards on the first open day, not on the day of the
    // original, which may be closed.
    const QString day = till::first_open_day(foundation::today_iso());
    const QString type = entry.text("entry_type");
    const QString original = entry.text("receipt_number");
    const QString date = foundation::format_date(entry.text("entry_date"));
    out.receipt_number = type == cash::kDepense ? QString() : next_receipt_number(day);
    // Gives "Annulation de REC/2026/00012" when there is a receipt number. Otherwise the id and
    // the date identify the entry, as in "Annulation de la dépense n° 42 du 10/03/2026".
    const QString label = !original.isEmpty() ? QStringLiteral("Annulation de ") + original
                          : type == cash::kDepense
                              ? QStringLiteral("Annulation de la dépense n° %1 du %2").arg(id).arg(date)
                              : QStringLiteral("Annulation de l’écriture n° %1 du %2").arg(id).arg(date);
    // Keeping the type and reversing the sign makes the pair add up to zero within the same total:
    // an expense of 2 000 is offset by an expense of -2 000.
    const double amount = -entry.number("amount");
    const bool mobile = entry.text("payment_method") == cash::kMobileMoney;
    WriteBatch batch;
    // A mobile money entry keeps its original payment date, while the others take the day of the
    // counter-entry. Missing items stay NULL instead of becoming empty text. In the note, the date
    // and label are filled in by one call after the id, so a "%" in the label is not expanded.
    batch.add(kCounterEntrySql,
              {type, day, entry.text("category"), label, amount, entry.text("payer_name"), entry.text("payer_address"),
               entry.text("payment_method"), entry.text("reference"), mobile ? entry.text("payment_date") : day,
               out.receipt_number, entry.text("document_number"),
               entry.blank("items_json") ? Param(nullptr) : Param(negated_items(entry.text("items_json"))),
               QStringLiteral("Contre-écriture de l’écriture n° %1 du %2 : « %3 »").arg(id).arg(date, entry.text("label")),
               user_param(user_id), id});
    // An expense has no receipt number, so its journal row is named by the label.
    add_journal(batch, foundation::sealed_journal_statement(
                           {user_id, foundation::kCounterEntryAction, QStringLiteral("CAISSE"),
                            out.receipt_number.isEmpty() ? label : out.receipt_number,
                            label + QStringLiteral(" — ") + entry_summary(type, day, amount, label, currency_)},
                           SealedRecord::CashEntry, 0));
    out.id = batch.commit().id(0);
  } catch (const CoreError& e) {
    out.message = e.text();
    return out;
  }
  out.stored = true;
  note_receipt(out.receipt_number);
  // An empty number marks the counter-entry of an expense, whose message therefore mentions only
  // the cancelled id.
  out.message = out.receipt_number.isEmpty()
                    ? QStringLiteral("Contre-écriture enregistrée : elle annule l’écriture n° %1.").arg(id)
                    : QStringLiteral("Contre-écriture enregistrée sous %1 : elle annule l’écriture n° %2.")
                          .arg(out.receipt_number)
                          .arg(id);
  return out;
}

cash::Outcome CashStore::save_card(const FormValues& values, qint64 id, qint64 user_id) {
  return service_cards::save(values, id, user_id, foundation::current_date_time().toMSecsSinceEpoch());
}

// The cart is changed only once the removal has returned, so an exception there leaves it as it
// was. Without the second step, the cart could still sell a deleted card.
void CashStore::delete_card(const Row& card, qint64 user_id) {
  service_cards::remove(card, user_id);
  cart_.remove_card(card.integer("id"));
}

}  // namespace korindala::documents
