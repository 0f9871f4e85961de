#include "activities/incident_store.h"

#include "activities/record_writes.h"
#include "foundation/formatting.h"

namespace korindala::activities {

using foundation::FieldKind;
using foundation::Vocabulary;

const Vocabulary kIncidentCategories = Vocabulary::plain(
    {"Trouble de voisinage", "Vol", "Violence", "Incendie", "Accident", "Catastrophe naturelle",
     "Divagation animale", "Atteinte à l’environnement", "Sécurité civile", "Autre"});

const Vocabulary kIncidentSeverities{{"FAIBLE", "FAIBLE", "success"},
                                     {"MOYENNE", "MOYENNE", "warning"},
                                     {"ELEVEE", "ELEVEE", "danger"},
                                     {"CRITIQUE", "CRITIQUE", "danger"}};

const Vocabulary kIncidentStatuses{{"OUVERT", "OUVERT", "warning"},
                                   {"EN_SUIVI", "EN_SUIVI", "warning"},
                                   {"TRANSMIS", "TRANSMIS", "warning"},
                                   {"CLOS", "CLOS", "success"}};

const Vocabulary kConfidentiality = Vocabulary::plain({"NORMAL", "CONFIDENTIEL"});

const foundation::RecordSpec kIncidentSpec(
    "incidents",
    {{{}, {}, 4, {
          {.column = "incident_date", .label = "Date", .kind = FieldKind::Date,
           .default_value = foundation::kTodayDefault},
          {.column = "incident_time", .label = "Heure", .kind = FieldKind::Time},
          {.column = "category", .label = "Catégorie", .kind = FieldKind::Select,
           .vocabulary = &kIncidentCategories, .default_value = "Trouble de voisinage"},
          {.column = "severity", .label = "Gravité", .kind = FieldKind::Select,
           .vocabulary = &kIncidentSeverities, .default_value = "MOYENNE"},
          {.column = "location", .label = "Lieu", .span = 2},
          {.column = "persons_involved", .label = "Personnes concernées", .span = 2},
          {.column = "description", .label = "Description des faits", .kind = FieldKind::TextArea, .span = 4,
           .required = true, .rows = 5},
          {.column = "actions_taken", .label = "Mesures prises", .kind = FieldKind::TextArea, .span = 4,
           .rows = 4},
          {.column = "authority_notified", .label = "Autorité informée", .span = 2},
          {.column = "reference", .label = "Référence / PV"},
          {.column = "status", .label = "Statut", .kind = FieldKind::Select, .vocabulary = &kIncidentStatuses,
           .default_value = "OUVERT"},
          {.column = "confidentiality", .label = "Confidentialité", .kind = FieldKind::Select,
           .vocabulary = &kConfidentiality, .default_value = "NORMAL"},
          {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 3, .rows = 2},
      }}});

void IncidentStore::load() {
  list_.load("SELECT * FROM incidents ORDER BY incident_date DESC,id DESC", [](const foundation::Row& r) {
    return QStringList{r.text("category"), r.text("location"), r.text("persons_involved"),
                       r.text("description"), r.text("reference"), r.text("status")};
  });
}

SaveResult IncidentStore::save(const FormValues& values, qint64 id, qint64 user_id) {
  // Only an empty description is refused: one of spaces is a description.
  if (values.value(QStringLiteral("description")).isEmpty())
    return refused(QStringLiteral("La description est obligatoire."));
  return write_record(kIncidentSpec, values, id, user_id, QStringLiteral("INCIDENT"),
                      values.value(QStringLiteral("category")));
}

void IncidentStore::remove(const foundation::Row& row, qint64 user_id) {
  delete_record(kIncidentSpec, row.integer("id"), user_id, QStringLiteral("INCIDENT"), row.text("category"));
}

QString IncidentStore::date_text(const foundation::Row& row) {
  return foundation::format_date(row.text("incident_date")) + QChar(' ') + row.text("incident_time");
}

}  // namespace korindala::activities
