#include "documents/placeholder_catalog.h"

#include <QSet>

#include "documents/template_catalog.h"

namespace korindala::documents {
namespace {

// Settings and document keys come first and last; the population keys sit between them.
constexpr const char* kAutomatic[] = {
    "DATE_DOCUMENT",
    "NUMERO_DOCUMENT",
    "FOKONTANY",
    "COMMUNE",
    "DISTRICT",
    "REGION",
    "CHEF_FOKONTANY",
    "ADJOINT_FOKONTANY",
    "NOM_COMPLET",
    "NOM",
    "PRENOMS",
    "SEXE",
    "CIVILITE",
    "FILS_FILLE",
    "DATE_NAISSANCE",
    "LIEU_NAISSANCE",
    "PERE",
    "MERE",
    "CIN",
    "CIN_DATE_DELIVRANCE",
    "CIN_LIEU_DELIVRANCE",
    "PROFESSION",
    "STATUT_EMPLOI",
    "SITUATION_MATRIMONIALE",
    "TELEPHONE",
    "ADRESSE_COMPLETE",
    "DOMICILE",
    "SECTEUR",
    "LOCALITE",
    "NUMERO_LOGEMENT",
    "CODE_MENAGE",
    "NOM_CHEF_MENAGE",
    "NOMBRE_MEMBRES",
    "COMPOSITION_MENAGE",
    "CODE_PERSONNE",
    "RELATION_CHEF_MENAGE",
    "NATIONALITE",
    "NUMERO_ACTE_NAISSANCE",
    "NIVEAU_ETUDE",
    "SCOLARISE",
    "ALPHABETISATION",
    "HANDICAP",
    "DETAILS_HANDICAP",
    "MALADIE_CHRONIQUE",
    "EMAIL_PERSONNE",
    "INSCRIT_LISTE_ELECTORALE",
    "NUMERO_CARTE_ELECTEUR",
    "SITUATION_MILITAIRE",
    "RESIDENT_DEPUIS",
    "NOTES_PERSONNE",
    "TYPE_LOGEMENT",
    "STATUT_OCCUPATION_LOGEMENT",
    "MATERIAU_MUR",
    "MATERIAU_TOIT",
    "MATERIAU_SOL",
    "NOMBRE_PIECES",
    "SOURCE_EAU",
    "ASSAINISSEMENT",
    "ELECTRICITE",
    "ENERGIE_CUISSON",
    "EVACUATION_DECHETS",
    "MENAGE_AGRICOLE",
    "SUPERFICIE_TERRAIN",
    "NOMBRE_BOVINS",
    "NOMBRE_VOLAILLES",
    "MENAGE_VULNERABLE",
    "MOTIF_VULNERABILITE",
    "GPS_LATITUDE",
    "GPS_LONGITUDE",
    "NOTES_MENAGE",
    "ADRESSE_FOKONTANY",
    "TELEPHONE_FOKONTANY",
    "EMAIL_FOKONTANY",
    "REFERENCE_NOMINATION_CHEF",
    "ANNEE_EXERCICE",
};
constexpr std::size_t kFirstPopulation = 8;   // "NOM_COMPLET"
constexpr std::size_t kPopulationCount = 62;  // through "NOTES_MENAGE"

struct CatalogField {
  const char* key;
  const char* label;
  FieldType type;
};

constexpr CatalogField kExtraFields[] = {
    {"LISTE_BENEFICIAIRES", "Liste des bénéficiaires", FieldType::TextArea},
    {"DATE_EFFET", "Date d’effet", FieldType::Date},
    {"NOUVELLE_ADRESSE", "Nouvelle adresse", FieldType::TextArea},
    {"PERSONNE_PRISE_EN_CHARGE", "Personne prise en charge", FieldType::Text},
    {"DATE_NAISSANCE_PRIS_EN_CHARGE", "Date de naissance de la personne prise en charge", FieldType::Date},
    {"LIEN_GARDE", "Lien / qualité du gardien", FieldType::Text},
    {"CONJOINT_DECEDE", "Nom du conjoint décédé", FieldType::Text},
    {"EX_CONJOINT", "Nom de l’ex-conjoint", FieldType::Text},
    {"REFERENCE_JUGEMENT", "Référence du jugement", FieldType::Text},
    {"LOCALISATION_BIEN", "Localisation du bien ou du lieu", FieldType::TextArea},
    {"DESCRIPTION_BIEN", "Description du bien", FieldType::TextArea},
    {"ORIGINE_POSSESSION", "Origine déclarée de la possession", FieldType::Text},
    {"TEMOINS", "Témoins", FieldType::TextArea},
    {"DEBUT_OCCUPATION", "Début de l’occupation", FieldType::Text},
    {"USAGE_LIEU", "Usage du lieu", FieldType::Text},
    {"NOM_EXPLOITATION", "Nom de l’exploitation", FieldType::Text},
    {"ACTIVITE", "Activité exercée", FieldType::Text},
    {"DEBUT_ACTIVITE", "Début d’activité", FieldType::Text},
    {"DATE_DECES", "Date du décès", FieldType::Date},
    {"LIEU_DECES", "Lieu du décès", FieldType::Text},
    {"FOKONTANY_DECES", "Fokontany du décès", FieldType::Text},
    {"COMMUNE_DECES", "Commune du décès", FieldType::Text},
    {"LIEU_DATE_INHUMATION", "Lieu et date d’inhumation", FieldType::TextArea},
    {"OBSERVATIONS_CHEF", "Observations du Chef du Fokontany", FieldType::TextArea},
    {"MORT_NATURELLE", "Mort naturelle — précisions", FieldType::Text},
    {"MORT_SUSPECTE_DE", "Mort suspecte de — précisions", FieldType::Text},
    {"MEDECIN_TRAITANT", "Nom du médecin traitant", FieldType::Text},
    {"DECLARANT_NOM_COMPLET", "Nom et prénoms du déclarant", FieldType::Text},
    {"DECLARANT_DATE_NAISSANCE", "Date de naissance du déclarant", FieldType::Date},
    {"DECLARANT_PROFESSION", "Profession du déclarant", FieldType::Text},
    {"LIEN_PARENTE_DEFUNT", "Lien de parenté avec le défunt", FieldType::Text},
    {"DECLARANT_DOMICILE", "Domicile du déclarant", FieldType::TextArea},
    {"DECLARANT_CIN", "CIN du déclarant", FieldType::Text},
    {"FONCTION_EXERCEE", "Fonction exercée", FieldType::Text},
    {"QUALITE_EXERCEE", "Qualité", FieldType::Text},
    {"DEPUIS_DATE", "Depuis", FieldType::Text},
    {"TYPE_UNION", "Type d’union", FieldType::Select},
    {"CONJOINT_NOM_COMPLET", "Nom et prénoms du conjoint / de la conjointe", FieldType::Text},
    {"CONJOINT_DATE_NAISSANCE", "Date de naissance du conjoint / de la conjointe", FieldType::Date},
    {"CONJOINT_LIEU_NAISSANCE", "Lieu de naissance du conjoint / de la conjointe", FieldType::Text},
    {"CONJOINT_PERE", "Père du conjoint / de la conjointe", FieldType::Text},
    {"CONJOINT_MERE", "Mère du conjoint / de la conjointe", FieldType::Text},
    {"CONJOINT_CIN", "CIN du conjoint / de la conjointe", FieldType::Text},
    {"CONJOINT_CIN_DATE_DELIVRANCE", "Date de délivrance de la CIN du conjoint", FieldType::Date},
    {"CONJOINT_CIN_LIEU_DELIVRANCE", "Lieu de délivrance de la CIN du conjoint", FieldType::Text},
    {"DATE_UNION", "Date de l’union / du début de vie commune", FieldType::Date},
    {"LIEU_UNION", "Lieu de l’union / du début de vie commune", FieldType::Text},
    {"NUMERO_REGISTRE_CONCUBINAGE", "Numéro dans le registre du Fokontany", FieldType::Text},
    {"MOTIF_DOCUMENT", "Motif de délivrance du document", FieldType::TextArea},
    {"INFORMATION_DECES", "Information ou circonstance à annoncer", FieldType::TextArea},
    {"DATE_FAMANGIANA", "Date de la visite / famangiana", FieldType::Date},
    {"LIEU_FIVORIANA", "Lieu de rassemblement", FieldType::Text},
    {"HEURE_FIVORIANA", "Heure de rassemblement", FieldType::Time},
    {"LISTE_LOGEMENTS_SIGNATURES", "Liste des logements, noms et signatures (une ligne par personne, séparée par |)", FieldType::TextArea},
    {"DATE_PASSATION", "Date de la passation", FieldType::Date},
    {"HEURE_PASSATION", "Heure de la passation", FieldType::Time},
    {"ANCIEN_CHEF_NOM", "Nom et prénoms du Chef sortant", FieldType::Text},
    {"ANCIEN_CHEF_CIN", "CIN du Chef sortant", FieldType::Text},
    {"ANCIEN_CHEF_CIN_DATE_DELIVRANCE", "Date de délivrance de la CIN du Chef sortant", FieldType::Date},
    {"ANCIEN_CHEF_CIN_LIEU_DELIVRANCE", "Lieu de délivrance de la CIN du Chef sortant", FieldType::Text},
    {"REFERENCE_ARRETE_ABROGATION", "Référence de l’arrêté d’abrogation", FieldType::Text},
    {"DATE_ARRETE_ABROGATION", "Date de l’arrêté d’abrogation", FieldType::Date},
    {"NOUVEAU_CHEF_NOM", "Nom et prénoms du nouveau Chef", FieldType::Text},
    {"NOUVEAU_CHEF_CIN", "CIN du nouveau Chef", FieldType::Text},
    {"NOUVEAU_CHEF_CIN_DATE_DELIVRANCE", "Date de délivrance de la CIN du nouveau Chef", FieldType::Date},
    {"NOUVEAU_CHEF_CIN_LIEU_DELIVRANCE", "Lieu de délivrance de la CIN du nouveau Chef", FieldType::Text},
    {"REFERENCE_ARRETE_NOMINATION", "Référence de l’arrêté de nomination", FieldType::Text},
    {"DATE_ARRETE_NOMINATION", "Date de l’arrêté de nomination", FieldType::Date},
    {"BIENS_TRANSMIS", "Biens, matériels et équipements transmis", FieldType::TextArea},
    {"DOCUMENTS_TRANSMIS", "Registres, dossiers et documents transmis", FieldType::TextArea},
    {"OBSERVATIONS_PASSATION", "Situation de caisse et observations", FieldType::TextArea},
    {"TEMOINS_PASSATION", "Témoins présents", FieldType::TextArea},
};

constexpr const char* kUnionTypes[] = {"ARA-PANJAKANA", "FOMBA MALAGASY", "Concubinage déclaré", "Autre"};

constexpr const char* kLayouts[][2] = {
    {"GAUCHE_DROITE", "Deux logos : gauche et droite"},
    {"GAUCHE_CENTRE", "Deux logos : gauche et centre"},
    {"CENTRE", "Un logo unique au centre"},
    {"GAUCHE", "Logo gauche uniquement"},
    {"DROITE", "Logo droit uniquement"},
    {"TROIS", "Trois logos : gauche, centre et droite"},
    {"AUCUN", "Aucun logo"},
};
QStringList to_list(const char* const* begin, const char* const* end) {
  QStringList out;
  for (auto it = begin; it != end; ++it) out << QString::fromUtf8(*it);
  return out;
}

ExtraField field_of(const CatalogField& f) {
  ExtraField field{QString::fromUtf8(f.key), QString::fromUtf8(f.label), f.type, {}};
  if (f.type == FieldType::Select) field.options = to_list(std::begin(kUnionTypes), std::end(kUnionTypes));
  return field;
}

bool contains_any(const QString& key, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (key.contains(QLatin1String(w))) return true;
  return false;
}

}  // namespace

const QStringList& automatic_placeholders() {
  static const QStringList list = to_list(std::begin(kAutomatic), std::end(kAutomatic));
  return list;
}

const QStringList& population_placeholders() {
  static const QStringList list =
      to_list(std::begin(kAutomatic) + kFirstPopulation, std::begin(kAutomatic) + kFirstPopulation + kPopulationCount);
  return list;
}

bool is_automatic_placeholder(const QString& key) {
  static const QSet<QString> set(automatic_placeholders().begin(), automatic_placeholders().end());
  return set.contains(key);
}

bool is_population_placeholder(const QString& key) {
  static const QSet<QString> set(population_placeholders().begin(), population_placeholders().end());
  return set.contains(key);
}

QString field_type_name(FieldType type) {
  switch (type) {
    case FieldType::Text: return QStringLiteral("text");
    case FieldType::TextArea: return QStringLiteral("textarea");
    case FieldType::Date: return QStringLiteral("date");
    case FieldType::Time: return QStringLiteral("time");
    case FieldType::Select: return QStringLiteral("select");
  }
  return QStringLiteral("text");
}

const std::vector<ExtraField>& extra_field_catalog() {
  static const std::vector<ExtraField> list = [] {
    std::vector<ExtraField> out;
    for (const CatalogField& f : kExtraFields) out.push_back(field_of(f));
    return out;
  }();
  return list;
}

ExtraField extra_field_for(const QString& key) {
  for (const ExtraField& f : extra_field_catalog())
    if (f.key == key) return f;
  // Guessed from the key's words, in this order: "DATE_HEURE_ARRIVEE" is a date.
  FieldType type = FieldType::Text;
  if (key.contains(QLatin1String("DATE")))
    type = FieldType::Date;
  else if (key.contains(QLatin1String("HEURE")))
    type = FieldType::Time;
  else if (contains_any(key, {"LISTE", "OBSERVATION", "DESCRIPTION", "BIENS", "DOCUMENTS", "ADRESSE",
                              "MOTIF", "INFORMATION", "TEMOINS"}))
    type = FieldType::TextArea;
  return ExtraField{key, humanize_key(key), type, {}};
}

const std::vector<LogoLayout>& logo_layouts() {
  static const std::vector<LogoLayout> list = [] {
    std::vector<LogoLayout> out;
    for (const auto& l : kLayouts) out.push_back({QString::fromUtf8(l[0]), QString::fromUtf8(l[1])});
    return out;
  }();
  return list;
}

const QMap<QString, QString>& default_logo_layouts() {
  static const QMap<QString, QString> map = {
      {QStringLiteral("DECLARATION_DECES"), QStringLiteral("AUCUN")},
      {QStringLiteral("CERTIFICAT_EXISTENCE"), QStringLiteral("CENTRE")},
      {QStringLiteral("CERTIFICAT_CONCUBINAGE"), QStringLiteral("AUCUN")},
      {QStringLiteral("FILAZANA_MANJO"), QStringLiteral("AUCUN")},
      {QStringLiteral("CERTIFICAT_NON_EMPLOI"), QStringLiteral("AUCUN")},
      {QStringLiteral("PASSATION_SERVICE"), QStringLiteral("GAUCHE_CENTRE")},
  };
  return map;
}

QString default_logo_layout(const QString& template_code) {
  return default_logo_layouts().value(template_code, QStringLiteral("GAUCHE_DROITE"));
}

}  // namespace korindala::documents
