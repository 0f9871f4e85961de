#include "documents/cash_store.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>

#include "documents/cash_index.h"
#include "documents/service_cards.h"
#include "foundation/audit.h"
#include "foundation/formatting.h"
#include "foundation/search_text.h"

namespace korindala::documents {
namespace {

using foundation::CoreClient;
using foundation::CoreError;
using foundation::FormValues;
using foundation::Param;
using foundation::Row;

// The history's columns only, in storage order: the items (the bulk of a quick sale's row) stay
// in the database until a receipt or a form reads its entry whole, and sorting in memory beats
// both an index walk and SQLite's sorter on a long cash book.
const char* const kEntriesSql =
    "SELECT id,entry_type,entry_date,category,label,amount,payer_name,payer_address,payment_method,reference,"
    "receipt_number,document_number FROM cash_entries";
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

const char* const kCheckoutSql =
    "INSERT INTO cash_entries(entry_type,entry_date,category,label,amount,payer_name,payer_address,payment_method,"
    "reference,payment_date,receipt_number,items_json,notes,created_by,created_at) "
    "VALUES('RECETTE',?,?,?,?,?,?,?,?,?,?,?,?,?,datetime('now'))";

Param user_param(qint64 user_id) { return user_id > 0 ? Param(user_id) : Param(nullptr); }

QString card_category(const Row& card) {
  const QString category = card.text("category");
  return category.isEmpty() ? cash::kOtherServices : category;
}

// The serial of "REC/{year}/{serial}": the digits after the last "/" (0 for none).
qint64 receipt_serial(QStringView number) {
  if (!number.startsWith(u"REC/")) return 0;
  const qsizetype slash = number.lastIndexOf(u'/');
  qint64 serial = 0;
  for (const QChar c : number.mid(slash + 1)) {
    if (!c.isDigit() || serial > 1'000'000'000'000LL) break;
    serial = serial * 10 + c.digitValue();
  }
  return serial;
}

bool offered(const Row& card) { return card.integer("active") == 1 && card.integer("show_in_flash") == 1; }

// "RECETTE PARTICULIÈRE, 10/03/2026, 5 000 Ar, « Don »": what an entry is, for the journal. The
// type keeps the words the journal has always stored, whatever the screens show for it.
QString entry_summary(const QString& type, const QString& date, double amount, const QString& label,
                      const QString& currency) {
  return QStringLiteral("%1, %2, %3, « %4 »")
      .arg(type == cash::kRecetteParticuliere ? QStringLiteral("RECETTE PARTICULIÈRE") : type, foundation::format_date(date), foundation::format_amount(amount, currency),
           label);
}

QString read_back_failed(const QString& recorded, const QString& error) {
  return recorded + QStringLiteral(" Le reçu n’a pas pu être relu (") + error +
         QStringLiteral(") : imprimez-le depuis l’historique de caisse.");
}

}  // namespace

CashStore::CashStore(QString currency, EntryReader reader)
    : currency_(currency.isEmpty() ? QStringLiteral("Ar") : std::move(currency)), reader_(std::move(reader)) {}

void CashStore::load() {
  const CoreClient db;
  entries_ = db.query_rows(kEntriesSql);
  cards_ = db.query_rows(kCardsSql);
  templates_ = db.query_rows(kCashTemplatesSql);
  residents_ = db.query_rows(kCashResidentsSql);
  entry_order_ = order_rows(entries_, {{"entry_date", true}});
  resident_order_ = order_rows(residents_, {{"last_name", false}, {"first_names", false}});

  const core::RowSet& set = entries_.row_set();
  const int id = entries_.column("id"), type = entries_.column("entry_type"), amount = entries_.column("amount"),
            receipt = entries_.column("receipt_number");
  totals_ = {};
  loaded_max_id_ = 0;
  known_serial_ = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Row r = entries_[i];
    const core::RowSet::Cell kind = set.cell(i, std::size_t(type));
    if (kind.type() == core::ValueType::Text && kind.text() == "DEPENSE")
      totals_.expenses += r.number_at(amount);
    else
      totals_.receipts += r.number_at(amount);
    loaded_max_id_ = qMax(loaded_max_id_, r.integer_at(id));
    const core::RowSet::Cell number = set.cell(i, std::size_t(receipt));
    if (number.type() == core::ValueType::Text && number.text().starts_with("REC/"))
      known_serial_ = qMax(known_serial_, receipt_serial(r.text_at(receipt)));
  }
  history_search_.build(entries_, entry_order_,
                        {"label", "category", "payer_name", "payer_address", "reference", "receipt_number",
                         "document_number"});
  card_search_.build(int(cards_.size()), [&](int i) {
    const Row r = cards_[std::size_t(i)];
    return QStringList{r.text("name"), r.text("category"), r.text("service_type"),
                       cash::service_types().label(r.text("service_type"))};
  });
  tariff_search_.build(int(cards_.size()), [&](int i) {
    const Row r = cards_[std::size_t(i)];
    return QStringList{r.text("name"), r.text("category"), QString::number(r.number("price"), 'f', 0),
                       foundation::format_amount(r.number("price"), currency_)};
  });
}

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

CheckoutForm CashStore::form_after_checkout(const CheckoutForm& previous) {
  CheckoutForm form = new_checkout_form();
  form.payment_date = previous.payment_date;
  return form;
}

void CashStore::note_receipt(const QString& receipt_number) {
  known_serial_ = qMax(known_serial_, receipt_serial(receipt_number));
}

QString CashStore::next_receipt_number(const QString& date) {
  const Row found = CoreClient().query_rows(kNewSerialsSql, {loaded_max_id_}).first();
  qint64 highest = qMax(found.integer("seq"), known_serial_);
  for (const QString& number : found.text("numbers").split(QChar(' '), Qt::SkipEmptyParts))
    highest = qMax(highest, receipt_serial(number));
  return QStringLiteral("REC/") + date.left(4) + QStringLiteral("/") +
         QStringLiteral("%1").arg(highest + 1, 5, 10, QChar('0'));
}

Row CashStore::read_entry(qint64 id) const {
  if (reader_) return reader_(id);
  const foundation::Rows rows = CoreClient().query_rows("SELECT * FROM cash_entries WHERE id=?", {id});
  if (rows.empty()) throw CoreError(QStringLiteral("écriture n° %1 introuvable").arg(id));
  return rows.first();
}

cash::Outcome CashStore::checkout(const CheckoutForm& form, qint64 user_id) {
  cash::Outcome out;
  const QString payer = form.payer_name.trimmed();
  const bool mobile = form.payment_method == cash::kMobileMoney;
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
    out.receipt_number = next_receipt_number(form.encashment_date);
    out.id = CoreClient().insert_row(
        kCheckoutSql,
        {form.encashment_date, cash::kQuickSaleCategory, cart_.label(), total, payer, form.payer_address.trimmed(),
         mobile ? cash::kMobileMoney : cash::kCash, mobile ? form.reference.trimmed() : QString(),
         mobile ? form.payment_date : form.encashment_date, out.receipt_number, cart_.items_json(),
         cash::kQuickSaleNotes, user_param(user_id)});
  } catch (const CoreError& e) {
    out.message = e.text();
    return out;
  }
  // Stored: from here on nothing may leave the cart in place for a second, duplicate sale.
  out.stored = true;
  cart_.clear();
  note_receipt(out.receipt_number);
  foundation::write_audit(user_id, QStringLiteral("ENCAISSEMENT"), QStringLiteral("CAISSE"), out.receipt_number,
                          payer + QStringLiteral(" — ") + foundation::format_amount(total, currency_));
  out.message = cash::payment_recorded_message(out.receipt_number);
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

void CashStore::set_entry_type(FormValues& values, const QString& entry_type) {
  values[QStringLiteral("entry_type")] = entry_type;
  values[QStringLiteral("category")] = cash::categories_for(entry_type).first();
}

cash::Outcome CashStore::save_entry(const FormValues& values, qint64 id, qint64 user_id) {
  cash::Outcome out;
  const QString type = values.value(QStringLiteral("entry_type"));
  const QString label = values.value(QStringLiteral("label")).trimmed();
  const std::optional<double> amount = foundation::parse_amount(values.value(QStringLiteral("amount")));
  const QString date = values.value(QStringLiteral("entry_date"));
  const bool mobile = values.value(QStringLiteral("payment_method")) == cash::kMobileMoney;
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
  if (!mobile) texts[QStringLiteral("reference")] = QString();
  try {
    QString& receipt = texts[QStringLiteral("receipt_number")];
    if (type == cash::kDepense)
      receipt.clear();
    else if (type == cash::kRecetteParticuliere && receipt.trimmed().isEmpty())
      receipt = next_receipt_number(date);
    out.receipt_number = receipt;
    foundation::Params params = cash::typed_params(cash::entry_spec(), texts, {{QStringLiteral("amount"), *amount}});
    const CoreClient db;
    if (id > 0) {
      const Row before = read_entry(id);
      details = label + QStringLiteral(" — avant : ") +
                entry_summary(before.text("entry_type"), before.text("entry_date"), before.number("amount"),
                              before.text("label"), currency_) +
                QStringLiteral(" ; après : ") + entry_summary(type, date, *amount, label, currency_);
      params.emplace_back(id);
      db.execute_sql(cash::entry_spec().update_sql(), params);
      out.id = id;
    } else {
      params.push_back(user_param(user_id));
      out.id = db.insert_row(
          cash::entry_spec().insert_sql(QStringLiteral("created_by, created_at"), QStringLiteral("?, datetime('now')")),
          params);
    }
  } catch (const CoreError& e) {
    out.message = e.text();
    return out;
  }
  out.stored = true;
  note_receipt(out.receipt_number);
  const QString entity = id > 0 ? QString::number(id) : !out.receipt_number.isEmpty() ? out.receipt_number : label;
  foundation::write_audit(user_id, id > 0 ? QStringLiteral("MODIFICATION") : QStringLiteral("CREATION"),
                          QStringLiteral("CAISSE"), entity, details);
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

void CashStore::delete_entry(const Row& entry, qint64 user_id) {
  const qint64 id = entry.integer("id");
  CoreClient().execute_sql("DELETE FROM cash_entries WHERE id=?", {id});
  const QString receipt = entry.text("receipt_number");
  foundation::write_audit(user_id, QStringLiteral("SUPPRESSION"), QStringLiteral("CAISSE"), id,
                          entry.text("label") + QStringLiteral(" — ") +
                              (receipt.isEmpty() ? QStringLiteral("sans reçu") : QStringLiteral("reçu ") + receipt) +
                              QStringLiteral(" — ") +
                              entry_summary(entry.text("entry_type"), entry.text("entry_date"), entry.number("amount"),
                                            entry.text("label"), currency_));
}

cash::Outcome CashStore::save_card(const FormValues& values, qint64 id, qint64 user_id) {
  return service_cards::save(values, id, user_id, foundation::current_date_time().toMSecsSinceEpoch());
}

void CashStore::delete_card(const Row& card, qint64 user_id) {
  service_cards::remove(card, user_id);
  cart_.remove_card(card.integer("id"));
}

}  // namespace korindala::documents
