/*
 * Keeps the incident register: its field spec, its vocabularies, and the loading, saving and
 * deletion of records. load() reads the table through the RecordList base and gives each row the
 * texts it can be searched by. Saves and deletions pass through the shared record functions, both
 * described to the journal by the same helper. They do not refresh the loaded list, so load() has
 * to follow a change.
 */
#include "activities/incident_store.h"

#include "foundation/record_save.h"

namespace korindala::activities {
namespace {

using foundation::FieldKind;
using foundation::Vocabulary;

// These texts serve as both stored value and label, so rewording one leaves existing records with
// the old wording.
const Vocabulary& incident_categories() {
  static const Vocabulary v = Vocabulary::plain(
      {"Trouble de voisinage", "Vol", "Violence", "Incendie", "Accident", "Catastrophe naturelle",
       "Divagation animale", "Atteinte à l’environnement", "Sécurité civile", "Autre"});
  return v;
}

const Vocabulary& confidentiality() {
  static const Vocabulary v = Vocabulary{{"NORMAL", "Normal"}, {"CONFIDENTIEL", "Confidentiel"}};
  return v;
}

// Used by save() and remove() alike, so an incident's creation, changes and deletion carry the
// same entity and are all described by its category.
foundation::RecordWrite how(const QString& category) {
  return {.entity = QStringLiteral("INCIDENT"), .details = category};
}

}  // namespace

// An unknown severity falls back to the warning tone. ELEVEE and CRITIQUE share the danger tone,
// so only their labels tell them apart.
const Vocabulary& incident_severities() {
  static const Vocabulary v({{"FAIBLE", "Faible", "success"},
                             {"MOYENNE", "Moyenne", "warning"},
                             {"ELEVEE", "Élevée", "danger"},
                             {"CRITIQUE", "Critique", "danger"}},
                            QStringLiteral("warning"));
  return v;
}

// CLOS is the one status shown as success; an unknown code counts as still needing attention.
const Vocabulary& incident_statuses() {
  static const Vocabulary v({{"OUVERT", "Ouvert", "warning"},
                             {"EN_SUIVI", "En suivi", "warning"},
                             {"TRANSMIS", "Transmis", "warning"},
                             {"CLOS", "Clos", "success"}},
                            QStringLiteral("warning"));
  return v;
}

// Spans are chosen to fill rows of four, a field without one counting as 1: date, time, category
// and severity make the first row, location and persons (2 + 2) the second. Further down,
// confidentiality and notes (1 + 3) make the last. Changing a span shifts the fields after it.
const foundation::RecordSpec& incident_spec() {
  static const foundation::RecordSpec spec(
      "incidents",
      {{.columns = 4,
        .fields = {
            {.column = "incident_date", .label = "Date", .kind = FieldKind::Date,
             .default_value = foundation::kTodayDefault},
            {.column = "incident_time", .label = "Heure", .kind = FieldKind::Time},
            {.column = "category", .label = "Catégorie", .kind = FieldKind::Select,
             .vocabulary = &incident_categories(),
             .default_value = "Trouble de voisinage"},
            {.column = "severity", .label = "Gravité", .kind = FieldKind::Select,
             .vocabulary = &incident_severities(), .default_value = "MOYENNE"},
            {.column = "location", .label = "Lieu", .span = 2},
            {.column = "persons_involved", .label = "Personnes concernées", .span = 2},
            {.column = "description", .label = "Description des faits", .kind = FieldKind::TextArea, .span = 4,
             .required = true, .rows = 5, .required_message = "La description est obligatoire.",
             .spaces_count = true},
            {.column = "actions_taken", .label = "Mesures prises", .kind = FieldKind::TextArea, .span = 4,
             .rows = 4},
            {.column = "authority_notified", .label = "Autorité informée", .span = 2},
            {.column = "reference", .label = "Référence / PV", .secondary = true, .detail_label = "Référence"},
            {.column = "status", .label = "Statut", .kind = FieldKind::Select, .vocabulary = &incident_statuses(),
             .default_value = "OUVERT"},
            {.column = "confidentiality", .label = "Confidentialité", .kind = FieldKind::Select,
             .vocabulary = &confidentiality(), .default_value = "NORMAL"},
            {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 3, .rows = 2},
        }}});
  return spec;
}

// Incidents of the same day are ordered by id and not by incident_time: of ids 7 and 9, 9 comes
// first. The date and the severity are not among the search texts, whereas the status is there as
// code and label, so "EN_SUIVI" and "En suivi" both match.
void IncidentStore::load() {
  RecordList::load("SELECT * FROM incidents ORDER BY incident_date DESC,id DESC", [](const foundation::Row& r) {
    return QStringList{r.text("category"), r.text("location"), r.text("persons_involved"),
                       r.text("description"), r.text("reference"), r.text("status"),
                       incident_statuses().label(r.text("status"))};
  });
}

// The audit detail is the category being saved, not the one the incident had before.
SaveResult IncidentStore::save(const FormValues& values, qint64 id, qint64 user_id) {
  return foundation::save_record(incident_spec(), values, id, user_id, how(values.value(QStringLiteral("category"))));
}

void IncidentStore::remove(const foundation::Row& row, qint64 user_id) {
  foundation::delete_record(incident_spec(), row.integer("id"), user_id, how(row.text("category")));
}

}  // namespace korindala::activities
