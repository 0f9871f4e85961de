/*
 * Turns one day's cash entries into the record of its till closing, and converts that record's
 * lists to and from JSON. Each entry passes through add_to_totals, which fills the service and
 * method totals in place, and sort_totals then puts them in order. work_out_closing also notes the
 * receipt serials present and looks up a reason for those absent between the lowest and the
 * highest, using an EvidenceIndex of entries and deletions. It leaves the id, digest, cashier,
 * closing time and seal at their defaults; closing_from_row fills them from a stored row.
 */
#include "documents/till_closing.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "documents/cash_records.h"
#include "foundation/formatting.h"
#include "foundation/tamper_check.h"

namespace korindala::documents {
namespace {

using foundation::Row;
using foundation::Rows;

// Text that is empty or not a JSON array gives an empty array, so callers simply loop over
// nothing.
QJsonArray array_of(const QString& json) { return QJsonDocument::fromJson(json.toUtf8()).array(); }

QString text_of(const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }

// Finds the line whose `field` equals `key`, or appends one with zero figures. The reference
// points into the vector, so it is valid only until another line is appended to the same vector.
template <typename T>
T& line_for(std::vector<T>& lines, const QString& key, QString T::*field) {
  for (T& l : lines)
    if (l.*field == key) return l;
  lines.push_back({});
  lines.back().*field = key;
  return lines.back();
}

// The year comes from the closing's day and the serial is padded to five digits: "2026-03-04" and
// 13 give "REC/2026/00013". A longer serial is printed in full.
QString serial_number(const QString& day, qint64 serial) {
  return QStringLiteral("REC/%1/%2").arg(day.left(4)).arg(serial, 5, 10, QChar('0'));
}

QString by_whom(const EvidenceIndex::Deletion& d) { return d.by.isEmpty() ? QString() : QStringLiteral(" par ") + d.by; }

}  // namespace

QString TillClosing::printed_seal() const { return foundation::printed_seal(seal); }

qint64 receipt_serial(QStringView number) {
  if (!number.startsWith(u"REC/")) return 0;
  const qsizetype slash = number.lastIndexOf(u'/');
  qint64 serial = 0;
  // Reading stops at the first character that is not a digit, so "REC/2026/13-B" gives 13. The
  // bound ends a very long run of digits before it can overflow qint64.
  for (const QChar c : number.mid(slash + 1)) {
    if (!c.isDigit() || serial > 1'000'000'000'000LL) break;
    serial = serial * 10 + c.digitValue();
  }
  return serial;
}

// Every entry counts towards its payment method, but an expense returns before the service totals
// are touched.
void add_to_totals(const Row& entry, std::vector<ServiceTotal>& services, std::vector<MethodTotal>& methods) {
  const QString type = entry.text("entry_type");
  const double amount = entry.number("amount");
  QString method = entry.text("payment_method").trimmed();
  if (method.isEmpty()) method = cash::kCash;
  MethodTotal& m = line_for(methods, method, &MethodTotal::method);
  if (type == cash::kDepense) {
    m.expenses += amount;
    return;
  }
  m.receipts += amount;
  // The sign applies to counts only; amounts already carry their own.
  const double sign = amount < 0 ? -1 : 1;
  if (type == cash::kRecette) {
    const QJsonArray items = array_of(entry.text("items_json"));
    double sum = 0;
    for (const QJsonValue item : items) {
      const QJsonObject o = item.toObject();
      sum += o.contains(QLatin1String("total")) ? o[QLatin1String("total")].toDouble()
                                                 : o[QLatin1String("price")].toDouble() * o[QLatin1String("quantity")].toDouble();
    }
    // An entry whose amount was edited after the sale no longer matches its items.
    if (!items.isEmpty() && std::abs(sum - amount) < 0.5) {
      // Two copies at 500 with an amount of 1000 add 2 to the count and 1000 to the total of that
      // name. Had the amount been edited to 800, the difference of 200 would skip this branch.
      for (const QJsonValue item : items) {
        const QJsonObject o = item.toObject();
        ServiceTotal& s = line_for(services, o[QLatin1String("name")].toString(), &ServiceTotal::label);
        s.count += sign * o[QLatin1String("quantity")].toDouble(1);
        s.total += o.contains(QLatin1String("total"))
                       ? o[QLatin1String("total")].toDouble()
                       : o[QLatin1String("price")].toDouble() * o[QLatin1String("quantity")].toDouble();
      }
      return;
    }
    // Without items the entry's own label names the line. Items that do not add up send the sale
    // to one shared line, where it counts once whatever its quantities.
    ServiceTotal& s = line_for(services, items.isEmpty() ? entry.text("label") : QStringLiteral("Ventes au montant corrigé"),
                               &ServiceTotal::label);
    s.count += sign;
    s.total += amount;
    return;
  }
  // Types other than expense and quick sale end here, grouped by category. The suffix keeps the
  // line apart from a service of the same name.
  ServiceTotal& s =
      line_for(services, entry.text("category") + QStringLiteral(" (recette particulière)"), &ServiceTotal::label);
  s.count += sign;
  s.total += amount;
}

void sort_totals(std::vector<ServiceTotal>& services, std::vector<MethodTotal>& methods) {
  std::sort(services.begin(), services.end(),
            [](const ServiceTotal& a, const ServiceTotal& b) { return a.label.localeAwareCompare(b.label) < 0; });
  // Equal ranks fall back to the method's text, so the order does not depend on which entry came
  // first.
  const auto rank = [](const MethodTotal& m) { return m.method == cash::kCash ? 0 : m.method == cash::kMobileMoney ? 1 : 2; };
  std::sort(methods.begin(), methods.end(), [&](const MethodTotal& a, const MethodTotal& b) {
    return rank(a) != rank(b) ? rank(a) < rank(b) : a.method < b.method;
  });
}

EvidenceIndex::EvidenceIndex(const SerialEvidence& evidence) {
  for (const Row e : evidence.entries) {
    by_id.insert(e.integer("id"), e);
    if (const qint64 s = receipt_serial(e.text("receipt_number")); s > 0) by_serial.insert(s, e);
  }
  for (const Row r : evidence.deletions) {
    Deletion d;
    const QJsonObject entry = QJsonDocument::fromJson(r.text("record_json").toUtf8()).object();
    // The fallback is text; if it holds no number the id becomes 0 and the deletion stays out of
    // the id lookup, though it is still listed under its day.
    d.id = r.blank("record_id") ? r.text("entity_id").toLongLong() : r.integer("record_id");
    d.receipt_number = entry.value(QLatin1String("receipt_number")).toString();
    d.entry_type = entry.value(QLatin1String("entry_type")).toString();
    d.label = entry.value(QLatin1String("label")).toString();
    d.amount = entry.value(QLatin1String("amount")).toDouble();
    d.at = r.text("created_at");
    d.by = r.text("user_name");
    if (d.id > 0) deleted_id.insert(d.id, d);
    if (const qint64 s = receipt_serial(d.receipt_number); s > 0) deleted_serial.insert(s, d);
    // The key is the date the entry carried, not the date of its deletion: an entry dated the 3rd
    // and deleted on the 5th belongs to the closing of the 3rd.
    deleted_on[entry.value(QLatin1String("entry_date")).toString()].push_back(d);
  }
}

// Builds the index for this call alone; a caller with several days can build it once and use the
// other overload.
TillClosing work_out_closing(const QString& day, const std::vector<Row>& day_entries, const SerialEvidence& evidence) {
  return work_out_closing(day, day_entries, EvidenceIndex(evidence));
}

TillClosing work_out_closing(const QString& day, const std::vector<Row>& day_entries, const EvidenceIndex& index) {
  TillClosing c;
  c.day = day;
  c.entry_count = int(day_entries.size());
  qint64 first = 0, last = 0;
  QHash<qint64, bool> present;
  for (const Row& e : day_entries) {
    if (e.text("entry_type") == cash::kDepense)
      c.expenses += e.number("amount");
    else
      c.receipts += e.number("amount");
    add_to_totals(e, c.by_service, c.by_method);
    const QString number = e.text("receipt_number");
    const qint64 serial = receipt_serial(number);
    if (serial <= 0) continue;
    present.insert(serial, true);
    // 0 means no receipt seen yet, which works because such serials were skipped above. Serials
    // are compared, so the entries may come in any order.
    if (first == 0 || serial < first) first = serial, c.first_receipt = number;
    if (serial > last) last = serial, c.last_receipt = number;
  }
  sort_totals(c.by_service, c.by_method);

  for (const EvidenceIndex::Deletion& d : index.deleted_on.value(day))
    c.deleted.push_back({d.id, d.receipt_number, d.entry_type, d.label, d.amount, d.at, d.by});
  std::sort(c.deleted.begin(), c.deleted.end(), [](const DeletedEntry& a, const DeletedEntry& b) { return a.id < b.id; });

  // Both ends are present, so they are left out. With no receipt or just one the loop does not
  // run; with 12, 13 and 16 it looks at 14 and 15.
  for (qint64 s = first + 1; s < last; ++s) {
    if (present.contains(s)) continue;
    ReceiptGap gap{serial_number(day, s), {}};
    // The order of the tests decides the reason. Receipts bearing this serial come first, live
    // then deleted; only then is the serial tried as an entry id, which covers an expense whose id
    // equals it.
    if (const auto it = index.by_serial.constFind(s); it != index.by_serial.cend()) {
      gap.number = it->text("receipt_number");
      gap.reason = QStringLiteral("reçu daté du %1 (écriture n° %2)")
                       .arg(foundation::format_date(it->text("entry_date")))
                       .arg(it->integer("id"));
    } else if (const auto del = index.deleted_serial.constFind(s); del != index.deleted_serial.cend()) {
      gap.number = del->receipt_number;
      gap.reason = QStringLiteral("reçu supprimé le %1%2 (écriture n° %3, « %4 »)")
                       .arg(foundation::format_utc_stamp_at(del->at), by_whom(*del))
                       .arg(del->id)
                       .arg(del->label);
    } else if (const auto e = index.by_id.constFind(s); e != index.by_id.cend()) {
      const QString number = e->text("receipt_number");
      gap.reason = !number.isEmpty() ? QStringLiteral("écriture n° %1, dont le reçu porte le numéro %2").arg(s).arg(number)
                   : e->text("entry_type") == cash::kDepense
                       ? QStringLiteral("dépense n° %1 du %2 (une dépense n’a pas de reçu)")
                             .arg(s)
                             .arg(foundation::format_date(e->text("entry_date")))
                       : QStringLiteral("écriture n° %1 sans reçu").arg(s);
    } else if (const auto d = index.deleted_id.constFind(s); d != index.deleted_id.cend()) {
      gap.reason = QStringLiteral("écriture n° %1 supprimée le %2%3").arg(s).arg(foundation::format_utc_stamp_at(d->at), by_whom(*d));
    } else {
      gap.reason = QStringLiteral("numéro non attribué");
    }
    // Runs of unattributed numbers read as one line.
    if (!c.gaps.empty() && gap.reason == QLatin1String("numéro non attribué") && c.gaps.back().reason == gap.reason) {
      const qsizetype cut = c.gaps.back().number.indexOf(QStringLiteral(" à "));
      c.gaps.back().number = (cut < 0 ? c.gaps.back().number : c.gaps.back().number.left(cut)) +
                             QStringLiteral(" à ") + gap.number;
      continue;
    }
    c.gaps.push_back(gap);
  }
  return c;
}

// The keys written here and in the three functions below are those closing_from_row reads, so a
// renamed key must change on both sides, and rows already stored still hold the old one.
QString services_json(const std::vector<ServiceTotal>& services) {
  QJsonArray a;
  for (const ServiceTotal& s : services)
    a.append(QJsonObject{{"label", s.label}, {"count", s.count}, {"total", s.total}});
  return text_of(a);
}

QString methods_json(const std::vector<MethodTotal>& methods) {
  QJsonArray a;
  for (const MethodTotal& m : methods)
    a.append(QJsonObject{{"method", m.method}, {"receipts", m.receipts}, {"expenses", m.expenses}});
  return text_of(a);
}

QString gaps_json(const std::vector<ReceiptGap>& gaps) {
  QJsonArray a;
  for (const ReceiptGap& g : gaps) a.append(QJsonObject{{"number", g.number}, {"reason", g.reason}});
  return text_of(a);
}

QString deleted_json(const std::vector<DeletedEntry>& deleted) {
  QJsonArray a;
  for (const DeletedEntry& d : deleted)
    a.append(QJsonObject{{"id", d.id},
                         {"receipt_number", d.receipt_number},
                         {"entry_type", d.entry_type},
                         {"label", d.label},
                         {"amount", d.amount},
                         {"deleted_at", d.deleted_at},
                         {"deleted_by", d.deleted_by}});
  return text_of(a);
}

// Nothing is recalculated: figures and lists are taken as stored, and an unreadable list comes
// back empty.
TillClosing closing_from_row(const Row& row) {
  TillClosing c;
  c.id = row.integer("id");
  c.day = row.text("closing_date");
  c.entry_count = int(row.integer("entry_count"));
  c.receipts = row.number("receipts_total");
  c.expenses = row.number("expenses_total");
  for (const QJsonValue v : array_of(row.text("by_service_json"))) {
    const QJsonObject o = v.toObject();
    // The braces fill the struct's fields by position, here and in the lists below, so their order
    // must follow the declarations in the header.
    c.by_service.push_back({o["label"].toString(), o["count"].toDouble(), o["total"].toDouble()});
  }
  for (const QJsonValue v : array_of(row.text("by_method_json"))) {
    const QJsonObject o = v.toObject();
    c.by_method.push_back({o["method"].toString(), o["receipts"].toDouble(), o["expenses"].toDouble()});
  }
  c.first_receipt = row.text("first_receipt");
  c.last_receipt = row.text("last_receipt");
  for (const QJsonValue v : array_of(row.text("gaps_json"))) {
    const QJsonObject o = v.toObject();
    c.gaps.push_back({o["number"].toString(), o["reason"].toString()});
  }
  for (const QJsonValue v : array_of(row.text("deleted_json"))) {
    const QJsonObject o = v.toObject();
    // JSON numbers are read as doubles, which hold whole ids exactly up to 2^53.
    c.deleted.push_back({qint64(o["id"].toDouble()), o["receipt_number"].toString(), o["entry_type"].toString(),
                         o["label"].toString(), o["amount"].toDouble(), o["deleted_at"].toString(),
                         o["deleted_by"].toString()});
  }
  c.entries_digest = row.text("entries_digest");
  c.cashier_id = row.integer("cashier_id");
  c.cashier_name = row.text("cashier_name");
  c.closed_at = row.text("closed_at");
  c.journal_id = row.integer("journal_id");
  c.seal = row.text("seal");
  return c;
}

}  // namespace korindala::documents
