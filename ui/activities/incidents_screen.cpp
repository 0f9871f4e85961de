/*
 * Binds the incident register to a table page: the constructor describes columns, row actions and
 * filter, then reload() fills them. Table callbacks receive a row index, turned into a Row of
 * store_ only when used, so store and table must be refreshed together. Saving and a confirmed
 * deletion go through the static functions of IncidentStore and lead back to reload(), which reads
 * the whole list again.
 */
#include "activities/incidents_screen.h"

#include "foundation/components/data_table.h"
#include "foundation/components/search_box.h"
#include "foundation/formatting.h"
#include "foundation/search_text.h"

namespace korindala::activities {

using foundation::Row;

IncidentsScreen::IncidentsScreen(const foundation::SessionUser& user, QWidget* parent)
    : ui::RegisterPage(user,
                       {.name = QStringLiteral("incidents"),
                        .title = QStringLiteral("Sécurité & incidents"),
                        .subtitle = QStringLiteral("Signalements, mesures prises et transmissions aux autorités compétentes."),
                        .new_label = QStringLiteral("Nouvel incident"),
                        .search_placeholder = QStringLiteral("Catégorie, lieu, personnes, référence…"),
                        .count_format = QStringLiteral("%1 incident(s)")},
                       parent) {
  const foundation::RecordSpec& spec = incident_spec();
  set_columns({
      ui::field_column(spec, "incident_date", 130, [this](int r) {
        // The cell joins two stored fields, date and time, though the column is declared on
        // incident_date alone.
        const Row i = store_.row(r);
        return ui::text_cell(foundation::format_date_time(i.text("incident_date"), i.text("incident_time")));
      }),
      ui::field_column(spec, "category", 145),
      ui::vocabulary_column(spec, "severity", 100),
      ui::field_column(spec, "location", 0),
      ui::field_column(spec, "persons_involved", 0),
      ui::vocabulary_column(spec, "status", 105),
      ui::field_column(spec, "reference", 110),
  });
  table()->set_empty_text(QStringLiteral("Aucun incident enregistré."));
  add_action(ui::row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
  add_write_action(ui::row_action(QStringLiteral("trash-2"), QStringLiteral("Supprimer"), [this](int r) { remove(r); }, true));
  set_row_handler([this](int r) { open_edit(r); });
  // The search is used as typed, spaces included.
  set_filter([this](int r) { return store_.matches(r, foundation::folded(search_box()->text())); });
  // Comes last, so that the first rows meet columns, actions and filter already in place.
  reload();
}

void IncidentsScreen::reload() {
  load([this] { store_.load(); });
  show_rows(store_.size(), store_.row_text());
}

void IncidentsScreen::open_new() {
  // The empty Row makes open_form() take id 0 and the default values.
  if (can_write()) open_form(Row());
}

void IncidentsScreen::open_edit(int index) {
  // No can_write() test here, unlike open_new() and remove(): a reader may consult the form.
  if (store_.has(index)) open_form(store_.row(index));
}

void IncidentsScreen::open_form(const Row& row) {
  // Id 0 selects the "new" title, the defaults and, in save(), a creation instead of an update.
  const qint64 id = row.valid() ? row.integer("id") : 0;
  open_record_form(
      incident_spec(),
      {.name = QStringLiteral("incident"),
       .title = id ? QStringLiteral("Modifier l’incident") : QStringLiteral("Nouvel incident"),
       .width = 950},
      id ? IncidentStore::form_values(row) : IncidentStore::defaults(),
      [id, user = user().id](const FormValues& values) { return IncidentStore::save(values, id, user); },
      [this] { reload(); });
}

void IncidentsScreen::remove(int index) {
  if (!can_write() || !store_.has(index)) return;
  // Taken before the question is asked, so the deletion concerns the incident the user was asked
  // about.
  const Row incident = store_.row(index);
  // When run_confirmed() returns false, the list is not read again.
  if (run_confirmed(IncidentStore::delete_question(), [&] { IncidentStore::remove(incident, user().id); })) reload();
}

}  // namespace korindala::activities
