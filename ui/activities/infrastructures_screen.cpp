/*
 * Fills a register page with the infrastructure inventory and wires its cells, buttons and form to
 * one store. Cells and actions receive a row index and look the record up in the store when they
 * are called. Saving and confirmed deletion both end in reload(), which reads the list again and
 * hands the new rows to the page, so an index is only meaningful until the next reload.
 */
#include "activities/infrastructures_screen.h"

#include "foundation/components/data_table.h"
#include "foundation/components/search_box.h"

namespace korindala::activities {

using foundation::Row;

InfrastructuresScreen::InfrastructuresScreen(const foundation::SessionUser& user, QWidget* parent)
    : ui::RegisterPage(
          user,
          {.name = QStringLiteral("infrastructures"),
           .title = QStringLiteral("Infrastructures & équipements"),
           .subtitle = QStringLiteral("Inventaire local des ouvrages publics, services, besoins et état d’entretien."),
           .new_label = QStringLiteral("Nouvelle infrastructure"),
           .count_format = QString()},
          parent) {
  search_box()->hide();  // the inventory is short and grouped: no search, no counter
  const foundation::RecordSpec& spec = infrastructure_spec();
  // The columns follow the order of the Column enum in the header; moving one here means moving it
  // there too.
  set_columns({
      ui::field_column(spec, "name", 0, [this](int r) {
        const Row i = store_.row(r);
        return ui::two_line_cell(i.text("name"), i.text("location"), true);
      }),
      ui::field_column(spec, "category", 145),
      ui::field_column(spec, "owner", 105),
      ui::vocabulary_column(spec, "condition_status", 105),
      ui::field_column(spec, "capacity", 110),
      ui::field_column(spec, "manager", 140, [this](int r) {
        const Row i = store_.row(r);
        return ui::two_line_cell(InfrastructureStore::manager_text(i), i.text("phone"));
      }),
      ui::field_column(spec, "last_inspection_date", 135),
  });
  table()->set_empty_text(QStringLiteral("Aucune infrastructure enregistrée."));
  add_action(ui::row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
  // Registered as a write action, while remove() also tests the right itself because it is public.
  add_write_action(ui::row_action(QStringLiteral("trash-2"), QStringLiteral("Supprimer"), [this](int r) { remove(r); }, true));
  set_row_handler([this](int r) { open_edit(r); });
  // The first read comes last, once the columns, empty text and handlers are in place.
  reload();
}

void InfrastructuresScreen::reload() {
  load([this] { store_.load(); });
  show_rows(store_.size(), store_.row_text());
}

void InfrastructuresScreen::open_new() {
  if (can_write()) open_form(Row());
}

void InfrastructuresScreen::open_edit(int index) {
  if (store_.has(index)) open_form(store_.row(index));
}

void InfrastructuresScreen::open_form(const Row& row) {
  // 0 stands for a new record. It selects the title, the starting values and, inside save(),
  // creation instead of update.
  const qint64 id = row.valid() ? row.integer("id") : 0;
  // The save callback captures the two ids by value, so it does not depend on `row`, a reference
  // that may be gone when the user saves.
  open_record_form(
      infrastructure_spec(),
      {.name = QStringLiteral("infrastructure"),
       .title = id ? QStringLiteral("Modifier l’infrastructure") : QStringLiteral("Nouvelle infrastructure"),
       .width = 950},
      id ? InfrastructureStore::form_values(row) : InfrastructureStore::defaults(),
      [id, user = user().id](const FormValues& values) { return InfrastructureStore::save(values, id, user); },
      [this] { reload(); });
}

void InfrastructuresScreen::remove(int index) {
  if (!can_write() || !store_.has(index)) return;
  // Fetched before the question is asked, so the deletion does not look the index up again
  // afterwards.
  const Row record = store_.row(index);
  if (run_confirmed(InfrastructureStore::delete_question(), [&] { InfrastructureStore::remove(record, user().id); }))
    reload();
}

}  // namespace korindala::activities
