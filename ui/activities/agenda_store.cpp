/*
 * Stores agenda events and works out which reminders are due, using plain SQL through CoreClient.
 * Saving an event sets next_reminder_at from its date and time, and the due queries compare that
 * text with a local minute stamp, so both sides must keep the form YYYY-MM-DDTHH:MM. A due event
 * leaves the reminders once it is marked done, deleted, or snoozed to a later moment. Changes from
 * the agenda list and the bulk closing leave a journal row, while the banner's own snooze and
 * delete do not. The remaining functions build the French texts for the banner and its questions.
 */
#include "activities/agenda_store.h"

#include <QStringList>

#include "foundation/audit.h"
#include "foundation/formatting.h"
#include "foundation/record_save.h"

namespace korindala::activities {

using foundation::FieldKind;

namespace {
const QString kEntity = QStringLiteral("AGENDA");
}

// The third argument is the fallback tone for a status outside the two entries. The object is a
// function static because event_spec() keeps its address, which must stay valid as long as the
// spec.
const foundation::Vocabulary& event_statuses() {
  static const foundation::Vocabulary v({{"ACTIF", "Actif", "warning"}, {"TERMINE", "Terminé", "success"}},
                                        QStringLiteral("success"));
  return v;
}

// Shared by the form's defaults, by saving and by deletion, so a column renamed here must also be
// renamed in the table and in the SQL below.
const foundation::RecordSpec& event_spec() {
  static const foundation::RecordSpec spec(
      "agenda_events",
      {{.columns = 2,
        .fields = {
            {.column = "title", .label = "Événement / rendez-vous", .span = 2, .required = true,
             .required_message = "Le nom de l’événement est obligatoire.", .detail_label = "Événement"},
            {.column = "event_date", .label = "Date", .kind = FieldKind::Date,
             .default_value = foundation::kTodayDefault, .required = true,
             .required_message = "La date et l’heure sont obligatoires."},
            {.column = "event_time", .label = "Heure", .kind = FieldKind::Time, .default_value = "09:00",
             .required = true, .required_message = "La date et l’heure sont obligatoires."},
            {.column = "location", .label = "Lieu", .span = 2},
            {.column = "description", .label = "Détails importants", .kind = FieldKind::TextArea, .span = 2,
             .rows = 5},
            {.column = "status", .label = "Statut", .kind = FieldKind::Select, .vocabulary = &event_statuses(),
             .default_value = "ACTIF"},
        }}});
  return spec;
}

// The fallbacks matter because save() calls this before the fields are validated. For example,
// "2025-03-14" with an empty time gives "2025-03-14T09:00".
QString reminder_at(const QString& event_date, const QString& event_time) {
  return (event_date.isEmpty() ? foundation::today_iso() : event_date) + QChar('T') +
         (event_time.isEmpty() ? QStringLiteral("09:00") : event_time);
}

// The quoted T is a literal in Qt's format. Zero-padded fields make text order the same as time
// order, and dropping the seconds makes a 09:00 reminder due as soon as the clock shows 09:00.
QString local_minute_stamp(const QDateTime& moment) {
  return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm"));
}

QString local_minute_stamp() { return local_minute_stamp(foundation::current_date_time()); }

// Cuts one stamp in two so that date and time agree across midnight: at 23:30 on 2025-03-14,
// adding 3,600,000 ms gives "2025-03-15T00:30", hence "2025-03-15" and "00:30". Position 10 holds
// the T, which is why the time starts at 11.
Snooze snooze_default() {
  const QString stamp = local_minute_stamp(foundation::current_date_time().addMSecs(3'600'000));
  Snooze s{stamp.left(10), stamp.mid(11, 5)};
  // The dialog's date may not be set before today.
  const QString today = foundation::today_iso();
  if (s.date < today) s.date = today;
  return s;
}

// The lambda gives the texts a row can be found by. The date goes in both as stored and as
// displayed, and the status both as code and as label, so "TERMINE" and "Terminé" each match.
void AgendaStore::load() {
  RecordList::load("SELECT * FROM agenda_events ORDER BY event_date DESC,event_time DESC,id DESC",
             [](const foundation::Row& r) {
               const QString date = r.text("event_date");
               return QStringList{r.text("title"),    date, foundation::format_date(date), r.text("location"),
                                  r.text("description"), r.text("status"), event_statuses().label(r.text("status"))};
             });
}

// Because the reminder is computed again from the event's date and time, saving the form discards
// an earlier snooze. The title is trimmed before validation, so one made only of spaces arrives
// empty at the required check.
SaveResult AgendaStore::save(const FormValues& values, qint64 id, qint64 user_id) {
  // The title is stored trimmed; the reminder moves to the event's own moment at every save.
  FormValues record = values;
  const QString title = values.value(QStringLiteral("title")).trimmed();
  record[QStringLiteral("title")] = title;
  const QString reminder = reminder_at(values.value(QStringLiteral("event_date")), values.value(QStringLiteral("event_time")));
  // The parameters must follow the order of the question marks: the reminder first, then the
  // author, who is NULL when user_id is not positive. datetime('now') is UTC in SQLite, unlike the
  // reminder, which is local time.
  return foundation::save_record(
      event_spec(), record, id, user_id,
      {.entity = kEntity,
       .details = title,
       .insert_columns = QStringLiteral("next_reminder_at, created_by, created_at, updated_at"),
       .insert_values = QStringLiteral("?, ?, datetime('now'), datetime('now')"),
       .insert_params = {reminder, user_id > 0 ? foundation::Param(user_id) : foundation::Param(nullptr)},
       .update_assignments = QStringLiteral("next_reminder_at=?, updated_at=datetime('now')"),
       .update_params = {reminder}});
}

// The journal row is written after the update, so an update that throws leaves no closure in the
// journal.
void AgendaStore::mark_done(const foundation::Row& row, qint64 user_id) {
  const qint64 id = row.integer("id");
  foundation::CoreClient().execute_sql(
      "UPDATE agenda_events SET status='TERMINE',updated_at=datetime('now') WHERE id=?", {id});
  foundation::write_audit(user_id, QStringLiteral("CLOTURE"), kEntity, id, row.text("title"));
}

void AgendaStore::remove(const foundation::Row& row, qint64 user_id) {
  foundation::delete_record(event_spec(), row.integer("id"), user_id, {.entity = kEntity, .details = row.text("title")});
}

int AgendaStore::due_count(const QString& now) {
  return int(foundation::CoreClient().query_total(
      "SELECT COUNT(*) total FROM agenda_events WHERE status='ACTIF' AND next_reminder_at<=?", {now}));
}

// The same `now` serves the SELECT and the UPDATE. Reading the clock twice could close an event
// that came due in between without a journal row for it.
void AgendaStore::mark_all_due_done(qint64 user_id, const QString& now) {
  const foundation::Rows due = foundation::CoreClient().query_rows(
      "SELECT id,title FROM agenda_events WHERE status='ACTIF' AND next_reminder_at<=? ORDER BY next_reminder_at,id",
      {now});
  if (due.empty()) return;
  // Each event closed as "Marquer comme terminé" closes one, with its own journal row; all in
  // one transaction, so ten thousand reminders go at once and never half.
  std::vector<foundation::BatchStatement> batch;
  // One journal statement per event plus the single closing UPDATE: three due events make a batch
  // of four.
  batch.reserve(due.size() + 1);
  for (const foundation::Row e : due)
    batch.push_back(foundation::journal_statement({user_id, QStringLiteral("CLOTURE"), kEntity, e.text("id"), e.text("title")}));
  batch.push_back({"UPDATE agenda_events SET status='TERMINE',updated_at=datetime('now') "
                   "WHERE status='ACTIF' AND next_reminder_at<=?",
                   {now}});
  foundation::CoreClient().execute_batch(batch);
}

QString AgendaStore::all_done_question(int count) {
  return QStringLiteral("Marquer comme terminés les %1 rappels arrivés à échéance ?").arg(foundation::format_count(count));
}

// Takes one row at a time: once that event is closed, deleted or pushed later, the next call
// returns the following one. No due event gives nullopt.
std::optional<foundation::Row> AgendaStore::due_reminder(const QString& now) {
  // Served by idx_agenda_reminder(status, next_reminder_at): it runs every 30 seconds on the
  // interface's thread, so it must never scan the table.
  const foundation::Rows rows = foundation::CoreClient().query_rows(
      "SELECT * FROM agenda_events WHERE status='ACTIF' AND next_reminder_at<=? "
      "ORDER BY next_reminder_at,id LIMIT 1",
      {now});
  if (rows.empty()) return std::nullopt;
  return rows.first();
}

// Moves next_reminder_at and leaves event_date and event_time alone, so the banner heading still
// shows the event's own moment. Database errors come back as text instead of being thrown, and an
// empty string means success.
QString AgendaStore::snooze(qint64 id, const QString& date, const QString& time) {
  if (date.isEmpty() || time.isEmpty()) return QStringLiteral("Choisissez une nouvelle date et une nouvelle heure.");
  try {
    foundation::CoreClient().execute_sql(
        "UPDATE agenda_events SET next_reminder_at=?,updated_at=datetime('now') WHERE id=?",
        {date + QChar('T') + time, id});
  } catch (const foundation::CoreError& e) {
    return e.text();
  }
  return QString();
}

void AgendaStore::remove_from_banner(qint64 id) {
  foundation::CoreClient().execute_sql("DELETE FROM agenda_events WHERE id=?", {id});
}

QString AgendaStore::date_time_text(const foundation::Row& row) {
  return foundation::format_date(row.text("event_date")) + QStringLiteral(" à ") + row.text("event_time");
}

QString AgendaStore::reminder_text(const foundation::Row& row) {
  return QStringLiteral("Rappel : ") + foundation::format_stamp(row.text("next_reminder_at"));
}

QString AgendaStore::banner_heading(const foundation::Row& row) {
  return QStringLiteral("RAPPEL AGENDA — ") + date_time_text(row);
}

// The separator appears only between two filled parts, so an event with a location and no
// description shows the location alone.
QString AgendaStore::banner_details(const foundation::Row& row) {
  QStringList parts;
  for (const char* key : {"location", "description"})
    if (!row.blank(key)) parts << row.text(key);
  return parts.join(QStringLiteral(" — "));
}

QString AgendaStore::delete_question(const QString& title) {
  return QStringLiteral("Supprimer définitivement le rappel « %1 » ?").arg(title);
}

}  // namespace korindala::activities
