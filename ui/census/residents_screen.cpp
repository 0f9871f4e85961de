/*
 * Connects the store's resident list to a register page: column, action and filter callbacks
 * receive a row index and read the store at that moment. Opening a profile, editing or handing a
 * resident over reads the full record again, because list rows are shortened. Forms and departures
 * lead back to reload(), after which an index may mean another person, so callbacks that wait on a
 * dialog keep the resident's id and look the index up again. Methods that write check can_write()
 * themselves, whichever button or caller reached them.
 */
#include "census/residents_screen.h"

#include "census/resident_form.h"
#include "census/resident_profile.h"
#include "foundation/components/inputs.h"
#include "foundation/components/search_box.h"
#include "foundation/formatting.h"

namespace korindala::census {

using foundation::Row;

ResidentsScreen::ResidentsScreen(const foundation::SessionUser& user, OpenDocuments open_documents, QWidget* parent)
    : ui::RegisterPage(user,
                       {.name = QStringLiteral("residents"),
                        .title = QStringLiteral("Population"),
                        .subtitle = QStringLiteral("Fiches individuelles des habitants rattachés aux ménages du Fokontany."),
                        .new_label = QStringLiteral("Nouvel habitant"),
                        .search_placeholder = QStringLiteral("Nom, code, CIN, profession, adresse…"),
                        .count_format = QStringLiteral("%1 personne(s)")},
                       parent),
      open_documents_(std::move(open_documents)) {
  // sex_ and status_ have no initializer in the class, so both must be assigned before the filter
  // callback further down reads them.
  sex_ = add_filter(QStringLiteral("sex-filter"), resident_sex().filter_options(QStringLiteral("Tous les sexes")), 175);
  status_ = add_filter(QStringLiteral("status-filter"),
                       resident_status().filter_options(QStringLiteral("Tous les statuts")), 160,
                       QStringLiteral("ACTIF"));
  const foundation::RecordSpec& spec = resident_spec();
  set_columns({
      {QStringLiteral("Habitant"), 0, {}, [this](int r) {
         const Row p = store_.row(r);
         ui::TableCell c = ui::two_line_cell(foundation::person_name(p), p.text("code"), true);
         const QString last = p.text("last_name").trimmed();
         // A last name made only of spaces trims to empty and shows "?"; " abc" shows "a", with
         // its case unchanged.
         c.avatar = last.isEmpty() ? QStringLiteral("?") : last.left(1);
         // Only rows being drawn get here: their photo is read and cached now.
         if (store_.has_photo(r)) c.avatar_image = thumbnails_.thumbnail(store_.id(r));
         return c;
       }},
      {QStringLiteral("Âge / Sexe"), 92, {}, [this](int r) {
         const Row p = store_.row(r);
         const std::optional<int> age = foundation::age_in_years(p.text("birth_date"));
         // A birth date that yields no age still keeps the unit: "— ans", against "34 ans" for an
         // age of 34.
         return ui::two_line_cell((age ? QString::number(*age) : QStringLiteral("—")) + QStringLiteral(" ans"),
                                  p.text("sex"));
       }},
      ui::field_column(spec, "household_id", 145, [this](int r) {
        const Row p = store_.row(r);
        return ui::two_line_cell(p.blank("household_code") ? QStringLiteral("—") : p.text("household_code"),
                                 p.text("address"), true);
      }),
      ui::field_column(spec, "relation_to_head", 130),
      ui::field_column(spec, "cin_number", 135, [this](int r) {
        const QString cin = store_.row(r).text("cin_number");
        return cin.isEmpty() ? ui::text_cell(QStringLiteral("Non renseignée"), false, true) : ui::text_cell(cin);
      }),
      ui::field_column(spec, "profession", 160),
      ui::vocabulary_column(spec, "status", 85),
  });
  add_action(ui::row_action(QStringLiteral("eye"), QStringLiteral("Voir"), [this](int r) { open_profile(r); }));
  add_write_action(ui::row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
  // The last callback ties the action to active residents; record_departure() repeats that test
  // for calls that come from elsewhere.
  add_write_action(ui::row_action(QStringLiteral("user-minus"), QStringLiteral("Enregistrer le départ"),
                                  [this](int r) { record_departure(r); }, true,
                                  [this](int r) { return store_.is_active(r); }));
  set_row_handler([this](int r) { open_profile(r); });
  // The second callback turns the search text and both choices into filter_, and the first
  // compares rows with it, so the query need not be prepared again for each row.
  set_filter([this](int r) { return store_.matches(r, filter_); },
             [this] { filter_ = store_.make_filter(search_box()->text(), sex_->value(), status_->value()); });
  // Comes last because showing rows relies on the columns, actions and filter set above.
  reload();
}

// The order matters: thumbnails are cached by resident id, so they are dropped before the rows are
// shown, or a replaced photo could still appear from the cache. The size and row text are taken
// after loading so that they describe the new list.
void ResidentsScreen::reload() {
  load([this] { store_.load(); });
  thumbnails_.clear();
  show_rows(store_.size(), store_.row_text());
}

void ResidentsScreen::open_new() {
  // Id 0 makes the store create a resident instead of updating one; there is no code to pass yet.
  if (can_write()) open_form(store_.defaults(), 0, QString());
}

void ResidentsScreen::open_edit(int index) {
  if (!can_write() || !listed(index)) return;
  const Row row = store_.row(index);
  FormValues values;
  // The form opens only if the whole record was read. Opening it after a failure would offer empty
  // values that could then be saved over the resident.
  if (guard([&] { values = store_.form_values(row); })) open_form(values, row.integer("id"), row.text("code"));
}

void ResidentsScreen::complete_for_paper(qint64 id) {
  const int index = store_.index_of(id);
  if (!can_write() || !listed(index)) return;
  open_edit(index);
  // The cast gives null when there is no dialog or one of another type, and then no return to the
  // documents screen is arranged.
  if (auto* form = qobject_cast<ResidentFormDialog*>(dialog()))
    connect(form, &ui::Modal::closed, this, [this, id] {
      // After the form's own reload, once the dialog is gone.
      QMetaObject::invokeMethod(this, [this, id] { hand_over(id); }, Qt::QueuedConnection);
    });
}

void ResidentsScreen::open_form(const FormValues& values, qint64 id, const QString& code) {
  auto* dialog = new ResidentFormDialog(this, store_, values, id, code, user().id);
  // The person was registered already: what was typed gives way to the existing record.
  connect(dialog, &ResidentFormDialog::open_existing, this, [this, dialog](qint64 resident) {
    dialog->close_modal();
    open_profile(store_.index_of(resident));
  });
  open_record_form(dialog, [this] { reload(); });
}

void ResidentsScreen::open_profile(int index) {
  if (!listed(index)) return;
  // The list holds what it shows; the profile shows the whole record.
  Row row = store_.row(index);
  // The result of guard() is ignored on purpose: if the read fails or finds nobody, row keeps the
  // listed values and the profile still opens with those.
  guard([&] {
    if (const Row whole = ResidentStore::record(row.integer("id")); whole.valid()) row = whole;
  });
  QString photo;
  // A failed photo read leaves the string empty and does not stop the profile from opening.
  if (store_.has_photo(index)) guard([&] { photo = read_resident_photo(row.integer("id")); });
  auto* dialog = new ResidentProfileDialog(this, row, photo, can_write());
  // Both signals can arrive after a reload has reordered the list, so they capture the id and not
  // the index.
  const qint64 id = row.integer("id");
  connect(dialog, &ResidentProfileDialog::edit_requested, this, [this, id] { open_edit(store_.index_of(id)); });
  connect(dialog, &ResidentProfileDialog::documents_requested, this, [this, id] { hand_over(id); });
  show_dialog(dialog);
}

void ResidentsScreen::hand_over(qint64 id) {
  if (!open_documents_) return;
  // The whole record (notes included), not the list's shortened row.
  Row resident;
  // The documents screen receives a resident only when the read succeeded and the record exists.
  if (guard([&] { resident = ResidentStore::record(id); }) && resident.valid()) open_documents_(resident);
}

void ResidentsScreen::record_departure(int index) {
  if (!can_write() || !listed(index) || !store_.is_active(index)) return;
  const Row row = store_.row(index);
  // The question and the departure use the same row, so the person named is the one marked as
  // gone. The list is read again only when run_confirmed() reports success.
  if (run_confirmed(ResidentStore::departure_question(foundation::person_name(row)),
                    [&] { store_.depart(row, user().id); }))
    reload();
}

}  // namespace korindala::census
