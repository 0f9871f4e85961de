#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "foundation/components/record_list.h"
#include "foundation/form_records.h"
#include "foundation/record_spec.h"

namespace korindala::activities {

using foundation::FormValues;
using foundation::SaveResult;

// ACTIF warning, any other status success.
const foundation::Vocabulary& event_statuses();
// The event form's fields.
const foundation::RecordSpec& event_spec();

// A reminder moment: the event's date (today when empty), "T" and its time ("09:00" when empty).
QString reminder_at(const QString& event_date, const QString& event_time);
// The local date and time of `moment` as YYYY-MM-DDTHH:MM; now by default.
QString local_minute_stamp(const QDateTime& moment);
QString local_minute_stamp();

// Where "Rappeler" starts: one hour from now, local, never before today.
struct Snooze {
  QString date;
  QString time;
};
Snooze snooze_default();

// The agenda without widgets: the list, the event form, and the reminders the shell shows.
// matches() takes the query folded and trimmed (foundation::search_needle): title, stored date, date as DD/MM/YYYY,
// location, description or status.
class AgendaStore : public ui::RecordList {
 public:
  // Every event, latest first. Throws CoreError.
  void load();

  static FormValues defaults() { return event_spec().defaults(); }
  static FormValues form_values(const foundation::Row& row) { return event_spec().form_values(row); }

  // Validates, then updates event `id` (creates one when 0, by `user_id`) with its reminder at
  // the event's own moment, and writes the audit row. A failure's text comes back in the result.
  static SaveResult save(const FormValues& values, qint64 id, qint64 user_id);
  // "Marquer comme terminé" and the agenda's deletion, each with its audit row. Throw CoreError.
  static void mark_done(const foundation::Row& row, qint64 user_id);
  static void remove(const foundation::Row& row, qint64 user_id);

  // The earliest active event whose reminder moment has come at `now`, smallest id first.
  // Throws CoreError.
  static std::optional<foundation::Row> due_reminder(const QString& now);
  static std::optional<foundation::Row> due_reminder() { return due_reminder(local_minute_stamp()); }
  // How many active events' reminders have come; every one of them marked done at once, each
  // with its journal row as "Marquer comme terminé" writes it, in one transaction. Throw CoreError.
  static int due_count(const QString& now);
  static int due_count() { return due_count(local_minute_stamp()); }
  static void mark_all_due_done(qint64 user_id, const QString& now);
  static void mark_all_due_done(qint64 user_id) { mark_all_due_done(user_id, local_minute_stamp()); }
  static QString all_done_question(int count);
  // The banner's actions, which write no audit row: push the reminder to a new moment
  // (returns the error text, '' when done) and delete the event (throws CoreError).
  static QString snooze(qint64 id, const QString& date, const QString& time);
  static void remove_from_banner(qint64 id);

  // "{DD/MM/YYYY} à {time}".
  static QString date_time_text(const foundation::Row& row);
  // "Rappel : DD/MM/YYYY HH:MM" (the moment is stored in local time).
  static QString reminder_text(const foundation::Row& row);
  // The banner's small line "RAPPEL AGENDA — {date} à {time}".
  static QString banner_heading(const foundation::Row& row);
  // Location and description joined by " — ", the empty ones left out.
  static QString banner_details(const foundation::Row& row);
  static QString delete_question(const QString& title);
};

}  // namespace korindala::activities
