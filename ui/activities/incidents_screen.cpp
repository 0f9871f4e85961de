#include "activities/incidents_screen.h"

#include "activities/record_dialog.h"
#include "foundation/components/data_table.h"
#include "foundation/components/search_box.h"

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
  set_columns({
      {QStringLiteral("Date"), 130, {}, [this](int r) { return ui::text_cell(IncidentStore::date_text(store_.list().row(r))); }},
      {QStringLiteral("Catégorie"), 145, QStringLiteral("category"), {}},
      {QStringLiteral("Gravité"), 100, {}, [this](int r) {
         const QString v = store_.list().row(r).text("severity");
         return ui::badge_cell(v, badge_tone(kIncidentSeverities, v, QStringLiteral("warning")));
       }},
      {QStringLiteral("Lieu"), 0, QStringLiteral("location"), {}},
      {QStringLiteral("Personnes concernées"), 0, QStringLiteral("persons_involved"), {}},
      {QStringLiteral("Statut"), 105, {}, [this](int r) {
         const QString v = store_.list().row(r).text("status");
         return ui::badge_cell(v, badge_tone(kIncidentStatuses, v, QStringLiteral("warning")));
       }},
      {QStringLiteral("Référence"), 110, QStringLiteral("reference"), {}},
  });
  table()->set_empty_text(QStringLiteral("Aucun incident enregistré."));
  add_action(ui::row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
  add_write_action(ui::row_action(QStringLiteral("trash-2"), QStringLiteral("Supprimer"), [this](int r) { remove(r); }, true));
  set_row_handler([this](int r) { open_edit(r); });
  // The search is used as typed, spaces included.
  set_filter([this](int r) { return store_.matches(r, search_box()->text().toLower()); });
  reload();
}

void IncidentsScreen::reload() {
  load([this] { store_.load(); });
  show_rows(store_.list().size(), ui::row_text(store_.list().rows()));
}

void IncidentsScreen::open_new() {
  if (can_write()) open_form(Row());
}

void IncidentsScreen::open_edit(int index) {
  if (index >= 0 && index < store_.list().size()) open_form(store_.list().row(index));
}

void IncidentsScreen::open_form(const Row& row) {
  const qint64 id = row.valid() ? row.integer("id") : 0;
  ui::FormDialog* dialog = open_record_form(
      *this, kIncidentSpec, id ? QStringLiteral("Modifier l’incident") : QStringLiteral("Nouvel incident"), 950,
      id ? IncidentStore::form_values(row) : IncidentStore::defaults(),
      [id, user = user().id](const FormValues& values) { return IncidentStore::save(values, id, user); });
  connect(dialog, &ui::FormDialog::saved, this, &IncidentsScreen::reload);
}

void IncidentsScreen::remove(int index) {
  if (!can_write() || index < 0 || index >= store_.list().size()) return;
  const Row incident = store_.list().row(index);
  if (run_confirmed(IncidentStore::delete_question(), [&] { IncidentStore::remove(incident, user().id); })) reload();
}

}  // namespace korindala::activities
