/*
 * Checks the journal, the cash entries and the closings against the hashes stored with them, and
 * words each mismatch in French. verify_tamper_evidence fetches six result sets in one call and
 * reads them by position, so the statements and the read[0] to read[5] indices must change
 * together. The journal chain comes first, because the id of its first break later decides which
 * closings can still be confirmed. Entries are then matched with their latest journal row while
 * their hashes are grouped by day, and the closings are compared with those groups last. The
 * statements only read: nothing is repaired.
 */
#include "foundation/tamper_check.h"

#include <QHash>
#include <algorithm>

#include "core/journal_chain.h"
#include "foundation/audit.h"
#include "foundation/core_client.h"
#include "foundation/formatting.h"

namespace korindala::foundation {
namespace {

// The rows whose link is not the one recomputed from the row before (the row of the next lower
// id: nearly always id-1), with their neighbours' ids; the second one tells a row slipped in
// from a row changed.
std::string chain_breaks_sql() {
  // IS NOT compares NULL as a value, so a row without a hash is returned as a break, where <>
  // would silently drop it. The join on id-1 serves the usual case and the subqueries serve gaps:
  // with ids 4 and 7 in a row, 7 finds no row 6, takes 4 as prev_id and is checked against the
  // hash of row 4. LIMIT 2 is enough because first_break looks only at the first break and whether
  // the next row is broken too.
  return "SELECT a.id,a.chain_hash,a.created_at,a.action,a.entity,a.entity_id,"
         "CASE WHEN p.id IS NULL THEN (SELECT MAX(id) FROM audit_logs WHERE id<a.id) ELSE p.id END prev_id,"
         "(SELECT MIN(id) FROM audit_logs WHERE id>a.id) next_id "
         "FROM audit_logs a LEFT JOIN audit_logs p ON p.id=a.id-1 WHERE a.chain_hash IS NOT " +
         core::journal_link_sql("CASE WHEN p.id IS NULL THEN (SELECT chain_hash FROM audit_logs WHERE id<a.id "
                                "ORDER BY id DESC LIMIT 1) ELSE p.chain_hash END",
                                "a") +
         " ORDER BY a.id LIMIT 2";
}

// sqlite_sequence remembers the highest id handed out even after rows are deleted, so seq above
// last reveals a missing tail. The COALESCE calls turn an empty journal or a missing sequence row
// into 0.
const char* const kJournalCountsSql =
    "SELECT COUNT(*) n,COALESCE(MAX(id),0) last,"
    "COALESCE((SELECT seq FROM sqlite_sequence WHERE name='audit_logs'),0) seq FROM audit_logs";

// Entries up to this id were written before journal rows carried hashes.
const char* const kUnsealedUpToSql =
    "SELECT COALESCE((SELECT json_extract(record_json,'$.last_cash_entry_id') FROM audit_logs "
    "WHERE action='CHAINAGE' AND entity='BASE' ORDER BY id LIMIT 1),0) total";

// Each cash entry's latest journal row that names it.
const char* const kLatestRowsSql =
    "SELECT l.record_id,a.id jid,a.action,a.record_hash,a.created_at,a.details FROM (SELECT record_id,MAX(id) jid "
    "FROM audit_logs WHERE entity='CAISSE' AND action<>'CLOTURE' AND record_id IS NOT NULL GROUP BY record_id) l "
    "JOIN audit_logs a ON a.id=l.jid";

std::string entries_sql() {
  // The hash h is recomputed from the columns as they are now, to be compared with the one the
  // journal recorded. The order by id is also the order in which a day's hashes reach its digest.
  return "SELECT id,entry_date,receipt_number,label,amount," + core::sealed_hash_sql(core::sealed_cash_entries()) +
         " h FROM cash_entries ORDER BY id";
}

std::string closings_sql() {
  // The left join keeps a closing whose journal row is gone, with a NULL aid, so that it is
  // reported rather than left out.
  return "SELECT k.id,k.closing_date,k.seal,k.journal_id,k.entries_digest," +
         core::sealed_hash_sql(core::sealed_cash_closings(), "k") +
         " now_hash,a.id aid,a.action,a.record_id,a.chain_hash,a.record_hash "
         "FROM cash_closings k LEFT JOIN audit_logs a ON a.id=k.journal_id ORDER BY k.closing_date";
}

QString journal_row(const Row& r) {
  QStringList parts{format_utc_stamp(r.text("created_at")), journal_action_label(r.text("action")),
                    journal_entity_label(r.text("entity"))};
  if (!r.blank("entity_id")) parts << r.text("entity_id");
  return QStringLiteral("ligne n° %1 du journal (%2)").arg(r.integer("id")).arg(parts.join(QStringLiteral(", ")));
}

QString deleted_rows(qint64 from, qint64 to) {
  return from == to ? QStringLiteral("La ligne n° %1 du journal a été supprimée hors de l’application").arg(from)
                    : QStringLiteral("Les lignes n° %1 à %2 du journal ont été supprimées hors de l’application")
                          .arg(from)
                          .arg(to);
}

// The first break of the chain, named; '' when the chain holds.
QString first_break(const Rows& breaks, const Row& counts) {
  // Causes are tried in a fixed order and each test relies on the earlier ones having failed; only
  // the first break is named.
  const qint64 last = counts.integer("last"), seq = counts.integer("seq");
  // Deleting the last rows breaks no link, so only the counter shows it: with last 40 and seq 43,
  // rows 41 to 43 are reported. This is not looked at when the chain has a break.
  if (breaks.empty())
    return seq > last ? deleted_rows(last + 1, seq) + QStringLiteral(" : c’étaient les dernières.") : QString();
  const Row r = breaks[0];
  const qint64 id = r.integer("id"), prev = r.integer("prev_id");
  const QString what = journal_row(r);
  // Tested before the gap, so a row without a hash is reported as added even if its id also skips
  // some numbers.
  if (r.blank("chain_hash"))
    return QStringLiteral("La %1 a été ajoutée hors de l’application : elle ne porte pas d’empreinte.").arg(what);
  // With id 9 after prev 5, rows 6 to 8 are missing. A prev of 0 stands for no earlier row: if the
  // first row left is 4, rows 1 to 3 are missing.
  if (id > prev + 1)
    return deleted_rows(prev + 1, id - 1) + (prev > 0 ? QStringLiteral(" : la ligne n° %1 ne suit plus la ligne n° %2.").arg(id).arg(prev)
                                                      : QStringLiteral(" : la ligne n° %1 est devenue la première.").arg(id));
  // Each link is recomputed from the hash stored in the row before. A changed row 12 keeps its
  // stored hash, so row 13 still fits and only 12 breaks. A row 12 slipped in with a hash of its
  // own breaks its link and also that of 13, which was computed from another hash.
  const bool next_broken = breaks.size() > 1 && breaks[1].integer("id") == r.integer("next_id");
  if (next_broken)
    return QStringLiteral("La %1 a été ajoutée hors de l’application : elle s’intercale entre les lignes n° %2 et n° %3.")
        .arg(what)
        .arg(prev)
        .arg(r.integer("next_id"));
  // With no following row to compare, a change and an addition look the same, so the text names
  // both.
  if (r.blank("next_id"))
    return QStringLiteral("La %1, la dernière, a été modifiée ou ajoutée hors de l’application.").arg(what);
  return QStringLiteral("La %1 a été modifiée hors de l’application : son contenu ne correspond plus à son empreinte.")
      .arg(what);
}

QString entry_text(const Row& e, const QString& currency) {
  QStringList parts;
  if (!e.blank("receipt_number")) parts << e.text("receipt_number");
  parts << format_date(e.text("entry_date")) << QStringLiteral("« %1 »").arg(e.text("label"))
        << format_amount(e.number("amount"), currency);
  return QStringLiteral("L’écriture de caisse n° %1 (%2)").arg(e.integer("id")).arg(parts.join(QStringLiteral(", ")));
}

}  // namespace

// Shortens a seal for reading: the first 16 characters in upper case, in groups of four, so
// "0123456789abcdef" gives "0123 4567 89AB CDEF". A shorter seal gives fewer groups. Comparisons
// use the full seal, never this form.
QString printed_seal(const QString& seal) {
  const QString head = seal.left(16).toUpper();
  QStringList groups;
  for (int i = 0; i < head.size(); i += 4) groups << head.mid(i, 4);
  return groups.join(QChar(' '));
}

QString TamperReport::summary() const {
  if (intact())
    return QStringLiteral("Caisse et journal intacts : %1 ligne(s) du journal, %2 écriture(s) de caisse et %3 "
                          "clôture(s) vérifiées.")
        .arg(journal_rows)
        .arg(entry_count)
        .arg(closing_count);
  // The journal part is not a count because at most one break is put in the report.
  return QStringLiteral("Modifications faites hors de l’application : %1 dans le journal, %2 écriture(s) de caisse, "
                        "%3 clôture(s).")
      .arg(journal.isEmpty() ? QStringLiteral("aucune") : QStringLiteral("une rupture"))
      .arg(entries.size())
      .arg(closings.size());
}

QStringList TamperReport::lines() const {
  QStringList out{summary()};
  out << journal << entries << closings;
  // These entries are counted apart from the altered ones: having no journal row is expected for
  // them.
  if (unsealed_entries > 0)
    out << QStringLiteral("%1 écriture(s) de caisse enregistrée(s) avant le chaînage du journal n’ont pas d’empreinte "
                          "propre : seule la clôture de leur jour les scelle.")
               .arg(unsealed_entries);
  out << kTamperCheckExplanation;
  return out;
}

TamperReport verify_tamper_evidence(const QString& currency) {
  const std::vector<Rows> read = CoreClient().query_all({{chain_breaks_sql(), {}},
                                                         {kJournalCountsSql, {}},
                                                         {kUnsealedUpToSql, {}},
                                                         {kLatestRowsSql, {}},
                                                         {entries_sql(), {}},
                                                         {closings_sql(), {}}});
  TamperReport report;
  // An aggregate without GROUP BY returns one row even on an empty table, so first() has a row to
  // give.
  const Row counts = read[1].first();
  report.journal_rows = int(counts.integer("n"));
  const QString broken = first_break(read[0], counts);
  if (!broken.isEmpty()) report.journal << broken;
  // 0 means no broken link. It stays 0 when only the last rows were deleted, since no remaining
  // closing row comes after them.
  const qint64 break_at = read[0].empty() ? 0 : read[0][0].integer("id");
  const qint64 unsealed_up_to = read[2].first().integer("total");

  // Entries against their latest journal row; each day's entries for its closing's digest.
  QHash<qint64, Row> latest;
  // The query groups by record_id, so no insert replaces another row.
  for (const Row r : read[3]) latest.insert(r.integer("record_id"), r);
  QHash<QString, std::vector<std::pair<std::int64_t, core::Value>>> days;
  const Rows& entries = read[4];
  report.entry_count = int(entries.size());
  for (const Row e : entries) {
    const qint64 id = e.integer("id");
    // Collected before any check or `continue`, so that added and altered entries also count in
    // the digest of their day.
    days[e.text("entry_date")].emplace_back(id, e.value("h"));
    const auto it = latest.constFind(id);
    if (it == latest.cend()) {
      // With a limit of 120, entry 118 without a journal row is only counted, while 121 is
      // reported as added. Without a CHAINAGE row the limit is 0 and every entry needs a journal
      // row.
      if (id <= unsealed_up_to)
        ++report.unsealed_entries;
      else
        report.entries << entry_text(e, currency) +
                              QStringLiteral(" a été ajoutée hors de l’application : aucune ligne du journal ne "
                                             "l’enregistre.");
      continue;
    }
    // Copied before the erase, which invalidates the iterator. Erasing matched rows leaves in
    // `latest` only those whose entry no longer exists, which the loop after this one depends on.
    const Row j = *it;
    latest.erase(it);
    // The deletion test comes before the hash comparison: an entry put back unchanged is still a
    // fault.
    if (j.text("action") == QLatin1String("SUPPRESSION"))
      report.entries << entry_text(e, currency) +
                            QStringLiteral(" a été remise dans la caisse hors de l’application : la ligne n° %1 du "
                                           "journal l’a supprimée le %2.")
                                .arg(j.integer("jid"))
                                .arg(format_utc_stamp(j.text("created_at")));
    else if (j.text("record_hash") != e.text("h"))
      report.entries << entry_text(e, currency) +
                            QStringLiteral(" a été modifiée hors de l’application : elle ne correspond plus à la "
                                           "ligne n° %1 du journal (%2 du %3).")
                                .arg(j.integer("jid"))
                                .arg(journal_action_label(j.text("action")), format_utc_stamp(j.text("created_at")));
  }
  // What the journal still holds of entries no longer there, unless it recorded their deletion.
  std::vector<Row> gone;
  for (const Row& j : latest)
    if (j.text("action") != QLatin1String("SUPPRESSION")) gone.push_back(j);
  // QHash gives no stable order, so sorting by entry number keeps the report the same from one run
  // to the next.
  std::sort(gone.begin(), gone.end(), [](const Row& a, const Row& b) { return a.integer("record_id") < b.integer("record_id"); });
  for (const Row& j : gone)
    report.entries << QStringLiteral("L’écriture de caisse n° %1 (%2) a été supprimée hors de l’application : la ligne "
                                     "n° %3 du journal l’enregistre encore.")
                          .arg(j.integer("record_id"))
                          .arg(j.text("details"))
                          .arg(j.integer("jid"));

  // Each closing gets at most one line, from the first test that fails: its journal row, its seal,
  // a chain break up to that row, its own totals, then the entries of its day. The later
  // comparisons mean little once an earlier one has failed.
  for (const Row k : read[5]) {
    ++report.closing_count;
    // The raw text is the key shared with `days`; the formatted date is for display only. A day
    // without entries yields an empty list, whose digest is compared like the others.
    const QString day = k.text("closing_date");
    const QString seal = printed_seal(k.text("seal"));
    // Recorded whatever the checks find, so each seal can be compared with a printed one.
    report.seals.emplace_back(day, seal);
    const QString head = QStringLiteral("La clôture du %1 (sceau %2)").arg(format_date(day), seal);
    // A journal row that exists but has another action or names another closing counts as missing.
    // Further down, a break at row 50 leaves a closing sealed by row 80 unconfirmed, while one
    // sealed by row 30 still has its totals and entries compared.
    if (k.blank("aid") || k.text("action") != QLatin1String("CLOTURE") || k.integer("record_id") != k.integer("id"))
      report.closings << head + QStringLiteral(" n’a plus sa ligne du journal (n° %1).").arg(k.integer("journal_id"));
    else if (k.text("seal") != k.text("chain_hash"))
      report.closings << head + QStringLiteral(" ne correspond plus au journal, qui donne %1 pour sa ligne n° %2.")
                                    .arg(printed_seal(k.text("chain_hash")))
                                    .arg(k.integer("aid"));
    else if (break_at > 0 && break_at <= k.integer("aid"))
      report.closings << head + QStringLiteral(" ne peut plus être confirmée : le journal a été modifié avant elle, à "
                                               "la ligne n° %1. Comparez son sceau avec le procès-verbal imprimé.")
                                    .arg(break_at);
    else if (k.text("record_hash") != k.text("now_hash"))
      report.closings << head + QStringLiteral(" a été modifiée hors de l’application : ses totaux ne sont plus ceux qui "
                                               "ont été scellés.");
    else if (k.text("entries_digest") != QString::fromStdString(core::digest_values(days.value(day))))
      report.closings << head + QStringLiteral(" ne correspond plus aux écritures de ce jour : elles ont été modifiées, "
                                               "supprimées ou ajoutées après la clôture.");
  }
  return report;
}

}  // namespace korindala::foundation
