/*
 * Closes the cash book day by day and reads the closings back. Both public closing calls check
 * role and date, then meet in close(), which refuses future or already closed days, has work_out()
 * compute the figures and commits three statements per day in one batch: the closing, its journal
 * row, the seal. Days travel as ISO text, so comparing strings compares dates; close() and
 * work_out() need their list non-empty and oldest first. The insert checks the digest again, so
 * entries that change in between make the whole batch fail.
 */
#include "documents/till_store.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "core/journal_chain.h"
#include "documents/cash_records.h"
#include "documents/till_rules.h"
#include "foundation/audit.h"
#include "foundation/formatting.h"

namespace korindala::documents {
namespace {

using foundation::CoreClient;
using foundation::CoreError;
using foundation::Row;
using foundation::Rows;
using foundation::WriteBatch;

const char* const kDayEntriesSql =
    "SELECT id,entry_date,entry_type,amount,payment_method,receipt_number,items_json,category,label "
    "FROM cash_entries WHERE entry_date BETWEEN ? AND ? ORDER BY id";

// GROUP BY yields no row for a day without entries, which is why work_out() needs
// empty_day_digest(). The hashed expression must stay the same as in insert_closing_sql(), or
// unchanged entries would give two digests and the closing would be refused.
std::string day_digests_sql() {
  return "SELECT entry_date,korindala_digest(id," + core::sealed_hash_sql(core::sealed_cash_entries()) +
         ") digest FROM cash_entries WHERE entry_date BETWEEN ? AND ? GROUP BY entry_date";
}

// Every deletion of a cash entry the journal holds: few, and a gap may point at any of them.
const char* const kDeletionsSql =
    "SELECT a.record_id,a.entity_id,a.record_json,a.created_at,u.full_name user_name FROM audit_logs a "
    "LEFT JOIN users u ON u.id=a.user_id WHERE a.entity='CAISSE' AND a.action='SUPPRESSION' ORDER BY a.id";

// The entries whose id or receipt serial falls among the serials closed.
const char* const kSerialEvidenceSql =
    "SELECT id,entry_date,entry_type,receipt_number FROM cash_entries WHERE id BETWEEN ?1 AND ?2 "
    "UNION SELECT id,entry_date,entry_type,receipt_number FROM cash_entries WHERE receipt_number LIKE 'REC/%' "
    "AND CAST(substr(receipt_number,10) AS INTEGER) BETWEEN ?1 AND ?2";

// The closing stores the digest it was worked out from only if the day's entries still give it
// (a NULL otherwise, which the table refuses): nothing changed between the reading and the write.
std::string insert_closing_sql() {
  // Fifteen parameters: eleven plain values, the expected digest, the day once more for the inner
  // SELECT, then the cashier's id and name. Without GROUP BY the aggregate returns one row even
  // for a day with no entries, so that day is compared too.
  return "INSERT INTO cash_closings(closing_date,entry_count,receipts_total,expenses_total,balance,by_service_json,"
         "by_method_json,first_receipt,last_receipt,gaps_json,deleted_json,entries_digest,cashier_id,cashier_name,"
         "closed_at) VALUES(?,?,?,?,?,?,?,?,?,?,?,(SELECT CASE WHEN d=? THEN d END FROM (SELECT korindala_digest(id," +
         core::sealed_hash_sql(core::sealed_cash_entries()) +
         ") d FROM cash_entries WHERE entry_date=?)),?,?,datetime('now'))";
}

// The seal: the link of the closing's own journal row, inserted just before.
const char* const kSealSql =
    "UPDATE cash_closings SET (journal_id,seal)=(SELECT id,chain_hash FROM audit_logs WHERE id=last_insert_rowid()) "
    "WHERE id=(SELECT record_id FROM audit_logs WHERE id=last_insert_rowid())";

// Stands for a day without entries. It has to equal what korindala_digest gives over zero rows,
// since the insert compares the two and would otherwise refuse to close an empty day.
QString empty_day_digest() { return QString::fromStdString(core::hash_values({std::string("jour")})); }

// The length test keeps out a date with anything appended, which would sort after the plain day in
// text comparisons; the parse rejects impossible days such as 2026-02-30.
bool is_iso(const QString& day) { return day.size() == 10 && QDate::fromString(day, Qt::ISODate).isValid(); }

}  // namespace

int MonthlyCashReport::closed_days() const {
  return int(std::count_if(days.begin(), days.end(), [](const MonthDay& d) { return d.closed; }));
}

TillStore::TillStore(QString currency) : currency_(currency.isEmpty() ? QStringLiteral("Ar") : std::move(currency)) {}

std::vector<TillClosing> TillStore::work_out(const QStringList& days) const {
  const CoreClient db;
  const QString lo = days.first(), hi = days.last();
  const std::vector<Rows> read = db.query_all({{kDayEntriesSql, {lo, hi}}, {day_digests_sql(), {lo, hi}}, {kDeletionsSql, {}}});
  const QSet<QString> wanted(days.begin(), days.end());
  QHash<QString, std::vector<Row>> by_day;
  // Lowest and highest receipt serials over all requested days, 0 meaning none seen yet. Serials
  // 7, 5, 9 take `first` through 7, 5, 5 and `last` through 7, 7, 9.
  qint64 first = 0, last = 0;
  for (const Row e : read[0]) {
    const QString day = e.text("entry_date");
    if (!wanted.contains(day)) continue;
    by_day[day].push_back(e);
    if (const qint64 s = receipt_serial(e.text("receipt_number")); s > 0) {
      first = first == 0 ? s : qMin(first, s);
      last = qMax(last, s);
    }
  }
  QHash<QString, QString> digests;
  for (const Row r : read[1]) digests.insert(r.text("entry_date"), r.text("digest"));
  // Gathered once for the whole span and shared by each day's closing. With no serial found there
  // is no range to search, so only the deletions remain. In the query, substr from position 10
  // turns REC/2026/00042 into 42.
  SerialEvidence evidence{first > 0 ? db.query_rows(kSerialEvidenceSql, {first, last}) : Rows(), read[2]};

  std::vector<TillClosing> out;
  for (const QString& day : days) {
    TillClosing c = work_out_closing(day, by_day.value(day), evidence);
    c.entries_digest = digests.value(day, empty_day_digest());
    out.push_back(std::move(c));
  }
  return out;
}

TillClosing TillStore::preview(const QString& day) const { return work_out({day}).front(); }

QStringList TillStore::days_to_close(const QString& up_to) const {
  QStringList out;
  for (const Row r : CoreClient().query_rows(
           "SELECT DISTINCT entry_date FROM cash_entries WHERE entry_date<=? "
           "AND entry_date NOT IN (SELECT closing_date FROM cash_closings) ORDER BY entry_date",
           {up_to}))
    out << r.text("entry_date");
  return out;
}

ClosingOutcome TillStore::close_day(const QString& day, const foundation::SessionUser& user) const {
  if (!till::may_close(user)) return {false, till::kCloseRoleRefusal, {}};
  if (!is_iso(day)) return {false, QStringLiteral("Choisissez une date valide (jour, mois et année) pour la clôture."), {}};
  return close({day}, user);
}

ClosingOutcome TillStore::close_up_to(const QString& up_to, const foundation::SessionUser& user) const {
  if (!till::may_close(user)) return {false, till::kCloseRoleRefusal, {}};
  if (!is_iso(up_to)) return {false, QStringLiteral("Choisissez une date valide (jour, mois et année) pour la clôture."), {}};
  try {
    // The bound is capped at today so that a later one does not make close() refuse the whole
    // list: on 2026-03-10, asking up to 2026-03-31 closes up to the 10th, today included if it has
    // entries.
    const QStringList days = days_to_close(qMin(up_to, foundation::today_iso()));
    // close() reads the last day without testing for one, so an empty list must stop here.
    if (days.isEmpty())
      return {false,
              QStringLiteral("Aucune journée à clôturer jusqu’au %1 : chaque journée qui a des écritures est déjà "
                             "clôturée.")
                  .arg(foundation::format_date(up_to)),
              {}};
    return close(days, user);
  } catch (const CoreError& e) {
    return {false, e.text(), {}};
  }
}

ClosingOutcome TillStore::close(const QStringList& days, const foundation::SessionUser& user) const {
  ClosingOutcome out;
  const QString today = foundation::today_iso();
  if (days.last() > today) {
    out.message = QStringLiteral("Le %1 n’est pas encore arrivé : on ne clôture que la caisse d’une journée commencée.")
                      .arg(foundation::format_date(days.last()));
    return out;
  }
  try {
    // One closed day refuses the whole list, before any figure is worked out. A closing stored by
    // someone else after this check is answered in the catch below.
    const QSet<QString> closed = till::closed_among(days);
    for (const QString& day : days)
      if (closed.contains(day)) {
        out.message = QStringLiteral("La caisse du %1 est déjà clôturée.").arg(foundation::format_date(day));
        return out;
      }
    const std::vector<TillClosing> closings = work_out(days);
    const std::string insert = insert_closing_sql();
    const QString cashier = user.full_name.isEmpty() ? user.username : user.full_name;
    WriteBatch batch;
    for (const TillClosing& c : closings) {
      // The order follows the placeholders of insert_closing_sql(): c.day comes again after the
      // digest to pick the entries to hash, and a user id of 0 or less is stored as NULL beside
      // the name.
      batch.add(insert, {c.day, c.entry_count, c.receipts, c.expenses, c.balance(), services_json(c.by_service),
                         methods_json(c.by_method), c.first_receipt, c.last_receipt, gaps_json(c.gaps),
                         deleted_json(c.deleted), c.entries_digest, c.day, user.id > 0 ? foundation::Param(user.id)
                                                                                       : foundation::Param(nullptr),
                         cashier});
      // Record id 0 makes the journal row name the last inserted row, so this has to follow the
      // closing's insert directly.
      const foundation::BatchStatement journal = foundation::sealed_journal_statement(
          {user.id, foundation::kClosingAction, QStringLiteral("CAISSE"), c.day,
           QStringLiteral("Clôture du %1 : %2 écriture(s), recettes %3, dépenses %4, solde %5.")
               .arg(foundation::format_date(c.day))
               .arg(c.entry_count)
               .arg(foundation::format_amount(c.receipts, currency_), foundation::format_amount(c.expenses, currency_),
                    foundation::format_amount(c.balance(), currency_))},
          foundation::SealedRecord::CashClosing, 0);
      batch.add(journal.sql, journal.params);
      // Now the last inserted row is the journal's: the seal is read from it, and its record_id
      // leads back to the closing. Another insert slipped in before this statement would break
      // that lookup.
      batch.add(kSealSql);
    }
    batch.commit();
    out.closings = this->closings(days.first(), days.last());
    // The range can span days closed earlier: after closing the 8th and the 10th, a 9th that was
    // already closed is read back too and dropped here.
    std::erase_if(out.closings, [&](const TillClosing& c) { return !days.contains(c.day); });
  } catch (const CoreError& e) {
    const QString text = e.text();
    // SQLite names the table and column of a failed constraint. entries_digest means the NULL
    // written on a digest mismatch was refused, closing_date that the day already has a closing.
    out.message = text.contains(QLatin1String("cash_closings.entries_digest"))
                      ? QStringLiteral("Des écritures ont changé pendant la clôture : rien n’a été clôturé, recommencez.")
                  : text.contains(QLatin1String("cash_closings.closing_date"))
                      ? QStringLiteral("Une de ces journées vient d’être clôturée : rien n’a été clôturé, recommencez.")
                      : text;
    return out;
  }
  out.stored = true;
  out.message =
      days.size() == 1
          ? QStringLiteral("Caisse du %1 clôturée. Sceau : %2. Imprimez le procès-verbal de clôture, faites-le signer "
                           "et rangez-le dans le classeur du bureau.")
                .arg(foundation::format_date(days.first()), out.closings.empty() ? QString() : out.closings.front().printed_seal())
          : QStringLiteral("%1 journées clôturées, du %2 au %3. Imprimez les procès-verbaux de clôture, faites-les "
                           "signer et rangez-les dans le classeur du bureau.")
                .arg(days.size())
                .arg(foundation::format_date(days.first()), foundation::format_date(days.last()));
  return out;
}

std::optional<TillClosing> TillStore::closing(const QString& day) const {
  const Rows rows = CoreClient().query_rows("SELECT * FROM cash_closings WHERE closing_date=?", {day});
  if (rows.empty()) return std::nullopt;
  return closing_from_row(rows.first());
}

std::vector<TillClosing> TillStore::closings(const QString& from, const QString& to) const {
  std::vector<TillClosing> out;
  for (const Row r : CoreClient().query_rows(
           "SELECT * FROM cash_closings WHERE closing_date BETWEEN ? AND ? ORDER BY closing_date", {from, to}))
    out.push_back(closing_from_row(r));
  return out;
}

// Amounts come from the entries as they stand now, not from the stored closings, which add only
// the closed mark, the seal and the cashier.
MonthlyCashReport TillStore::monthly_report(int year, int month) const {
  MonthlyCashReport report;
  report.year = year;
  report.month = month;
  // Adding a month and stepping back a day finds the month's end whatever its length: 2026-02-01
  // goes to 2026-03-01, then to 2026-02-28.
  const QDate start(year, month, 1);
  const QString from = start.toString(Qt::ISODate), to = start.addMonths(1).addDays(-1).toString(Qt::ISODate);
  const Rows entries = CoreClient().query_rows(kDayEntriesSql, {from, to});
  QHash<QString, MonthDay> days;
  for (const Row e : entries) {
    MonthDay& d = days[e.text("entry_date")];
    d.day = e.text("entry_date");
    ++d.entry_count;
    (e.text("entry_type") == cash::kDepense ? d.expenses : d.receipts) += e.number("amount");
    add_to_totals(e, report.by_service, report.by_method);
  }
  // operator[] creates the day when it has no entries, so a closed empty day appears with zero
  // totals.
  for (const TillClosing& c : closings(from, to)) {
    MonthDay& d = days[c.day];
    d.day = c.day;
    d.closed = true;
    d.seal = c.printed_seal();
    d.cashier_name = c.cashier_name;
  }
  for (const MonthDay& d : days) {
    report.days.push_back(d);
    report.entry_count += d.entry_count;
    report.receipts += d.receipts;
    report.expenses += d.expenses;
  }
  std::sort(report.days.begin(), report.days.end(), [](const MonthDay& a, const MonthDay& b) { return a.day < b.day; });
  sort_totals(report.by_service, report.by_method);
  return report;
}

}  // namespace korindala::documents
