#include "activities/infrastructures_screen.h"

#include "activities/record_dialog.h"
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
  set_columns({
      {QStringLiteral("Nom"), 0, {}, [this](int r) {
         const Row i = store_.list().row(r);
         return ui::two_line_cell(i.text("name"), i.text("location"), true);
       }},
      {QStringLiteral("Catégorie"), 145, QStringLiteral("category"), {}},
      {QStringLiteral("Gestion"), 105, QStringLiteral("owner"), {}},
      {QStringLiteral("État"), 105, {}, [this](int r) {
         const QString v = store_.list().row(r).text("condition_status");
         return ui::badge_cell(v, badge_tone(kInfrastructureConditions, v, QStringLiteral("warning")));
       }},
      {QStringLiteral("Capacité"), 110, QStringLiteral("capacity"), {}},
      {QStringLiteral("Responsable"), 140, {}, [this](int r) {
         const Row i = store_.list().row(r);
         return ui::two_line_cell(InfrastructureStore::manager_text(i), i.text("phone"));
       }},
      {QStringLiteral("Dernier contrôle"), 135, {}, [this](int r) {
         return ui::text_cell(InfrastructureStore::inspection_text(store_.list().row(r)));
       }},
  });
  table()->set_empty_text(QStringLiteral("Aucune infrastructure enregistrée."));
  add_action(ui::row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
  add_write_action(ui::row_action(QStringLiteral("trash-2"), QStringLiteral("Supprimer"), [this](int r) { remove(r); }, true));
  set_row_handler([this](int r) { open_edit(r); });
  reload();
}

void InfrastructuresScreen::reload() {
  load([this] { store_.load(); });
  show_rows(store_.list().size(), ui::row_text(store_.list().rows()));
}

void InfrastructuresScreen::open_new() {
  if (can_write()) open_form(Row());
}

void InfrastructuresScreen::open_edit(int index) {
  if (index >= 0 && index < store_.list().size()) open_form(store_.list().row(index));
}

void InfrastructuresScreen::open_form(const Row& row) {
  const qint64 id = row.valid() ? row.integer("id") : 0;
  ui::FormDialog* dialog = open_record_form(
      *this, kInfrastructureSpec,
      id ? QStringLiteral("Modifier l’infrastructure") : QStringLiteral("Nouvelle infrastructure"), 950,
      id ? InfrastructureStore::form_values(row) : InfrastructureStore::defaults(),
      [id, user = user().id](const FormValues& values) { return InfrastructureStore::save(values, id, user); });
  connect(dialog, &ui::FormDialog::saved, this, &InfrastructuresScreen::reload);
}

void InfrastructuresScreen::remove(int index) {
  if (!can_write() || index < 0 || index >= store_.list().size()) return;
  const Row record = store_.list().row(index);
  if (run_confirmed(InfrastructureStore::delete_question(), [&] { InfrastructureStore::remove(record, user().id); }))
    reload();
}

}  // namespace korindala::activities
