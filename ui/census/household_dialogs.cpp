/*
 * Provides two household windows: a form that creates or edits a household, and a read-only view
 * with its members. The form binds each input to a column name, fills them all at once from the
 * row or the defaults, and on submission passes the collected values to the store. It closes and
 * emits saved() only when the store reports success. The detail view works purely from the rows it
 * is given and rearranges its two cards when the available width changes.
 */
#include "census/household_dialogs.h"

#include <QBoxLayout>
#include <QGridLayout>

#include "census/detail_card.h"
#include "census/table_helpers.h"
#include "foundation/components/button.h"
#include "foundation/components/data_table.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/page_header.h"
#include "foundation/formatting.h"
#include "foundation/shell/responsive.h"

namespace korindala::census {
namespace {

using ui::NumberInput;
using ui::SelectInput;
using ui::TextInput;

}  // namespace

// A valid row opens the form for editing and supplies the id; any other row means a new household,
// with id_ left at 0. The same test picks the title, the code text and the initial values.
HouseholdFormDialog::HouseholdFormDialog(QWidget* anchor, const HouseholdStore& store, const foundation::Row& row,
                                         qint64 user_id)
    : ui::Modal(anchor, row.valid() ? QStringLiteral("Modifier le ménage") : QStringLiteral("Nouveau ménage"),
                QStringLiteral("Les données d'habitation permettent des statistiques locales détaillées.")),
      store_(store),
      id_(row.valid() ? row.integer("id") : 0),
      user_id_(user_id) {
  setObjectName(QStringLiteral("household-form"));
  set_max_width(1100);
  form_ = new ui::Form;
  body()->addWidget(form_);
  ui::Form& f = *form_;

  f.add_section(QStringLiteral("Identification et localisation"));
  ui::FormGrid* g = f.add_grid(4);
  // The code is for display only. It is placed on the grid without a column name, unlike the
  // inputs added through add_field(), and a household that has no code yet shows "Automatique".
  auto* code = new TextInput;
  code->setReadOnly(true);
  code->setObjectName(QStringLiteral("household-code"));
  code->setText(row.valid() && !row.blank("code") ? row.text("code") : QStringLiteral("Automatique"));
  g->add(new ui::Field(QStringLiteral("Code"), code));
  f.add_field(g, "registration_date", QStringLiteral("Date d'enregistrement"), new ui::DateInput);
  f.add_field(g, "sector", QStringLiteral("Secteur / quartier"), new TextInput);
  f.add_field(g, "lot", QStringLiteral("Lot / repère"), new TextInput);
  f.add_field(g, "address", QStringLiteral("Adresse complète"), new TextInput, 2, true);
  f.add_field(g, "locality", QStringLiteral("Localité / hameau"), new TextInput);
  f.add_field(g, "gps_lat", QStringLiteral("Latitude GPS (facultatif)"), new TextInput);
  f.add_field(g, "gps_lng", QStringLiteral("Longitude GPS (facultatif)"), new TextInput);

  f.add_section(QStringLiteral("Habitation et cadre de vie"));
  // g now points to the new section's grid, so the fields that follow land there and no longer in
  // the first one.
  g = f.add_grid(4);
  f.add_field(g, "housing_type", QStringLiteral("Type d'habitation"),
              new SelectInput(QStringList{"Maison individuelle", "Appartement", "Case traditionnelle",
                                          "Chambre / logement collectif", "Habitat précaire", "Autre"}));
  f.add_field(g, "tenure_status", QStringLiteral("Statut d'occupation"),
              new SelectInput(QStringList{"Propriétaire", "Locataire", "Logé gratuitement", "Occupation coutumière",
                                          "Autre"}));
  f.add_field(g, "wall_material", QStringLiteral("Matériau des murs"), new TextInput(QStringLiteral("Brique, bois, terre…")));
  f.add_field(g, "roof_material", QStringLiteral("Matériau du toit"), new TextInput(QStringLiteral("Tôle, tuile, chaume…")));
  f.add_field(g, "floor_material", QStringLiteral("Matériau du sol"), new TextInput);
  f.add_field(g, "rooms_count", QStringLiteral("Nombre de pièces"), new NumberInput(0));
  f.add_field(g, "water_source", QStringLiteral("Source d'eau"), new TextInput(QStringLiteral("Borne-fontaine, puits…")));
  f.add_field(g, "sanitation", QStringLiteral("Assainissement / latrines"), new TextInput);
  f.add_field(g, "electricity", QStringLiteral("Électricité"),
              new SelectInput(QStringList{"Oui", "Non", "Solaire uniquement"}));
  f.add_field(g, "cooking_energy", QStringLiteral("Énergie de cuisson"), new TextInput(QStringLiteral("Bois, charbon, gaz…")));
  f.add_field(g, "waste_disposal", QStringLiteral("Gestion des déchets"), new TextInput);

  f.add_section(QStringLiteral("Activités agricoles et situation sociale"));
  // On this four-column grid the first four fields fill a row, the vulnerability flag (1) and its
  // reason (3) fill the next, and the observations take a full row of 4. Changing a span shifts
  // the fields after it.
  g = f.add_grid(4);
  f.add_field(g, "agricultural_household", QStringLiteral("Ménage agricole"), new SelectInput(QStringList{"Non", "Oui"}));
  f.add_field(g, "land_area", QStringLiteral("Surface exploitée"), new TextInput(QStringLiteral("Ex. 1,5 ha")));
  f.add_field(g, "cattle_count", QStringLiteral("Nombre de bovins"), new NumberInput(0));
  f.add_field(g, "poultry_count", QStringLiteral("Nombre de volailles"), new NumberInput(0));
  f.add_field(g, "vulnerable", QStringLiteral("Ménage vulnérable"), new SelectInput(QStringList{"Non", "Oui"}));
  f.add_field(g, "vulnerability_reason", QStringLiteral("Motif de vulnérabilité"),
              new TextInput(QStringLiteral("Personne âgée seule, handicap, sinistre, grande précarité…")), 3);
  f.add_field(g, "notes", QStringLiteral("Observations"), new ui::TextArea(3), 4);

  // Has to come after every add_field() call, because values are matched to inputs by column name.
  // Editing starts from the stored row, creation from the store's defaults.
  f.set_values(row.valid() ? HouseholdStore::form_values(row) : HouseholdStore::defaults());
  f.set_error(QString());

  // The footer's button is wired to save() and also given to the form as its submit button, so
  // both ways of submitting use the same button.
  save_ = add_form_footer(is_new() ? QStringLiteral("Créer le ménage") : QStringLiteral("Enregistrer"));
  connect(save_, &QPushButton::clicked, this, &HouseholdFormDialog::save);
  f.set_submit_button(save_);
}

// Shows the button as loading during the store call and clears any earlier error first, so a
// message left from a previous attempt does not remain beside a new result.
void HouseholdFormDialog::save() {
  save_->set_loading(true);
  form_->set_error(QString());
  const SaveResult result = store_.save(form_->values(), id_, user_id_);
  // Reset before the result is examined, so the button is usable again on the failure path, where
  // the dialog stays open.
  save_->set_loading(false);
  if (!result.ok()) {
    // Returning here keeps the dialog and everything typed in it, so the user can correct the
    // entry and submit again.
    form_->set_error(result.error);
    return;
  }
  close_modal();
  // Sends result.id and not id_, which is still 0 for a household that has just been created.
  emit saved(result.id);
}

// Uses the code as title, or "Ménage" when it is blank, with the address as subtitle. Everything
// shown comes from the two arguments.
HouseholdDetailDialog::HouseholdDetailDialog(QWidget* anchor, const foundation::Row& h, const foundation::Rows& members)
    : ui::Modal(anchor, h.blank("code") ? QStringLiteral("Ménage") : h.text("code"), h.text("address")) {
  setObjectName(QStringLiteral("household-detail"));
  set_max_width(950);

  auto* cards = new QWidget;
  auto* grid = new QGridLayout(cards);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(14);
  // Water, sanitation and the reason for vulnerability go through or_dash(), so a blank one reads
  // "—". The other lines show the stored text as it is.
  housing_ = new DetailCard(QStringLiteral("Habitation"),
                            {{QStringLiteral("Type"), h.text("housing_type")},
                             {QStringLiteral("Occupation"), h.text("tenure_status")},
                             {QStringLiteral("Eau"), or_dash(h.text("water_source"))},
                             {QStringLiteral("Électricité"), h.text("electricity")},
                             {QStringLiteral("Assainissement"), or_dash(h.text("sanitation"))}});
  situation_ = new DetailCard(QStringLiteral("Situation"),
                              {{QStringLiteral("Enregistré le"), foundation::format_date(h.text("registration_date"))},
                               {QStringLiteral("Agricole"), h.text("agricultural_household")},
                               {QStringLiteral("Vulnérable"), h.text("vulnerable")},
                               {QStringLiteral("Motif"), or_dash(h.text("vulnerability_reason"))}});
  // Narrow widths stack the cards, with the situation at row 1, column 0; otherwise it sits beside
  // the housing card at row 0, column 1. This callback is the only place that puts the cards into
  // the grid, so they are laid out once it has run. Each card is taken out first so that it never
  // occupies two cells; removeWidget() detaches it from the layout without deleting it.
  ui::follow_width(cards, [grid, this](ui::WidthClass w) {
    grid->removeWidget(housing_);
    grid->removeWidget(situation_);
    const bool stack = w == ui::WidthClass::Narrow;
    grid->addWidget(housing_, 0, 0);
    grid->addWidget(situation_, stack ? 1 : 0, stack ? 0 : 1);
  });
  body()->addWidget(cards);

  // Counts the rows received, without filtering them, so the caller decides who is an active
  // member.
  const int n = int(members.size());
  body()->addWidget(new ui::SectionTitle(QStringLiteral("Composition du ménage"),
                                         QStringLiteral("%1 personne(s) active(s)").arg(n)));
  std::vector<ui::TableColumn> columns;
  // The callback keeps its own copy of the rows, because the members parameter is only a reference
  // that may be gone when a cell is drawn.
  columns.push_back({QStringLiteral("Nom complet"), 0, {}, [members](int r) {
                       const foundation::Row m = members[std::size_t(r)];
                       return text_cell(m.text("last_name") + QLatin1Char(' ') + m.text("first_names"), true);
                     }});
  columns.push_back({QStringLiteral("Lien"), 150, QStringLiteral("relation_to_head"), {}});
  columns.push_back({QStringLiteral("Sexe"), 110, QStringLiteral("sex"), {}});
  // Goes through a callback to show the birth date formatted; the relation, sex and profession
  // columns need only their key.
  columns.push_back({QStringLiteral("Naissance"), 120, {}, [members](int r) {
                       return text_cell(foundation::format_date(members[std::size_t(r)].text("birth_date")));
                     }});
  columns.push_back({QStringLiteral("Profession"), 170, QStringLiteral("profession"), {}});
  members_ = new ui::DataTable(std::move(columns));
  members_->setObjectName(QStringLiteral("household-members"));
  members_->set_empty_text(QStringLiteral("Aucun habitant rattaché à ce ménage."));
  members_->set_fit_to_rows(true);
  // Supplies the rows that the key-only columns read, and must be the same set that the callbacks
  // captured so that row numbers agree.
  members_->set_rows(members);
  body()->addWidget(members_);
}

}  // namespace korindala::census
