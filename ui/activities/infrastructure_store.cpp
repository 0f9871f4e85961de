#include "activities/infrastructure_store.h"

#include "activities/record_writes.h"
#include "foundation/formatting.h"

namespace korindala::activities {

using foundation::FieldKind;
using foundation::Vocabulary;

const Vocabulary kInfrastructureCategories = Vocabulary::plain(
    {"Route / piste", "Pont", "École", "Centre de santé", "Borne-fontaine", "Point d’eau", "Marché",
     "Terrain de sport", "Bureau administratif", "Lieu de culte", "Réseau électrique", "Assainissement",
     "Ouvrage agricole", "Autre"});

const Vocabulary kInfrastructureOwners =
    Vocabulary::plain({"Public", "Communal", "Communautaire", "Privé", "Associatif", "Autre"});

const Vocabulary kInfrastructureConditions{{"BON", "BON", "success"},
                                           {"MOYEN", "MOYEN", "warning"},
                                           {"MAUVAIS", "MAUVAIS", "warning"},
                                           {"CRITIQUE", "CRITIQUE", "danger"},
                                           {"EN_TRAVAUX", "EN_TRAVAUX", "warning"}};

const foundation::RecordSpec kInfrastructureSpec(
    "infrastructures",
    {{{}, {}, 4, {
          {.column = "name", .label = "Nom", .span = 2, .required = true},
          {.column = "category", .label = "Catégorie", .kind = FieldKind::Select,
           .vocabulary = &kInfrastructureCategories, .default_value = "Route / piste"},
          {.column = "owner", .label = "Gestion / propriété", .kind = FieldKind::Select,
           .vocabulary = &kInfrastructureOwners, .default_value = "Public"},
          {.column = "location", .label = "Localisation", .span = 2},
          {.column = "condition_status", .label = "État", .kind = FieldKind::Select,
           .vocabulary = &kInfrastructureConditions, .default_value = "MOYEN"},
          {.column = "capacity", .label = "Capacité / dimension"},
          {.column = "construction_year", .label = "Année de construction"},
          {.column = "water_access", .label = "Accès à l’eau"},
          {.column = "electricity_access", .label = "Accès à l’électricité"},
          {.column = "manager", .label = "Responsable / gestionnaire"},
          {.column = "phone", .label = "Téléphone"},
          {.column = "last_inspection_date", .label = "Date du dernier contrôle", .kind = FieldKind::Date},
          {.column = "needs", .label = "Besoins / travaux nécessaires", .kind = FieldKind::TextArea, .span = 4,
           .rows = 4},
          {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 4, .rows = 3},
      }}});

void InfrastructureStore::load() { list_.load("SELECT * FROM infrastructures ORDER BY category,name"); }

SaveResult InfrastructureStore::save(const FormValues& values, qint64 id, qint64 user_id) {
  const QString name = values.value(QStringLiteral("name"));
  if (name.isEmpty()) return refused(QStringLiteral("Le nom est obligatoire."));
  return write_record(kInfrastructureSpec, values, id, user_id, QStringLiteral("INFRASTRUCTURE"), name);
}

void InfrastructureStore::remove(const foundation::Row& row, qint64 user_id) {
  delete_record(kInfrastructureSpec, row.integer("id"), user_id, QStringLiteral("INFRASTRUCTURE"), row.text("name"));
}

QString InfrastructureStore::manager_text(const foundation::Row& row) {
  return row.blank("manager") ? QStringLiteral("—") : row.text("manager");
}

QString InfrastructureStore::inspection_text(const foundation::Row& row) {
  return foundation::format_date(row.text("last_inspection_date"));
}

}  // namespace korindala::activities
