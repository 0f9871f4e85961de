/*
 * Shows the households in a table and turns the user's actions into calls on the store. The
 * constructor sets up the columns, actions and search, then loads the list; saving, importing and
 * archiving lead back to reload(), which reads the register again and redraws the rows. Cells and
 * actions name a household by its index in store_, which holds only until the next reload, so the
 * methods that take an index check it with has() first.
 */
#include "census/households_screen.h"

#include "census/household_detail.h"
#include "census/import_dialog.h"
#include "foundation/components/button.h"
#include "foundation/look/roles.h"

namespace korindala::census {

using foundation::Row;

HouseholdsScreen::HouseholdsScreen(const foundation::SessionUser& user, QWidget* parent)
    : ui::RegisterPage(user,
                       {.name = QStringLiteral("households"),
                        .title = QStringLiteral("Ménages"),
                        .subtitle = QStringLiteral("Registre des foyers, logements, conditions de vie et vulnérabilités."),
                        .new_label = QStringLiteral("Nouveau ménage"),
                        .search_placeholder = QStringLiteral("Code, chef de ménage, secteur, adresse…"),
                        .count_format = QStringLiteral("%1 ménage(s)")},
                       parent) {
  const foundation::RecordSpec& spec = household_spec();
  // The order must stay that of the Column enum. The cell functions read store_ when they are
  // called, so they show the latest load and need no rebuilding after it.
  set_columns({
      ui::field_column(spec, "code", 145),
      {QStringLiteral("Chef de ménage"), 0, {}, [this](int r) {
         // Empty when no active member is recorded as "Chef de ménage", since the list query then
         // yields NULL.
         const QString head = store_.row(r).text("head_name");
         return head.isEmpty() ? ui::text_cell(QStringLiteral("Non défini"), false, true) : ui::text_cell(head);
       }},
      ui::field_column(spec, "address", 0, [this](int r) {
        const Row h = store_.row(r);
        // Blank parts are left out before joining, so no separator dangles: "Nord" and "Est" give
        // "Nord • Est", "Nord" alone gives "Nord".
        QStringList place;
        for (const char* key : {"sector", "locality"})
          if (!h.blank(key)) place << h.text(key);
        return ui::two_line_cell(h.text("address"), place.join(QStringLiteral(" • ")), true);
      }),
      {QStringLiteral("Membres"), 90, {}, [this](int r) {
         return ui::badge_cell(QString::number(store_.row(r).integer("member_count")), QStringLiteral("yellow"));
       }},
      ui::field_column(spec, "housing_type", 160, QStringLiteral("Logement")),
      ui::vocabulary_column(spec, "vulnerable", 105),
  });
  add_action(ui::row_action(QStringLiteral("eye"), QStringLiteral("Voir"), [this](int r) { open_detail(r); }));
  // open_edit() and archive() are public and test can_write() themselves, so the rule holds
  // whatever calls them.
  add_write_action(ui::row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
  add_write_action(
      ui::row_action(QStringLiteral("archive"), QStringLiteral("Archiver"), [this](int r) { archive(r); }, true));
  set_row_handler([this](int r) { open_detail(r); });
  set_filter([this](int r) { return store_.matches(r, search_query()); });
  // An import changes the whole register: the administrator's.
  if (ui::is_admin(user)) {
    import_button_ = new ui::Button(QStringLiteral("Importer un registre"), QStringLiteral("secondary"), QStringLiteral("upload"));
    import_button_->setObjectName(QStringLiteral("households-import"));
    connect(import_button_, &QPushButton::clicked, this, &HouseholdsScreen::open_import);
    add_header_action(import_button_);
  }
  // Comes last, so that columns, actions and filter are in place when show_rows() runs.
  reload();
}

void HouseholdsScreen::reload() {
  load([this] { store_.load(); });
  show_rows(store_.size(), store_.row_text());
}

void HouseholdsScreen::open_new() {
  // An invalid Row stands for a new household; open_form() gives it the id 0.
  if (can_write()) open_form(Row());
}

void HouseholdsScreen::open_import() {
  // The role is tested again here because this method can be called without the button.
  if (ui::is_admin(user())) show_dialog(new ImportDialog(this, user(), [this] { reload(); }));
}

void HouseholdsScreen::open_edit(int index) {
  if (can_write() && store_.has(index)) open_form(store_.row(index));
}

void HouseholdsScreen::open_form(const Row& row) {
  // The id settles everything that differs between creating and editing: title, button, starting
  // values, and whether save() inserts or updates. The save function captures it by value, as it
  // can run after this method has returned.
  const qint64 id = row.valid() ? row.integer("id") : 0;
  open_record_form(
      household_spec(),
      {.name = QStringLiteral("household"),
       .title = id ? QStringLiteral("Modifier le ménage") : QStringLiteral("Nouveau ménage"),
       .subtitle = QStringLiteral("Les données d'habitation permettent des statistiques locales détaillées."),
       .main_label = id ? QStringLiteral("Enregistrer") : QStringLiteral("Créer le ménage"),
       .width = 1100},
      id ? HouseholdStore::form_values(row) : HouseholdStore::defaults(),
      [this, id](const FormValues& values) { return store_.save(values, id, user().id); }, [this] { reload(); });
}

void HouseholdsScreen::open_detail(int index) {
  if (!store_.has(index)) return;
  const Row household = store_.row(index);
  // The members are read before the dialog is constructed, inside guard(): if that query throws,
  // no dialog opens.
  guard([&] { show_dialog(new HouseholdDetailDialog(this, household, HouseholdStore::members(household.integer("id")))); });
}

void HouseholdsScreen::archive(int index) {
  if (!can_write() || !store_.has(index)) return;
  const Row household = store_.row(index);
  // The list is read again only when run_confirmed() returns true; otherwise the table stays as it
  // is.
  if (run_confirmed(HouseholdStore::archive_question(household.text("code")),
                    [&] { store_.archive(household, user().id); }))
    reload();
}

}  // namespace korindala::census
