/*
 * Shows the population movements as a searchable table and lets users who may write add, change or
 * delete one. The constructor sets up columns, row actions and filter, then reload() fills the
 * store and hands its rows to the page. The form and a confirmed deletion both lead back to
 * reload(), so the table follows the store. Rows are addressed by their index in the store, not by
 * record id.
 */
#include "census/movements_screen.h"

#include "census/movement_form.h"
#include "foundation/components/search_box.h"

namespace korindala::census {

using foundation::Row;

MovementsScreen::MovementsScreen(const foundation::SessionUser& user, QWidget* parent)
    : ui::RegisterPage(user,
                       {.name = QStringLiteral("movements"),
                        .title = QStringLiteral("Mouvements de population"),
                        .subtitle = QStringLiteral("Arrivées, départs, retours, naissances et décès signalés au Fokontany."),
                        .new_label = QStringLiteral("Nouveau mouvement"),
                        .search_placeholder = QStringLiteral("Habitant, type, origine, destination…"),
                        .count_format = QStringLiteral("%1 mouvement(s)")},
                       parent) {
  const foundation::RecordSpec& spec = movement_spec();
  // Follows the order of the Column enum, which has to change together with this list.
  set_columns({
      ui::field_column(spec, "movement_date", 100),
      ui::vocabulary_column(spec, "movement_type", 160),
      ui::naming(ui::field_column(spec, "resident_id", 225, [this](int r) {
        // A movement without a resident name shows a dash above the resident code.
        const Row m = store_.row(r);
        return ui::two_line_cell(m.blank("resident_name") ? QStringLiteral("—") : m.text("resident_name"),
                                 m.text("resident_code"), true);
      })),
      ui::field_column(spec, "origin", 0),
      ui::field_column(spec, "destination", 0),
      ui::field_column(spec, "reason", 0),
      ui::field_column(spec, "reference", 120),
  });
  add_write_action(ui::row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
  add_write_action(
      ui::row_action(QStringLiteral("trash-2"), QStringLiteral("Supprimer"), [this](int r) { remove(r); }, true));
  // Lower-cased but not trimmed: a trailing space is searched as typed.
  set_filter([this](int r) { return store_.matches(r, query_); },
             [this] { query_ = MovementStore::prepare_query(search_box()->text()); });
  // Comes last, so that columns, actions and filter are in place for the first rows.
  reload();
}

void MovementsScreen::reload() {
  load([this] { store_.load(); });
  show_rows(store_.size(), store_.row_text());
}

void MovementsScreen::open_new() {
  // Id 0 stands for a movement not yet stored; open_edit() passes the record's own id.
  if (can_write()) open_form(store_.defaults(), 0);
}

void MovementsScreen::open_edit(int index) {
  // has() is tested first, so row() is asked only for an index the store holds.
  if (can_write() && store_.has(index)) open_form(store_.form_values(store_.row(index)), store_.row(index).integer("id"));
}

void MovementsScreen::open_form(const FormValues& values, qint64 id) {
  open_record_form(new MovementFormDialog(this, store_, values, id, user().id), [this] { reload(); });
}

void MovementsScreen::remove(int index) {
  if (!can_write() || !store_.has(index)) return;
  const Row row = store_.row(index);
  if (run_confirmed(MovementStore::delete_question(), [&] { store_.remove(row, user().id); })) reload();
}

}  // namespace korindala::census
