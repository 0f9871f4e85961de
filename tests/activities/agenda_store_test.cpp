/*
 * Checks the agenda's rules against a real database: how reminder moments are computed, what
 * saving accepts, which event is due and what each action writes to the journal. The clock is
 * fixed where the result depends on the present, and rows are either saved through the store or
 * inserted directly when a test needs a given state. Results are then read back from the tables,
 * not only from the store's answers. The last tests cover the query plan of the due check, the
 * search, the banner's texts and a write that fails.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "activities/agenda_store.h"
#include "activities_fixture.h"

namespace korindala::activities {
namespace {

// Adds to the seeded database a settable clock, short ways to build events and forms, and readers
// for the stored result.
class AgendaStoreTest : public testing::ActivitiesTest {
 protected:
  // The clock at a local moment.
  void at_local(const QString& local) {
    foundation::set_fixed_date_time(QDateTime::fromString(local, Qt::ISODate));
  }
  // Inserts an event without validation or journal row. The date and time are cut from the
  // reminder: "2026-03-05T10:01" gives "2026-03-05" and, past the T, "10:01".
  qint64 event(const QString& title, const QString& reminder, const QString& status = "ACTIF") {
    return data_->insert("agenda_events", {{"title", title}, {"event_date", reminder.left(10)},
                                           {"event_time", reminder.mid(11)}, {"next_reminder_at", reminder},
                                           {"status", status}});
  }
  // Starts from the store's defaults, so a case only has to name the three fields it is about.
  static FormValues form(const QString& title, const QString& date, const QString& time) {
    FormValues v = AgendaStore::defaults();
    v["title"] = title;
    v["event_date"] = date;
    v["event_time"] = time;
    return v;
  }
  // "(rien)" stands for no due event, which keeps it distinct from an event with an empty title.
  QString due_title() const {
    const std::optional<foundation::Row> due = AgendaStore::due_reminder();
    return due ? due->text("title") : QStringLiteral("(rien)");
  }
  foundation::Row stored(qint64 id) const { return one("SELECT * FROM agenda_events WHERE id=?", {id}); }
};

// Moments are local time in the form yyyy-MM-ddTHH:mm. With a fixed width and the largest unit
// first, comparing them as text orders them by time.
TEST_F(AgendaStoreTest, ReminderMomentsAndLocalStamps) {
  at_local("2026-03-05T14:07:00");
  EXPECT_EQ(reminder_at("2026-03-05", "14:30"), "2026-03-05T14:30");
  // An empty date falls back to today and an empty time to 09:00.
  EXPECT_EQ(reminder_at("", ""), foundation::today_iso() + "T09:00");
  // Seconds are dropped, not rounded: 03:04:59 stays 03:04.
  EXPECT_EQ(local_minute_stamp(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 59))), "2026-01-02T03:04");
  EXPECT_EQ(local_minute_stamp(), "2026-03-05T14:07");

  // The proposed snooze is one hour from now: 14:07 gives 15:07.
  const Snooze later = snooze_default();
  EXPECT_EQ(later.date, "2026-03-05");
  EXPECT_EQ(later.time, "15:07");
  // One hour after 23:30 falls on the next day, so the date has to move along with the time.
  at_local("2026-03-05T23:30:00");
  EXPECT_EQ(snooze_default().date, "2026-03-06");
  EXPECT_EQ(snooze_default().time, "00:30");
}

// 2026-03-05 at 14:30 is stored with its reminder at that moment; the title is trimmed.
TEST_F(AgendaStoreTest, SavingSetsTheReminderAtTheEventsMoment) {
  // Id 0 creates an event; a later test passes an existing id to update one.
  const SaveResult r = AgendaStore::save(form("  Visite du District ", "2026-03-05", "14:30"), 0, clerk_);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  const foundation::Row e = stored(r.id);
  EXPECT_EQ(e.text("title"), "Visite du District");
  EXPECT_EQ(e.text("next_reminder_at"), "2026-03-05T14:30");
  EXPECT_EQ(e.text("status"), "ACTIF");
  EXPECT_EQ(e.integer("created_by"), clerk_);
  EXPECT_EQ(AgendaStore::reminder_text(e), "Rappel : 05/03/2026 14:30");
  EXPECT_EQ(AgendaStore::date_time_text(e), "05/03/2026 à 14:30");
  EXPECT_EQ(last_audit().text("action"), "CREATION");
  EXPECT_EQ(last_audit().text("entity"), "AGENDA");
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(r.id));
  EXPECT_EQ(last_audit().text("details"), "Visite du District");

  struct Case {
    const char* title;
    const char* date;
    const char* time;
    const char* error;
  };
  // The first case lacks title, date and time, and gets the title's message: the title is checked
  // first. Its three spaces also show that a blank title counts as missing.
  for (const Case& c : {Case{"   ", "", "", "Le nom de l’événement est obligatoire."},
                        Case{"Réunion", "", "09:00", "La date et l’heure sont obligatoires."},
                        Case{"Réunion", "2026-03-05", "", "La date et l’heure sont obligatoires."}}) {
    SCOPED_TRACE(std::string("«") + c.title + "» " + c.date + " " + c.time);
    EXPECT_EQ(AgendaStore::save(form(c.title, c.date, c.time), 0, clerk_).error, c.error);
  }
  // Only the valid event saved at the top is stored; the refused forms left no row.
  EXPECT_EQ(count("agenda_events"), 1);
}

// An event already past is due at once; of two due at the same minute the smaller id comes
// first, then the other once the first is handled; done and future events never are.
TEST_F(AgendaStoreTest, DueCheckShowsTheEarliestThenTheNext) {
  at_local("2026-03-05T10:00:00");
  // The oldest reminder of all, yet never shown because its status is TERMINE.
  event("Terminé", "2026-03-01T08:00", "TERMINE");
  // One minute after the clock, so not due yet.
  event("Plus tard", "2026-03-05T10:01");
  EXPECT_EQ(due_title(), "(rien)");
  // Both reminders fall at 09:59, so only the order of their ids can separate them.
  const SaveResult first = AgendaStore::save(form("Premier", "2026-03-05", "09:59"), 0, clerk_);
  const SaveResult second = AgendaStore::save(form("Second", "2026-03-05", "09:59"), 0, clerk_);
  EXPECT_EQ(due_title(), "Premier");
  AgendaStore::mark_done(stored(first.id), clerk_);
  EXPECT_EQ(last_audit().text("action"), "CLOTURE");
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(first.id));
  EXPECT_EQ(due_title(), "Second");
  // At 10:01 the remaining event is due in its very minute: the comparison includes the present
  // moment.
  at_local("2026-03-05T10:01:00");
  AgendaStore::remove(stored(second.id), clerk_);
  EXPECT_EQ(last_audit().text("action"), "SUPPRESSION");
  EXPECT_EQ(last_audit().text("details"), "Second");
  EXPECT_EQ(due_title(), "Plus tard");
}

// The banner's actions write no journal row; a reminder pushed to a moment already past comes
// back at the next check; saving the event again brings the reminder back to its own moment.
TEST_F(AgendaStoreTest, BannerActionsAndEditingAfterASnooze) {
  at_local("2026-03-05T10:00:00");
  const qint64 id = AgendaStore::save(form("Visite", "2026-03-05", "09:30"), 0, clerk_).id;
  // Count taken after the save, which writes its own journal row, so the later comparison covers
  // the snoozes alone.
  const qint64 journal = audits();
  // `snooze` returns the message to show, and an empty string on success.
  EXPECT_EQ(AgendaStore::snooze(id, "", "11:00"), "Choisissez une nouvelle date et une nouvelle heure.");
  // 09:45 is accepted although the clock says 10:00: a past moment is no error, the event simply
  // stays due.
  EXPECT_EQ(AgendaStore::snooze(id, "2026-03-05", "09:45"), "");
  EXPECT_EQ(due_title(), "Visite");  // pushed to a moment already past

  EXPECT_EQ(AgendaStore::snooze(id, "2026-03-06", "08:00"), "");
  EXPECT_EQ(due_title(), "(rien)");
  EXPECT_EQ(audits(), journal);
  // The snooze moved only next_reminder_at, so the form still holds the event's own 09:30. Saving
  // it unchanged computes the reminder again from that and drops the snooze to 6 March.
  ASSERT_TRUE(AgendaStore::save(AgendaStore::form_values(stored(id)), id, clerk_).ok());
  EXPECT_EQ(stored(id).text("next_reminder_at"), "2026-03-05T09:30");
  EXPECT_EQ(due_title(), "Visite");
  EXPECT_EQ(last_audit().text("action"), "MODIFICATION");

  // Counted again because the edit added a MODIFICATION row; the banner's removal must add none.
  const qint64 after_edit = audits();
  AgendaStore::remove_from_banner(id);
  EXPECT_EQ(count("agenda_events"), 0);
  EXPECT_EQ(audits(), after_edit);
}

// The check runs every 30 seconds on the interface's thread: it must walk the reminder index,
// never the table, and need no sorting.
TEST_F(AgendaStoreTest, DueCheckUsesTheReminderIndex) {
  // The statement is written out here, so a change to the store's own query has to be repeated in
  // this text for the test to keep its meaning.
  const foundation::Rows plan = query(
      "EXPLAIN QUERY PLAN SELECT * FROM agenda_events WHERE status='ACTIF' AND next_reminder_at<=? "
      "ORDER BY next_reminder_at,id LIMIT 1",
      {"2026-03-05T10:00"});
  QStringList details;
  for (const foundation::Row& step : plan) details << step.text("detail");
  const QString text = details.join(" | ");
  EXPECT_TRUE(text.contains("USING INDEX idx_agenda_reminder")) << text.toStdString();
  // SQLite reports a temporary B-tree when it has to sort. The index already yields rows by
  // reminder and then id, so LIMIT 1 can stop at the first.
  EXPECT_FALSE(text.contains("TEMP B-TREE")) << text.toStdString();
}

// One finished event with a place and no description, and one active event with the reverse, so
// that each banner text has a single possible source.
TEST_F(AgendaStoreTest, SearchBannerTextsAndFailure) {
  data_->insert("agenda_events", {{"title", "Vaccination"}, {"event_date", "2026-05-12"}, {"event_time", "08:00"},
                                  {"location", "CSB II"}, {"description", ""}, {"next_reminder_at", "2026-05-12T08:00"},
                                  {"status", "TERMINE"}});
  data_->insert("agenda_events", {{"title", "Réunion"}, {"event_date", "2026-06-01"}, {"event_time", "09:00"},
                                  {"location", ""}, {"description", "Apporter le registre"},
                                  {"next_reminder_at", "2026-06-01T09:00"}, {"status", "ACTIF"}});
  AgendaStore store;
  store.load();
  // Titles of the loaded rows that match, in the store's order.
  auto found = [&](const QString& q) {
    QStringList out;
    for (int i = 0; i < store.size(); ++i)
      if (store.matches(i, q)) out << store.row(i).text("title");
    return out;
  };
  // The search knows the date as displayed, day first, although it is stored as 2026-05-12.
  EXPECT_EQ(found("12/05/2026"), QStringList{"Vaccination"});
  // Case is ignored but accents are not: "termine" finds the stored TERMINE, "terminé" does not.
  EXPECT_EQ(found("terminé"), QStringList{});
  EXPECT_EQ(found("termine"), QStringList{"Vaccination"});
  EXPECT_EQ(found("registre"), QStringList{"Réunion"});

  // Row 1, though this event was inserted first and has the earlier date: the active one is listed
  // before it.
  const foundation::Row vaccination = store.row(1);
  EXPECT_EQ(AgendaStore::banner_heading(vaccination), "RAPPEL AGENDA — 12/05/2026 à 08:00");
  // The place is shown when there is one; the next line shows the description taking over when the
  // place is empty.
  EXPECT_EQ(AgendaStore::banner_details(vaccination), "CSB II");
  EXPECT_EQ(AgendaStore::banner_details(store.row(0)), "Apporter le registre");
  EXPECT_EQ(AgendaStore::delete_question("Vaccination"), "Supprimer définitivement le rappel « Vaccination » ?");

  // Comes last, because the triggers stay for the rest of the test. SQLite's message must reach
  // the user through both forms of answer: the `error` field of a save and the string returned by
  // a snooze.
  break_writes("agenda_events");
  EXPECT_TRUE(AgendaStore::save(form("Nouveau", "2026-06-02", "10:00"), 0, clerk_).error.contains("disk is full"));
  EXPECT_TRUE(AgendaStore::snooze(vaccination.integer("id"), "2026-06-02", "10:00").contains("disk is full"));
}

}  // namespace
}  // namespace korindala::activities
