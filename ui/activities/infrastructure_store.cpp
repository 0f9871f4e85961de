/*
 * Describes an infrastructure once, as a spec of columns, labels, choices and defaults, and hands
 * that spec to the generic save and delete functions. The vocabularies give the select fields
 * their choices. Saving and deletion also share one builder for the audit description, so both
 * name the record in the same way. Only load() touches the list held by the object; the other
 * operations are static and leave it as it was, so a caller must load again to see their effect.
 */
#include "activities/infrastructure_store.h"

#include "foundation/record_save.h"

namespace korindala::activities {
namespace {

using foundation::FieldKind;
using foundation::Vocabulary;

const Vocabulary& infrastructure_categories() {
  // Static because the spec keeps the address of this object: a local one would leave it with a
  // dangling pointer. "Route / piste" is also the spec's default, so the two spellings must change
  // together.
  static const Vocabulary v = Vocabulary::plain(
      {"Route / piste", "Pont", "École", "Centre de santé", "Borne-fontaine", "Point d’eau", "Marché",
       "Terrain de sport", "Bureau administratif", "Lieu de culte", "Réseau électrique", "Assainissement",
       "Ouvrage agricole", "Autre"});
  return v;
}

const Vocabulary& owners() {
  // "Public" is repeated as the default of the owner field and must stay spelled alike.
  static const Vocabulary v = Vocabulary::plain({"Public", "Communal", "Communautaire", "Privé", "Associatif", "Autre"});
  return v;
}

foundation::RecordWrite infrastructure_write(const QString& name) {
  return {.entity = QStringLiteral("INFRASTRUCTURE"), .details = name};
}

}  // namespace

const Vocabulary& infrastructure_conditions() {
  // Each entry is a code, its label and its tone: CRITIQUE reads "Critique" in danger. The last
  // argument is the tone given to a code outside the list.
  static const Vocabulary v({{"BON", "Bon", "success"},
                             {"MOYEN", "Moyen", "warning"},
                             {"MAUVAIS", "Mauvais", "warning"},
                             {"CRITIQUE", "Critique", "danger"},
                             {"EN_TRAVAUX", "En travaux", "warning"}},
                            QStringLiteral("warning"));
  return v;
}

const foundation::RecordSpec& infrastructure_spec() {
  // Spans count against the four columns: name takes 2 and category and owner 1 each, 2 + 1 + 1 =
  // 4, while the two text areas take 4 each. With spaces_count, a name made of spaces passes the
  // required check; an empty one does not.
  static const foundation::RecordSpec spec(
      "infrastructures",
      {{.columns = 4,
        .fields = {
            {.column = "name", .label = "Nom", .span = 2, .required = true,
             .required_message = "Le nom est obligatoire.", .spaces_count = true},
            {.column = "category", .label = "Catégorie", .kind = FieldKind::Select,
             .vocabulary = &infrastructure_categories(),
             .default_value = "Route / piste", .secondary = true},
            {.column = "owner", .label = "Gestion / propriété", .kind = FieldKind::Select, .vocabulary = &owners(),
             .default_value = "Public", .detail_label = "Gestion"},
            {.column = "location", .label = "Localisation", .span = 2},
            {.column = "condition_status", .label = "État", .kind = FieldKind::Select,
             .vocabulary = &infrastructure_conditions(), .default_value = "MOYEN"},
            {.column = "capacity", .label = "Capacité / dimension", .secondary = true, .detail_label = "Capacité"},
            {.column = "construction_year", .label = "Année de construction"},
            {.column = "water_access", .label = "Accès à l’eau"},
            {.column = "electricity_access", .label = "Accès à l’électricité"},
            {.column = "manager", .label = "Responsable / gestionnaire", .detail_label = "Responsable"},
            {.column = "phone", .label = "Téléphone"},
            {.column = "last_inspection_date", .label = "Date du dernier contrôle", .kind = FieldKind::Date,
             .detail_label = "Dernier contrôle"},
            {.column = "needs", .label = "Besoins / travaux nécessaires", .kind = FieldKind::TextArea, .span = 4,
             .rows = 4},
            {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 4, .rows = 3},
        }}});
  return spec;
}

// The RecordList:: prefix is required: this load() hides the inherited one, which takes the query.
void InfrastructureStore::load() { RecordList::load("SELECT * FROM infrastructures ORDER BY category,name"); }

SaveResult InfrastructureStore::save(const FormValues& values, qint64 id, qint64 user_id) {
  // The audit name comes from the submitted values, so a renamed record is logged under its new
  // name.
  return foundation::save_record(infrastructure_spec(), values, id, user_id, infrastructure_write(values.value(QStringLiteral("name"))));
}

void InfrastructureStore::remove(const foundation::Row& row, qint64 user_id) {
  // Only id and name are read from the row, so it must carry both; the name is the one last
  // listed.
  foundation::delete_record(infrastructure_spec(), row.integer("id"), user_id, infrastructure_write(row.text("name")));
}

QString InfrastructureStore::manager_text(const foundation::Row& row) {
  return row.blank("manager") ? QStringLiteral("—") : row.text("manager");
}

}  // namespace korindala::activities
