/*
 * Holds the fixed tables of placeholders, extra form fields and logo layouts, and serves them as
 * Qt lists, sets and lookups. The tables are constexpr rows of UTF-8 literals; the list accessors
 * convert them on their first call into a function-local static and return a reference to it from
 * then on, so a change to a row reaches the lists derived from it. The two raw placeholder tables
 * are also handed out as spans. extra_field_for answers from the extra-field catalogue first and
 * guesses from the key's words only when the catalogue has no such key.
 */
#include "documents/placeholder_catalog.h"

#include <QSet>

#include "documents/template_catalog.h"

namespace korindala::documents {
namespace {

using S = PlaceholderSource;
using T = PlaceholderTransform;

// Every automatic placeholder, in the editor's order: where its value comes from and how it is
// written. Settings and document keys come first and last; the population keys sit between.
constexpr AutomaticPlaceholder kAutomatic[] = {
    {"DATE_DOCUMENT", S::Document, kDocumentDate, T::LongDate, "Date du document"},
    {"NUMERO_DOCUMENT", S::Document, kDocumentNumber, T::Text, "Numéro du document"},
    {"FOKONTANY", S::Setting, "fokontany", T::Text, "Nom du fokontany"},
    {"COMMUNE", S::Setting, "commune", T::Text, "Commune"},
    {"DISTRICT", S::Setting, "district", T::Text, "District"},
    {"REGION", S::Setting, "region", T::Text, "Région"},
    {"CHEF_FOKONTANY", S::Setting, "chief_name", T::Text, "Nom du Chef de Fokontany"},
    {"ADJOINT_FOKONTANY", S::Setting, "deputy_name", T::Text, "Nom de l’adjoint au Chef"},
    {"NOM_COMPLET", S::Resident, "", T::FullName, "Nom et prénoms"},
    {"NOM", S::Resident, "last_name", T::Text, "Nom"},
    {"PRENOMS", S::Resident, "first_names", T::Text, "Prénoms"},
    {"SEXE", S::Resident, "sex", T::Text, "Sexe"},
    {"CIVILITE", S::Resident, "sex", T::Civility, "Civilité (M. ou Mme, selon le sexe)"},
    {"FILS_FILLE", S::Resident, "sex", T::SonOrDaughter, "Fils ou fille (selon le sexe)"},
    {"DATE_NAISSANCE", S::Resident, "birth_date", T::LongDate, "Date de naissance"},
    {"LIEU_NAISSANCE", S::Resident, "birth_place", T::Text, "Lieu de naissance"},
    {"PERE", S::Resident, "father_name", T::Text, "Nom du père"},
    {"MERE", S::Resident, "mother_name", T::Text, "Nom de la mère"},
    {"CIN", S::Resident, "cin_number", T::Text, "Numéro de CIN"},
    {"CIN_DATE_DELIVRANCE", S::Resident, "cin_issue_date", T::LongDate, "Date de délivrance de la CIN"},
    {"CIN_LIEU_DELIVRANCE", S::Resident, "cin_issue_place", T::Text, "Lieu de délivrance de la CIN"},
    {"PROFESSION", S::Resident, "profession", T::Text, "Profession"},
    {"STATUT_EMPLOI", S::Resident, "employment_status", T::Text, "Situation d’emploi"},
    {"SITUATION_MATRIMONIALE", S::Resident, "marital_status", T::Text, "Situation matrimoniale"},
    {"TELEPHONE", S::Resident, "phone", T::Text, "Téléphone"},
    {"ADRESSE_COMPLETE", S::HouseholdElseResident, "address", T::Text, "Adresse complète du ménage"},
    {"DOMICILE", S::HouseholdElseResident, "address", T::Text, "Domicile (adresse du ménage)"},
    {"SECTEUR", S::Household, "sector", T::Text, "Secteur / quartier"},
    {"LOCALITE", S::Household, "locality", T::Text, "Localité / hameau"},
    {"NUMERO_LOGEMENT", S::Household, "lot", T::Text, "Lot / numéro du logement"},
    {"CODE_MENAGE", S::Household, "code", T::Text, "Code du ménage"},
    {"NOM_CHEF_MENAGE", S::Household, kHeadName, T::Text, "Nom du chef de ménage"},
    {"NOMBRE_MEMBRES", S::Members, "", T::Count, "Nombre de membres actifs du ménage"},
    {"COMPOSITION_MENAGE", S::Members, "", T::MembersList, "Membres du ménage, un par ligne"},
    {"CODE_PERSONNE", S::Resident, "code", T::Text, "Code population"},
    {"RELATION_CHEF_MENAGE", S::Resident, "relation_to_head", T::Text, "Lien avec le chef de ménage"},
    {"NATIONALITE", S::Resident, "nationality", T::Text, "Nationalité"},
    {"NUMERO_ACTE_NAISSANCE", S::Resident, "birth_certificate_number", T::Text, "Numéro de l’acte de naissance"},
    {"NIVEAU_ETUDE", S::Resident, "education_level", T::Text, "Niveau d’études"},
    {"SCOLARISE", S::Resident, "school_attendance", T::Text, "Scolarisation"},
    {"ALPHABETISATION", S::Resident, "literacy", T::Text, "Alphabétisation"},
    {"HANDICAP", S::Resident, "disability", T::Text, "Handicap"},
    {"DETAILS_HANDICAP", S::Resident, "disability_details", T::Text, "Précisions sur le handicap"},
    {"MALADIE_CHRONIQUE", S::Resident, "chronic_condition", T::Text, "Maladie chronique"},
    {"EMAIL_PERSONNE", S::Resident, "email", T::Text, "E-mail de la personne"},
    {"INSCRIT_LISTE_ELECTORALE", S::Resident, "voter_registered", T::Text, "Inscription sur la liste électorale"},
    {"NUMERO_CARTE_ELECTEUR", S::Resident, "voter_card_number", T::Text, "Numéro de carte d’électeur"},
    {"SITUATION_MILITAIRE", S::Resident, "military_status", T::Text, "Situation militaire"},
    {"RESIDENT_DEPUIS", S::Resident, "residence_since", T::LongDate, "Réside depuis"},
    {"NOTES_PERSONNE", S::Resident, "notes", T::Text, "Observations sur la personne"},
    // Household numbers print in their shortest form (Row::text), a text as stored.
    {"TYPE_LOGEMENT", S::Household, "housing_type", T::Text, "Type d’habitation"},
    {"STATUT_OCCUPATION_LOGEMENT", S::Household, "tenure_status", T::Text, "Statut d’occupation"},
    {"MATERIAU_MUR", S::Household, "wall_material", T::Text, "Matériau des murs"},
    {"MATERIAU_TOIT", S::Household, "roof_material", T::Text, "Matériau du toit"},
    {"MATERIAU_SOL", S::Household, "floor_material", T::Text, "Matériau du sol"},
    {"NOMBRE_PIECES", S::Household, "rooms_count", T::Text, "Nombre de pièces"},
    {"SOURCE_EAU", S::Household, "water_source", T::Text, "Source d’eau"},
    {"ASSAINISSEMENT", S::Household, "sanitation", T::Text, "Assainissement / latrines"},
    {"ELECTRICITE", S::Household, "electricity", T::Text, "Électricité"},
    {"ENERGIE_CUISSON", S::Household, "cooking_energy", T::Text, "Énergie de cuisson"},
    {"EVACUATION_DECHETS", S::Household, "waste_disposal", T::Text, "Gestion des déchets"},
    {"MENAGE_AGRICOLE", S::Household, "agricultural_household", T::Text, "Ménage agricole"},
    {"SUPERFICIE_TERRAIN", S::Household, "land_area", T::Text, "Surface exploitée"},
    {"NOMBRE_BOVINS", S::Household, "cattle_count", T::Text, "Nombre de bovins"},
    {"NOMBRE_VOLAILLES", S::Household, "poultry_count", T::Text, "Nombre de volailles"},
    {"MENAGE_VULNERABLE", S::Household, "vulnerable", T::Text, "Ménage vulnérable"},
    {"MOTIF_VULNERABILITE", S::Household, "vulnerability_reason", T::Text, "Motif de vulnérabilité"},
    {"GPS_LATITUDE", S::Household, "gps_lat", T::Text, "Latitude GPS"},
    {"GPS_LONGITUDE", S::Household, "gps_lng", T::Text, "Longitude GPS"},
    {"NOTES_MENAGE", S::Household, "notes", T::Text, "Observations sur le ménage"},
    {"ADRESSE_FOKONTANY", S::Setting, "address", T::Text, "Adresse du bureau du fokontany"},
    {"TELEPHONE_FOKONTANY", S::Setting, "phone", T::Text, "Téléphone du fokontany"},
    {"EMAIL_FOKONTANY", S::Setting, "email", T::Text, "E-mail du fokontany"},
    {"REFERENCE_NOMINATION_CHEF", S::Setting, "appointment_reference", T::Text, "Référence de nomination du Chef"},
    {"ANNEE_EXERCICE", S::Setting, "fiscal_year", T::Year, "Année d’exercice (l’année en cours à défaut)"},
};

// Predefined extra fields that start from a computed value; their labels are the catalogue's.
constexpr AutomaticPlaceholder kComputedExtras[] = {
    {"LISTE_BENEFICIAIRES", S::Members, "", T::MembersList, nullptr},
    {"FONCTION_EXERCEE", S::Resident, "profession", T::Text, nullptr},
    {"FOKONTANY_DECES", S::Setting, "fokontany", T::Text, nullptr},
    {"COMMUNE_DECES", S::Setting, "commune", T::Text, nullptr},
};

// Names the sources that count as population instead of excluding the others: DOMICILE, from the
// household or else the resident, counts, while FOKONTANY (a setting) and DATE_DOCUMENT do not. A
// new source that draws on population data must be added here, or its keys will be missing from
// population_placeholders and is_population_placeholder.
bool from_population(PlaceholderSource source) {
  return source == S::Resident || source == S::Household || source == S::HouseholdElseResident ||
         source == S::Members;
}

// One member of the rows of the table that `keep` keeps, in the table's order.
template <typename Keep>
QStringList texts_of(const char* AutomaticPlaceholder::*member, Keep keep) {
  // The member pointer chooses between key and label, so one loop serves both. Two lists made with
  // the same `keep` line up index by index, which the lists of keys and labels rely on.
  QStringList out;
  // fromUtf8 matters for the labels: read as Latin-1, "Numéro" would come out garbled.
  for (const AutomaticPlaceholder& p : kAutomatic)
    if (keep(p)) out << QString::fromUtf8(p.*member);
  return out;
}

// A row of the extra-field table as plain pointers, which lets the table be constexpr; field_of
// turns it into an ExtraField. It has no column for choices, because field_of supplies them from
// the type.
struct CatalogField {
  const char* key;
  const char* label;
  FieldType type;
};

// The order here is the order of extra_field_catalog. A row also overrides the guess made from the
// key's words: DEPUIS_DATE is a Text and LIEU_DATE_INHUMATION a TextArea, though both contain
// "DATE" and would otherwise become dates. Keys must be unique, since extra_field_for stops at the
// first match. The keys of kComputedExtras must appear here with the same spelling, for their
// labels are found only in this table.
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

// The choices of TYPE_UNION, the one Select row above. field_of gives this list to whatever field
// is a Select, so a second one would offer the same choices until field_of tells them apart.
constexpr const char* kUnionTypes[] = {"ARA-PANJAKANA", "FOMBA MALAGASY", "Concubinage déclaré", "Autre"};

// Pairs of code and label. The codes are repeated as text in default_logo_layouts and
// default_logo_layout, so renaming one here means renaming it there too.
constexpr const char* kLayouts[][2] = {
    {"GAUCHE_DROITE", "Deux logos : gauche et droite"},
    {"GAUCHE_CENTRE", "Deux logos : gauche et centre"},
    {"CENTRE", "Un logo unique au centre"},
    {"GAUCHE", "Logo gauche uniquement"},
    {"DROITE", "Logo droit uniquement"},
    {"TROIS", "Trois logos : gauche, centre et droite"},
    {"AUCUN", "Aucun logo"},
};
// Takes a half-open range, `end` being one past the last text; an empty range gives an empty list.
QStringList to_list(const char* const* begin, const char* const* end) {
  QStringList out;
  for (auto it = begin; it != end; ++it) out << QString::fromUtf8(*it);
  return out;
}

// The options stay empty for the types that are not Select.
ExtraField field_of(const CatalogField& f) {
  ExtraField field{QString::fromUtf8(f.key), QString::fromUtf8(f.label), f.type, {}};
  if (f.type == FieldType::Select) field.options = to_list(std::begin(kUnionTypes), std::end(kUnionTypes));
  return field;
}

// Looks for each word anywhere in the key, with case: "ADRESSE_TRAVAIL" matches "ADRESSE",
// "adresse" does not. The words are plain ASCII, so QLatin1String compares them without a
// conversion.
bool contains_any(const QString& key, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (key.contains(QLatin1String(w))) return true;
  return false;
}

}  // namespace

// A view of static storage: nothing is copied and the span stays valid as long as the program
// runs. Several rows may read the same column and differ only in the transform: SEXE, CIVILITE and
// FILS_FILLE all take "sex", written as stored, as a civility, or as son or daughter.
std::span<const AutomaticPlaceholder> automatic_placeholder_table() { return kAutomatic; }
// The labels of these rows are null pointers and must not be read as text; extra_field_for(key)
// gives the label. These keys are not in the automatic table, so
// is_automatic_placeholder("FOKONTANY_DECES") is false although the field starts from a computed
// value.
std::span<const AutomaticPlaceholder> computed_extra_fields() { return kComputedExtras; }

// The static is built once, on the first call, and C++ makes that initialisation thread-safe.
// Callers get a reference to the same list each time and may keep it.
const QStringList& automatic_placeholders() {
  static const QStringList list = texts_of(&AutomaticPlaceholder::key, [](const AutomaticPlaceholder&) { return true; });
  return list;
}

// Keeps the table's order but not its indexes: NOM_COMPLET is at 0 here and at 8 in
// automatic_placeholders. Positions in this list therefore cannot be used to look up
// automatic_placeholder_labels.
const QStringList& population_placeholders() {
  static const QStringList list =
      texts_of(&AutomaticPlaceholder::key, [](const AutomaticPlaceholder& p) { return from_population(p.source); });
  return list;
}

// Runs parallel to automatic_placeholders: index 8 is "Nom et prénoms" here and NOM_COMPLET there.
// That is the pairing by position that PlaceholderButtons applies to its keys and tooltips.
const QStringList& automatic_placeholder_labels() {
  static const QStringList list = texts_of(&AutomaticPlaceholder::label, [](const AutomaticPlaceholder&) { return true; });
  return list;
}

// An exact, case-sensitive match on the bare key, without any marks a template may put around it.
// The set spares a walk through the whole table at each call.
bool is_automatic_placeholder(const QString& key) {
  // Both iterators must belong to one list. They do because automatic_placeholders() returns a
  // reference to its static; returned by value, begin and end would come from two different
  // temporaries.
  static const QSet<QString> set(automatic_placeholders().begin(), automatic_placeholders().end());
  return set.contains(key);
}

// A key that passes here also passes is_automatic_placeholder, both sets being drawn from the same
// table. The reverse does not hold: COMMUNE is automatic but comes from the settings.
bool is_population_placeholder(const QString& key) {
  static const QSet<QString> set(population_placeholders().begin(), population_placeholders().end());
  return set.contains(key);
}

QString field_type_name(FieldType type) {
  // There is no default case, so compilers that check enum switches can point out a FieldType
  // added without a name.
  switch (type) {
    case FieldType::Text: return QStringLiteral("text");
    case FieldType::TextArea: return QStringLiteral("textarea");
    case FieldType::Date: return QStringLiteral("date");
    case FieldType::Time: return QStringLiteral("time");
    case FieldType::Select: return QStringLiteral("select");
  }
  // Reached only by a value outside the cases above, which is then named as plain text.
  return QStringLiteral("text");
}

const std::vector<ExtraField>& extra_field_catalog() {
  // The lambda runs once, when the static is initialised, so the rows are converted a single time
  // and keep the order of kExtraFields.
  static const std::vector<ExtraField> list = [] {
    std::vector<ExtraField> out;
    for (const CatalogField& f : kExtraFields) out.push_back(field_of(f));
    return out;
  }();
  return list;
}

// Gives a field for whatever key it receives: the catalogue's row when there is one, otherwise a
// guess with a label made from the key. It returns a copy, so a caller may change the field
// without touching the shared catalogue.
ExtraField extra_field_for(const QString& key) {
  for (const ExtraField& f : extra_field_catalog())
    if (f.key == key) return f;
  // Guessed from the key's words, in this order: "DATE_HEURE_ARRIVEE" is a date.
  FieldType type = FieldType::Text;
  // The first test that matches decides. "MOTIF_DATE" contains both "DATE" and "MOTIF" and becomes
  // a Date; "ADRESSE_TRAVAIL" reaches the last test and becomes a TextArea; "SURNOM" matches
  // nothing and stays a Text.
  if (key.contains(QLatin1String("DATE")))
    type = FieldType::Date;
  else if (key.contains(QLatin1String("HEURE")))
    type = FieldType::Time;
  else if (contains_any(key, {"LISTE", "OBSERVATION", "DESCRIPTION", "BIENS", "DOCUMENTS", "ADRESSE",
                              "MOTIF", "INFORMATION", "TEMOINS"}))
    type = FieldType::TextArea;
  // A guess is never a Select, since no choices could be known for it; the options are therefore
  // empty.
  return ExtraField{key, humanize_key(key), type, {}};
}

// Keeps the order of kLayouts and is converted once, like the extra fields.
const std::vector<LogoLayout>& logo_layouts() {
  static const std::vector<LogoLayout> list = [] {
    std::vector<LogoLayout> out;
    for (const auto& l : kLayouts) out.push_back({QString::fromUtf8(l[0]), QString::fromUtf8(l[1])});
    return out;
  }();
  return list;
}

// Lists only the templates whose layout differs from the common one; a template that uses two
// logos, left and right, needs no entry. The values must be codes found in kLayouts.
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

// PASSATION_SERVICE gives "GAUCHE_CENTRE"; a code that is not in the map, an unknown one included,
// gives "GAUCHE_DROITE". The caller thus gets a usable code without having to test for a missing
// entry.
QString default_logo_layout(const QString& template_code) {
  return default_logo_layouts().value(template_code, QStringLiteral("GAUCHE_DROITE"));
}

}  // namespace korindala::documents
