/*
 * Reads and writes the register of households. One grouped query brings each active household with
 * its member count and its head, one field spec drives the form and the saving, and archiving
 * clears `active` instead of deleting the row. save() and archive() touch the database only, so
 * the loaded list stays as it was until the next load().
 */
#include "census/household_store.h"

#include "census/resident_columns.h"
#include "foundation/audit.h"
#include "foundation/formatting.h"
#include "foundation/record_save.h"

namespace korindala::census {
namespace {

using foundation::CoreClient;
using foundation::FieldKind;

// The LEFT JOIN keeps a household without active members: COUNT(r.id) skips the NULL id of its
// single joined row and gives 0, where COUNT(*) would give 1. The status test belongs in ON, since
// in WHERE it would drop those households. MAX brings the CASE down to one value per group: NULL
// when no active member is the head, the last name in text order when several are. A head with two
// active children gives a count of 3 and the head's name.
const char* const kListSql =
    "SELECT h.*, COUNT(r.id) member_count, "
    "MAX(CASE WHEN r.relation_to_head='Chef de ménage' AND r.status='ACTIF' "
    "THEN trim(r.last_name || ' ' || r.first_names) END) head_name "
    "FROM households h LEFT JOIN residents r ON r.household_id=h.id AND r.status='ACTIF' "
    "WHERE h.active=1 GROUP BY h.id ORDER BY h.id DESC";

}  // namespace

const foundation::Vocabulary& household_vulnerable() {
  static const foundation::Vocabulary v{{"Non", "Non", "success"}, {"Oui", "Oui", "danger"}};
  return v;
}

// `code` appears on the form but is read-only and marked as not stored, so what the form shows
// there is not what gets saved; the real code comes from code_for(), which save() passes along.
const foundation::RecordSpec& household_spec() {
  static const QStringList yes_no{"Non", "Oui"};
  static const foundation::RecordSpec spec("households", {
      {"Identification et localisation", {}, 4, {
          {.column = "code", .label = "Code", .default_value = "Automatique", .stored = false, .secondary = true,
           .read_only = true},
          {.column = "registration_date", .label = "Date d'enregistrement", .kind = FieldKind::Date,
           .default_value = foundation::kTodayDefault, .detail_label = "Enregistré le"},
          {.column = "sector", .label = "Secteur / quartier"},
          {.column = "lot", .label = "Lot / repère"},
          {.column = "address", .label = "Adresse complète", .span = 2, .required = true,
           .required_message = "L'adresse du ménage est obligatoire.", .detail_label = "Adresse"},
          {.column = "locality", .label = "Localité / hameau"},
          {.column = "gps_lat", .label = "Latitude GPS (facultatif)"},
          {.column = "gps_lng", .label = "Longitude GPS (facultatif)"},
      }},
      {"Habitation et cadre de vie", {}, 4, {
          {.column = "housing_type", .label = "Type d'habitation", .kind = FieldKind::Select,
           .options = {"Maison individuelle", "Appartement", "Case traditionnelle", "Chambre / logement collectif",
                       "Habitat précaire", "Autre"},
           .default_value = "Maison individuelle", .secondary = true, .detail_label = "Type"},
          {.column = "tenure_status", .label = "Statut d'occupation", .kind = FieldKind::Select,
           .options = {"Propriétaire", "Locataire", "Logé gratuitement", "Occupation coutumière", "Autre"},
           .default_value = "Propriétaire", .detail_label = "Occupation"},
          {.column = "wall_material", .label = "Matériau des murs", .placeholder = "Brique, bois, terre…"},
          {.column = "roof_material", .label = "Matériau du toit", .placeholder = "Tôle, tuile, chaume…"},
          {.column = "floor_material", .label = "Matériau du sol"},
          {.column = "rooms_count", .label = "Nombre de pièces", .kind = FieldKind::Number},
          {.column = "water_source", .label = "Source d'eau", .placeholder = "Borne-fontaine, puits…",
           .detail_label = "Eau"},
          {.column = "sanitation", .label = "Assainissement / latrines", .detail_label = "Assainissement"},
          {.column = "electricity", .label = "Électricité", .kind = FieldKind::Select,
           .options = {"Oui", "Non", "Solaire uniquement"}, .default_value = "Non"},
          {.column = "cooking_energy", .label = "Énergie de cuisson", .placeholder = "Bois, charbon, gaz…"},
          {.column = "waste_disposal", .label = "Gestion des déchets"},
      }},
      {"Activités agricoles et situation sociale", {}, 4, {
          {.column = "agricultural_household", .label = "Ménage agricole", .kind = FieldKind::Select,
           .options = yes_no, .default_value = "Non", .detail_label = "Agricole"},
          {.column = "land_area", .label = "Surface exploitée", .placeholder = "Ex. 1,5 ha"},
          {.column = "cattle_count", .label = "Nombre de bovins", .kind = FieldKind::Number},
          {.column = "poultry_count", .label = "Nombre de volailles", .kind = FieldKind::Number},
          {.column = "vulnerable", .label = "Ménage vulnérable", .kind = FieldKind::Select,
           .vocabulary = &household_vulnerable(), .default_value = "Non", .detail_label = "Vulnérable"},
          {.column = "vulnerability_reason", .label = "Motif de vulnérabilité", .span = 3,
           .placeholder = "Personne âgée seule, handicap, sinistre, grande précarité…", .detail_label = "Motif"},
          {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 4},
      }},
  });
  return spec;
}

void HouseholdStore::load() {
  // These five texts are what a search looks into. `head_name` is computed by the query, so a
  // household can be found by its head although the name is stored with the resident.
  RecordList::load(kListSql, [](const foundation::Row& r) {
    return QStringList{r.text("code"), r.text("sector"), r.text("address"), r.text("locality"), r.text("head_name")};
  });
}

// Keeps no counter of its own: the caller supplies the number, and the same number in the same
// year gives the same code.
QString HouseholdStore::code_for(qint64 next_id) {
  // The local year of the creation; the number keeps counting across years.
  const QString prefix = QStringLiteral("MEN-") + QString::number(foundation::today_local().year());
  return foundation::make_code(prefix, next_id, 4);
}

SaveResult HouseholdStore::save(const FormValues& values, qint64 id, qint64 user_id) const {
  // insert_columns and insert_values pair up by position, so a column added to one needs its value
  // at the same place in the other. They fill what the form does not hold when a household is
  // created; active = 1 is what kListSql asks for. The address typed in the form becomes the audit
  // row's details.
  return foundation::save_record(household_spec(), values, id, user_id,
                                 {.entity = QStringLiteral("MENAGE"),
                                  .details = values.value(QStringLiteral("address")),
                                  .insert_columns = QStringLiteral("active, created_at, updated_at"),
                                  .insert_values = QStringLiteral("1, datetime('now'), datetime('now')"),
                                  .code = &HouseholdStore::code_for});
}

void HouseholdStore::archive(const foundation::Row& row, qint64 user_id) const {
  const qint64 id = row.integer("id");
  // Only the household's row changes: its residents keep their link and their status, and kListSql
  // stops listing the household because of its active=1 test. The audit row comes second, so an
  // update that throws leaves no record of an archiving that did not happen.
  CoreClient().execute_sql("UPDATE households SET active=0, updated_at=datetime('now') WHERE id=?", {id});
  foundation::write_audit(user_id, QStringLiteral("ARCHIVAGE"), QStringLiteral("MENAGE"), id, row.text("code"));
}

QString HouseholdStore::archive_question(const QString& code) {
  return QStringLiteral("Archiver le ménage %1 ? Les habitants resteront dans l'historique.").arg(code);
}

foundation::Rows HouseholdStore::members(qint64 household_id) {
  // The column list goes into the SQL text because a bound parameter can stand only for a value;
  // the household's id is bound. The CASE gives 0 to a head and 1 to the others, so a head whose
  // name starts with Z still comes before a child whose name starts with A. The status filter is
  // the one behind `member_count`, so the two agree.
  return CoreClient().query_rows(
      QStringLiteral("SELECT %1 FROM residents WHERE household_id=? AND status='ACTIF' "
                     "ORDER BY CASE WHEN relation_to_head='Chef de ménage' THEN 0 ELSE 1 END, "
                     "last_name, first_names")
          .arg(resident_list_columns()),
      {household_id});
}

}  // namespace korindala::census
