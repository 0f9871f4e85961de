/*
 * Shows the agenda as a searchable table and sends its edits to AgendaStore. Table callbacks
 * receive a row index, which is turned into a row through store_, so the table and the store must
 * describe the same load. Creating, editing, closing and deleting all finish in changed(), which
 * reloads the list and then notifies the shell. Each of those entry points tests can_write()
 * itself, whether it is reached from a button or called directly.
 */
#include "activities/agenda_screen.h"

#include "foundation/components/data_table.h"

namespace korindala::activities {

using foundation::Row;

AgendaScreen::AgendaScreen(const foundation::SessionUser& user, std::function<void()> agenda_changed,
                           QWidget* parent)
    : ui::RegisterPage(
          user,
          {.name = QStringLiteral("agenda"),
           .title = QStringLiteral("Agenda"),
           .subtitle = QStringLiteral(
               "Rendez-vous, événements importants et rappels automatiques affichés en haut de l’application."),
           .new_label = QStringLiteral("Nouvel événement"),
           .search_placeholder = QStringLiteral("Événement, date ou lieu…"),
           .count_format = QStringLiteral("%1 élément(s)")},
          parent),
      agenda_changed_(std::move(agenda_changed)) {
  const foundation::RecordSpec& spec = event_spec();
  // The order of the columns matches the Column enum: DateTime 0, Event 1, Location 2, Status 3.
  // Moving one here means moving it there too.
  set_columns({
      {QStringLiteral("Date et heure"), 190, {}, [this](int r) {
         const Row e = store_.row(r);
         return ui::two_line_cell(AgendaStore::date_time_text(e), AgendaStore::reminder_text(e), true);
       }},
      ui::field_column(spec, "title", 0, [this](int r) {
        const Row e = store_.row(r);
        return ui::two_line_cell(e.text("title"), e.text("description"), true);
      }),
      ui::field_column(spec, "location", 200),
      ui::vocabulary_column(spec, "status", 110),
  });
  table()->set_empty_text(QStringLiteral("Aucun rendez-vous ou événement planifié."));
  // The last function limits this action to rows whose status is still ACTIF, so an event already
  // TERMINE is not offered it again.
  add_write_action(ui::row_action(
      QStringLiteral("check"), QStringLiteral("Marquer comme terminé"), [this](int r) { mark_done(r); }, false,
      [this](int r) { return store_.row(r).text("status") == u"ACTIF"; }));
  add_write_action(ui::row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
  add_write_action(ui::row_action(QStringLiteral("trash-2"), QStringLiteral("Supprimer"), [this](int r) { remove(r); }, true));
  if (can_write()) set_row_handler([this](int r) { open_edit(r); });
  set_filter([this](int r) { return store_.matches(r, search_query()); });
  // The first load comes after the columns, actions and filter are in place. It calls reload() and
  // not changed(), so opening the screen does not notify the shell.
  reload();
}

void AgendaScreen::reload() {
  load([this] { store_.load(); });
  show_rows(store_.size(), store_.row_text());
}

// The list is refreshed before the shell is told. The callback may be empty, in which case only
// the list is updated.
void AgendaScreen::changed() {
  reload();
  if (agenda_changed_) agenda_changed_();
}

void AgendaScreen::open_new() {
  if (can_write()) open_form(Row());
}

void AgendaScreen::open_edit(int index) {
  if (can_write() && store_.has(index)) open_form(store_.row(index));
}

void AgendaScreen::open_form(const Row& row) {
  // An invalid row, as open_new() passes, gives id 0. That one value selects the creation title,
  // the default values and, in AgendaStore::save, an insert instead of an update.
  const qint64 id = row.valid() ? row.integer("id") : 0;
  open_record_form(
      event_spec(),
      {.name = QStringLiteral("event"),
       .title = id ? QStringLiteral("Modifier l’événement") : QStringLiteral("Nouvel événement"),
       .main_label = QStringLiteral("Enregistrer le rappel"),
       .width = 820},
      id ? AgendaStore::form_values(row) : AgendaStore::defaults(),
      [id, user = user().id](const FormValues& values) { return AgendaStore::save(values, id, user); },
      [this] { changed(); });
}

void AgendaScreen::mark_done(int index) {
  if (!can_write() || !store_.has(index)) return;
  // The row is copied before the write because changed() reloads the store, after which the same
  // index may designate another event.
  const Row event = store_.row(index);
  if (guard([&] { AgendaStore::mark_done(event, user().id); })) changed();
}

void AgendaScreen::remove(int index) {
  if (!can_write() || !store_.has(index)) return;
  // The question and the deletion use this one copy, so the event named to the user is the one
  // removed. Nothing is reloaded when run_confirmed answers false.
  const Row event = store_.row(index);
  if (run_confirmed(AgendaStore::delete_question(event.text("title")), [&] { AgendaStore::remove(event, user().id); }))
    changed();
}

}  // namespace korindala::activities
