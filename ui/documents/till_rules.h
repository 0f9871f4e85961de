#pragma once

// The till's days: which are closed, who may close them, and why an action on an entry is
// refused. A closed day is closed for every path into the cash book: the store asks the
// database itself before each write, whatever the screen showed.

#include <QSet>
#include <QString>
#include <QStringList>

#include "foundation/session_user.h"

namespace korindala::documents::till {

// ADMIN and SECRETAIRE keep the till: an agent counts people, a read-only account reads.
bool may_close(const foundation::SessionUser& user);
inline const QString kCloseRoleRefusal =
    QStringLiteral("Seuls l’administrateur et le secrétaire clôturent la caisse.");

// The days among `days` (ISO) whose till is closed, read now.
QSet<QString> closed_among(const QStringList& days);
bool is_closed(const QString& day);
// Every closed day, read now.
QSet<QString> closed_days();
// The first day from `from` on (ISO) whose till is open: `from` itself unless it is closed.
QString first_open_day(const QString& from);

// Past days (before `today`) that hold entries and are not closed, for the banner.
struct UnclosedDays {
  int count = 0;
  QString oldest;  // ISO
  QString newest;
  bool any() const { return count > 0; }
};
UnclosedDays unclosed_past_days(const QString& today);
// "La caisse du 10/03/2026 n’est pas clôturée." / "La caisse de 3 jours passés n’est pas
// clôturée (du 08/03/2026 au 10/03/2026)." followed by what to do; '' when none.
QString unclosed_banner_text(const UnclosedDays& days);

// What may be done to an entry, and why not.
enum class EntryAction { Edit, Delete, CounterEntry };
struct EntryState {
  QString entry_date;      // ISO
  bool day_closed = false;
  bool counter_entry = false;  // the entry cancels another one
  QString cancelled_by;        // the counter-entry's receipt number (or "n° id"), '' when none
};
// '' when `action` is allowed on an entry in `state`, else the French reason.
QString refusal(EntryAction action, const EntryState& state);
// A new entry dated on `day`, or an edit moving an entry to `day`, when it is closed.
QString new_entry_refusal(const QString& day);
QString move_refusal(const QString& day);

}  // namespace korindala::documents::till
