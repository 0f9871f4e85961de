/*
 * Shows the aid programmes as cards above the history of attributions, and opens the forms that
 * change them. The constructor builds the widgets and columns and then calls reload(), which fills
 * the cards and the table from the same AidStore. Saving a form or confirming a deletion ends in
 * reload() again, so the two views stay in step. Row and card numbers are positions in the store's
 * current lists and mean nothing once those lists have been loaded again.
 */
#include "activities/aid_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "activities/program_cards.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/data_table.h"
#include "foundation/components/inputs.h"
#include "foundation/components/page_header.h"
#include "foundation/components/search_box.h"
#include "foundation/components/searchable_select.h"

namespace korindala::activities {

namespace {

using foundation::Row;

}  // namespace

// The search box is hidden and the base page receives no "new" label, because this screen adds two
// header buttons of its own, and only for users who can write. For the others both button pointers
// stay null.
AidScreen::AidScreen(const foundation::SessionUser& user, foundation::SettingsMap settings, QWidget* parent)
    : ui::RegisterPage(user,
                       {.name = QStringLiteral("aid"),
                        .title = QStringLiteral("Aides sociales"),
                        .subtitle = QStringLiteral("Programmes, ménages vulnérables et historique des aides reçues."),
                        .new_label = QString(),
                        .search_placeholder = QString(),
                        .count_format = QString()},
                       parent),
      settings_(std::move(settings)) {
  if (can_write()) {
    new_program_ = new ui::Button(QStringLiteral("Nouveau programme"), QStringLiteral("secondary"), QStringLiteral("plus"));
    attribute_ = new ui::Button(QStringLiteral("Attribuer une aide"), QStringLiteral("primary"), QStringLiteral("hand-heart"));
    connect(new_program_, &QPushButton::clicked, this, [this] { open_program(-1); });
    connect(attribute_, &QPushButton::clicked, this, &AidScreen::open_new);
    header()->add_action(new_program_);
    header()->add_action(attribute_);
  }
  cards_ = new ProgramCards([this](int index) { open_program(index); }, can_write());
  // The cards and the history title must exist before the reload() at the end, which uses both
  // pointers without a check.
  column()->insertWidget(1, cards_);
  search_box()->hide();
  history_title_ = new ui::SectionTitle(QStringLiteral("Historique des bénéficiaires"));
  card()->body()->insertWidget(0, history_title_);

  const QString currency = AidStore::currency(settings_);
  // Reads the store at the moment a cell is drawn, so the columns follow each reload without being
  // set up again. The currency, by contrast, is fixed when the screen is built.
  const auto history = [this](int r) { return store_.history()[std::size_t(r)]; };
  const foundation::RecordSpec& spec = attribution_spec();
  // The order must match the Column enum in the header, from Date to Reference.
  set_columns({
      ui::field_column(spec, "benefit_date", 110),
      ui::field_column(spec, "program_id", 0, [history](int r) { return ui::text_cell(history(r).text("program_name")); }),
      ui::naming(ui::field_column(spec, "resident_id", 0, [history](int r) {
        const Row h = history(r);
        return ui::two_line_cell(h.text("resident_name"), h.text("household_code"), true);
      })),
      ui::field_column(spec, "quantity", 130),
      ui::figures(ui::field_column(spec, "amount", 120, [history, currency](int r) {
        return ui::text_cell(AidStore::amount_text(history(r).text("amount"), currency));
      })),
      ui::field_column(spec, "reference", 120),
  });
  table()->set_empty_text(QStringLiteral("Aucune aide attribuée."));
  add_write_action(ui::row_action(QStringLiteral("trash-2"), QStringLiteral("Supprimer"), [this](int r) { remove(r); }, true));
  reload();
}

// The store is loaded first, since the cards, the count and the table rows are all read from it.
void AidScreen::reload() {
  load([this] { store_.load(); });
  cards_->set_programs(store_.programs());
  history_title_->set_description(history_description());
  show_rows(int(store_.history().size()), ui::row_text(store_.history()));
}

QString AidScreen::history_description() const {
  return QStringLiteral("%1 attribution(s)").arg(store_.history().size());
}

void AidScreen::open_new() {
  if (can_write()) open_attribution();
}

// Any index outside the programme list, -1 included, means a new programme, with id 0 telling
// save_program() to create a row. A user without write access can open an existing programme but
// gets nullptr for a new one.
ui::FormDialog* AidScreen::open_program(int index) {
  const bool editing = index >= 0 && index < int(store_.programs().size());
  if (!editing && !can_write()) return nullptr;
  const foundation::Row program = editing ? store_.programs()[std::size_t(index)] : foundation::Row();
  const qint64 id = editing ? program.integer("id") : 0;
  return open_record_form(
      program_spec(),
      {.name = QStringLiteral("program"),
       .title = editing ? QStringLiteral("Modifier le programme") : QStringLiteral("Nouveau programme d’aide")},
      editing ? AidStore::program_values(program) : AidStore::program_defaults(),
      [id, user = user().id](const FormValues& values) { return AidStore::save_program(values, id, user); },
      [this] { reload(); });
}

// The order of steps matters: the two selectors receive their options before the defaults are
// loaded, so the preselected programme and resident are already among the choices.
ui::FormDialog* AidScreen::open_attribution() {
  if (!can_write()) return nullptr;
  auto* dialog = new ui::FormDialog(this, attribution_spec(), QStringLiteral("Attribuer une aide"), QString(),
                                    QStringLiteral("Enregistrer l’attribution"));
  dialog->setObjectName(QStringLiteral("attribution-form"));
  dialog->set_max_width(800);
  ui::RecordForm* form = dialog->form();
  form->select(QStringLiteral("program_id"))->set_options(store_.program_options());
  ui::SearchableSelect* residents = form->records(QStringLiteral("resident_id"));
  residents->choices()->set_options(store_.resident_options());
  dialog->load(store_.attribution_defaults());
  // The beneficiary's household goes with him.
  connect(residents, &ui::SearchableSelect::value_changed, dialog, [this, form] {
    form->set_value(QStringLiteral("household_id"), store_.household_of(form->value(QStringLiteral("resident_id"))));
  });
  dialog->set_save([user = user().id](const FormValues& values) { return AidStore::save_attribution(values, user); });
  return open_record_form(dialog, [this] { reload(); });
}

// The index is checked against the current history before the row is taken. The deletion runs
// inside run_confirmed(), and the lists are read again only when that reports success.
void AidScreen::remove(int index) {
  if (!can_write() || !listed(index)) return;
  const Row attribution = store_.history()[std::size_t(index)];
  if (run_confirmed(AidStore::delete_question(), [&] { AidStore::remove_attribution(attribution, user().id); })) reload();
}

}  // namespace korindala::activities
