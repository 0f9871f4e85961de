/*
 * Tells which till days are closed and words the reasons why an entry may not be touched. The day
 * queries read the database afresh through CoreClient at each call and compare days as ISO text,
 * so nothing is cached here. The wording functions run no query: they rely on the state or the day
 * the caller has already looked up.
 */
#include "documents/till_rules.h"

#include <QDate>

#include "foundation/core_client.h"
#include "foundation/formatting.h"

namespace korindala::documents::till {

using foundation::CoreClient;
using foundation::Row;

// The comparison is exact, including case, and a user with any other role, or none, gets false.
bool may_close(const foundation::SessionUser& user) {
  return user.role == QLatin1String("ADMIN") || user.role == QLatin1String("SECRETAIRE");
}

// Returns the subset of the given days that have a closing. An empty list is answered without a
// query, and a repeated day still appears once in the set.
QSet<QString> closed_among(const QStringList& days) {
  QSet<QString> out;
  if (days.isEmpty()) return out;
  QString marks;
  foundation::Params params;
  // One placeholder is written for each day, so three days give "?,?,?". Only these marks enter
  // the SQL text; the days themselves are bound as parameters, in the same order.
  for (const QString& d : days) {
    marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
    params.emplace_back(d);
  }
  for (const Row r : CoreClient().query_rows(
           QStringLiteral("SELECT closing_date FROM cash_closings WHERE closing_date IN (%1)").arg(marks), params))
    out.insert(r.text("closing_date"));
  return out;
}

bool is_closed(const QString& day) { return closed_among({day}).contains(day); }

// Reads the whole table; closed_among() asks less of it when the days of interest are known.
QSet<QString> closed_days() {
  QSet<QString> out;
  for (const Row r : CoreClient().query_rows("SELECT closing_date FROM cash_closings")) out.insert(r.text("closing_date"));
  return out;
}

// Loads the closed days from the start date on in one query, then steps forward until a day is not
// among them. From 2026-03-10 with the 10th, 11th and 13th closed, the answer is 2026-03-12. The
// result may lie after today.
QString first_open_day(const QString& from) {
  QSet<QString> closed;
  for (const Row r : CoreClient().query_rows(
           "SELECT closing_date FROM cash_closings WHERE closing_date>=? ORDER BY closing_date", {from}))
    closed.insert(r.text("closing_date"));
  QDate day = QDate::fromString(from, Qt::ISODate);
  // A date that cannot be read is handed back as it came, since there is no day to step from.
  if (!day.isValid()) return from;
  while (closed.contains(day.toString(Qt::ISODate))) day = day.addDays(1);
  return day.toString(Qt::ISODate);
}

// Several entries on one day count once, and today is left out by the strict comparison. An
// aggregate without GROUP BY yields one row even when nothing matches, so first() has a row to
// read, with a count of zero.
UnclosedDays unclosed_past_days(const QString& today) {
  const Row r = CoreClient()
                    .query_rows("SELECT COUNT(DISTINCT entry_date) days, MIN(entry_date) oldest, MAX(entry_date) newest "
                                "FROM cash_entries WHERE entry_date<? "
                                "AND entry_date NOT IN (SELECT closing_date FROM cash_closings)",
                                {today})
                    .first();
  return {int(r.integer("days")), r.text("oldest"), r.text("newest")};
}

// With a single day the oldest and the newest are the same, so one date is enough.
QString unclosed_banner_text(const UnclosedDays& days) {
  if (!days.any()) return {};
  const QString what =
      days.count == 1
          ? QStringLiteral("La caisse du %1 n’est pas clôturée.").arg(foundation::format_date(days.oldest))
          : QStringLiteral("La caisse de %1 jours passés n’est pas clôturée (du %2 au %3).")
                .arg(days.count)
                .arg(foundation::format_date(days.oldest), foundation::format_date(days.newest));
  return what + QStringLiteral(" Clôturez-la et rangez le procès-verbal imprimé dans le classeur du bureau.");
}

// Returns the first reason that applies, or an empty string when the action is allowed. The closed
// day is tested first because its advice, a counter-entry, differs from the advice for an open
// day.
QString refusal(EntryAction action, const EntryState& state) {
  const QString date = foundation::format_date(state.entry_date);
  if (state.day_closed) {
    switch (action) {
      case EntryAction::Edit:
        return QStringLiteral("La caisse du %1 est clôturée : cette écriture ne peut plus être modifiée. "
                              "Corrigez-la par une contre-écriture.")
            .arg(date);
      case EntryAction::Delete:
        return QStringLiteral("La caisse du %1 est clôturée : cette écriture ne peut plus être supprimée. "
                              "Annulez-la par une contre-écriture.")
            .arg(date);
      // Leaves only the switch, not the function: a closed day does not forbid a counter-entry,
      // but the checks below still can. An entry already cancelled on a closed day is thus refused
      // with the number of its counter-entry.
      case EntryAction::CounterEntry: break;
    }
  }
  if (state.counter_entry) {
    switch (action) {
      case EntryAction::Edit:
        return QStringLiteral("Une contre-écriture ne se modifie pas : supprimez-la tant que sa caisse est ouverte, "
                              "puis passez-en une autre.");
      case EntryAction::CounterEntry:
        return QStringLiteral("Une contre-écriture ne s’annule pas par une autre : supprimez-la tant que sa caisse "
                              "est ouverte.");
      // Deleting is how a counter-entry is undone while its day is open; a closed day was already
      // refused above.
      case EntryAction::Delete: break;
    }
  }
  if (!state.cancelled_by.isEmpty()) {
    switch (action) {
      case EntryAction::Edit:
        return QStringLiteral("Cette écriture est annulée par la contre-écriture %1 : elle ne se modifie plus.")
            .arg(state.cancelled_by);
      case EntryAction::Delete:
        return QStringLiteral("Cette écriture est annulée par la contre-écriture %1 : supprimez d’abord celle-ci.")
            .arg(state.cancelled_by);
      case EntryAction::CounterEntry:
        return QStringLiteral("Cette écriture est déjà annulée par la contre-écriture %1.").arg(state.cancelled_by);
    }
  }
  return {};
}

// Only words the refusal, as move_refusal() does: the caller must first have found the day closed,
// for instance with is_closed().
QString new_entry_refusal(const QString& day) {
  return QStringLiteral("La caisse du %1 est clôturée : aucune écriture ne peut plus y être datée. Choisissez un "
                        "jour dont la caisse est ouverte.")
      .arg(foundation::format_date(day));
}

QString move_refusal(const QString& day) {
  return QStringLiteral("La caisse du %1 est clôturée : une écriture ne peut pas y être déplacée.")
      .arg(foundation::format_date(day));
}

}  // namespace korindala::documents::till
