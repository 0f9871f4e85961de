#include "documents/document_values.h"

#include "foundation/formatting.h"

namespace korindala::documents {
namespace {

using foundation::Row;

// Resident and household dates: '' stays '' (no dash); a non-date prints as stored.
QString long_date_or_empty(const QString& value) {
  return value.isEmpty() ? QString() : foundation::format_date_long(value);
}

QString full_name(const Row& r) {
  QStringList parts;
  for (const char* key : {"last_name", "first_names"})
    if (!r.blank(key)) parts << r.text(key);
  return parts.join(QLatin1Char(' ')).trimmed();
}

// Civility words from the first letter of `sex`. With nobody concerned, every population key
// stays empty, these included.
QString by_sex(const Row& r, const char* female, const char* male, const char* other) {
  if (!r.valid()) return QString();
  const QString sex = r.text("sex").toUpper();
  if (sex.startsWith(QLatin1Char('F'))) return QString::fromUtf8(female);
  if (sex.startsWith(QLatin1Char('M'))) return QString::fromUtf8(male);
  return QString::fromUtf8(other);
}

bool starts_with_iso_date(const QString& v) {
  if (v.size() < 10) return false;
  for (int i = 0; i < 10; ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? v[i] != QLatin1Char('-') : !v[i].isDigit() || v[i].unicode() > 127) return false;
  }
  return true;
}

}  // namespace

QString members_list(const std::vector<Row>& members) {
  QStringList lines;
  int n = 0;
  for (const Row& m : members) {
    const QString relation = m.blank("relation_to_head") ? QStringLiteral("Membre") : m.text("relation_to_head");
    const QString birth = m.blank("birth_date") ? QStringLiteral("—") : m.text("birth_date");
    lines << QStringLiteral("%1. %2 — %3 — né(e) le %4")
                 .arg(++n)
                 .arg(foundation::person_name(m), relation, birth);
  }
  return lines.join(QLatin1Char('\n'));
}

DocumentValues build_document_values(const DocumentSources& sources, const foundation::SettingsMap& settings,
                                     const DocumentValues& extras, const QString& document_number,
                                     const QString& date) {
  const Row& r = sources.resident;
  const Row& h = sources.household;
  auto setting = [&](const char* key) { return settings.value(QLatin1String(key)); };
  const QString address = h.blank("address") ? r.text("address") : h.text("address");
  const QString members = members_list(sources.members);

  DocumentValues v;
  v.insert("DATE_DOCUMENT", foundation::format_date_long(date.isEmpty() ? foundation::today_iso() : date));
  v.insert("NUMERO_DOCUMENT", document_number);
  v.insert("FOKONTANY", setting("fokontany"));
  v.insert("COMMUNE", setting("commune"));
  v.insert("DISTRICT", setting("district"));
  v.insert("REGION", setting("region"));
  v.insert("CHEF_FOKONTANY", setting("chief_name"));
  v.insert("ADJOINT_FOKONTANY", setting("deputy_name"));

  v.insert("NOM_COMPLET", full_name(r));
  v.insert("NOM", r.text("last_name"));
  v.insert("PRENOMS", r.text("first_names"));
  v.insert("SEXE", r.text("sex"));
  v.insert("CIVILITE", by_sex(r, "Mme", "M.", "M./Mme"));
  v.insert("FILS_FILLE", by_sex(r, "fille", "fils", "fils/fille"));
  v.insert("DATE_NAISSANCE", long_date_or_empty(r.text("birth_date")));
  v.insert("LIEU_NAISSANCE", r.text("birth_place"));
  v.insert("PERE", r.text("father_name"));
  v.insert("MERE", r.text("mother_name"));
  v.insert("CIN", r.text("cin_number"));
  v.insert("CIN_DATE_DELIVRANCE", long_date_or_empty(r.text("cin_issue_date")));
  v.insert("CIN_LIEU_DELIVRANCE", r.text("cin_issue_place"));
  v.insert("PROFESSION", r.text("profession"));
  v.insert("STATUT_EMPLOI", r.text("employment_status"));
  v.insert("SITUATION_MATRIMONIALE", r.text("marital_status"));
  v.insert("TELEPHONE", r.text("phone"));
  v.insert("ADRESSE_COMPLETE", address);
  v.insert("DOMICILE", address);
  v.insert("SECTEUR", h.text("sector"));
  v.insert("LOCALITE", h.text("locality"));
  v.insert("NUMERO_LOGEMENT", h.text("lot"));
  v.insert("CODE_MENAGE", h.text("code"));
  v.insert("NOM_CHEF_MENAGE", sources.household_head_name);
  v.insert("NOMBRE_MEMBRES", sources.members.empty() ? QString() : QString::number(sources.members.size()));
  v.insert("COMPOSITION_MENAGE", members);
  v.insert("CODE_PERSONNE", r.text("code"));
  v.insert("RELATION_CHEF_MENAGE", r.text("relation_to_head"));
  v.insert("NATIONALITE", r.text("nationality"));
  v.insert("NUMERO_ACTE_NAISSANCE", r.text("birth_certificate_number"));
  v.insert("NIVEAU_ETUDE", r.text("education_level"));
  v.insert("SCOLARISE", r.text("school_attendance"));
  v.insert("ALPHABETISATION", r.text("literacy"));
  v.insert("HANDICAP", r.text("disability"));
  v.insert("DETAILS_HANDICAP", r.text("disability_details"));
  v.insert("MALADIE_CHRONIQUE", r.text("chronic_condition"));
  v.insert("EMAIL_PERSONNE", r.text("email"));
  v.insert("INSCRIT_LISTE_ELECTORALE", r.text("voter_registered"));
  v.insert("NUMERO_CARTE_ELECTEUR", r.text("voter_card_number"));
  v.insert("SITUATION_MILITAIRE", r.text("military_status"));
  v.insert("RESIDENT_DEPUIS", long_date_or_empty(r.text("residence_since")));
  v.insert("NOTES_PERSONNE", r.text("notes"));
  // Household numbers print in their shortest form (Row::text), a text as stored.
  v.insert("TYPE_LOGEMENT", h.text("housing_type"));
  v.insert("STATUT_OCCUPATION_LOGEMENT", h.text("tenure_status"));
  v.insert("MATERIAU_MUR", h.text("wall_material"));
  v.insert("MATERIAU_TOIT", h.text("roof_material"));
  v.insert("MATERIAU_SOL", h.text("floor_material"));
  v.insert("NOMBRE_PIECES", h.text("rooms_count"));
  v.insert("SOURCE_EAU", h.text("water_source"));
  v.insert("ASSAINISSEMENT", h.text("sanitation"));
  v.insert("ELECTRICITE", h.text("electricity"));
  v.insert("ENERGIE_CUISSON", h.text("cooking_energy"));
  v.insert("EVACUATION_DECHETS", h.text("waste_disposal"));
  v.insert("MENAGE_AGRICOLE", h.text("agricultural_household"));
  v.insert("SUPERFICIE_TERRAIN", h.text("land_area"));
  v.insert("NOMBRE_BOVINS", h.text("cattle_count"));
  v.insert("NOMBRE_VOLAILLES", h.text("poultry_count"));
  v.insert("MENAGE_VULNERABLE", h.text("vulnerable"));
  v.insert("MOTIF_VULNERABILITE", h.text("vulnerability_reason"));
  v.insert("GPS_LATITUDE", h.text("gps_lat"));
  v.insert("GPS_LONGITUDE", h.text("gps_lng"));
  v.insert("NOTES_MENAGE", h.text("notes"));

  v.insert("ADRESSE_FOKONTANY", setting("address"));
  v.insert("TELEPHONE_FOKONTANY", setting("phone"));
  v.insert("EMAIL_FOKONTANY", setting("email"));
  v.insert("REFERENCE_NOMINATION_CHEF", setting("appointment_reference"));
  const QString fiscal_year = setting("fiscal_year");
  v.insert("ANNEE_EXERCICE", fiscal_year.isEmpty() ? foundation::current_year() : fiscal_year);

  // Starting values of four predefined extra fields.
  v.insert("LISTE_BENEFICIAIRES", members);
  v.insert("FONCTION_EXERCEE", r.text("profession"));
  v.insert("FOKONTANY_DECES", setting("fokontany"));
  v.insert("COMMUNE_DECES", setting("commune"));

  for (auto it = extras.cbegin(); it != extras.cend(); ++it) {
    const QString& value = it.value();
    const bool long_date = it.key().startsWith(QLatin1String("DATE_")) && starts_with_iso_date(value);
    v.insert(it.key(), long_date ? foundation::format_date_long(value) : (value.isNull() ? QString("") : value));
  }
  return v;
}

namespace {

// Every column of `residents` but the photo, in table order.
constexpr const char* kResidentColumns[] = {
    "id", "household_id", "code", "last_name", "first_names", "sex", "birth_date", "birth_place",
    "relation_to_head", "marital_status", "nationality", "father_name", "mother_name", "cin_number",
    "cin_issue_date", "cin_issue_place", "birth_certificate_number", "profession", "employment_status",
    "education_level", "school_attendance", "literacy", "disability", "disability_details",
    "chronic_condition", "phone", "email", "voter_registered", "voter_card_number", "military_status",
    "residence_since", "status", "notes", "created_at", "updated_at"};

}  // namespace

QString resident_columns(const QString& alias) {
  QStringList names;
  for (const char* column : kResidentColumns) names << alias + QLatin1Char('.') + QLatin1String(column);
  return names.join(QLatin1Char(','));
}

DocumentSources load_document_sources(const Row& resident, qint64 household_id) {
  DocumentSources s;
  s.resident = resident;
  if (household_id <= 0) return s;
  const foundation::CoreClient db;
  s.household = db.query_rows("SELECT * FROM households WHERE id=?", {household_id}).first();
  const foundation::Rows members = db.query_rows(
      QStringLiteral("SELECT %1 FROM residents r WHERE r.household_id=? AND r.status='ACTIF' ORDER BY CASE WHEN "
                     "r.relation_to_head='Chef de ménage' THEN 0 ELSE 1 END,r.last_name,r.first_names")
          .arg(resident_columns(QStringLiteral("r"))),
      {household_id});
  for (const Row& m : members) {
    s.members.push_back(m);
    if (s.household_head_name.isEmpty() && m.text("relation_to_head") == QStringLiteral("Chef de ménage"))
      s.household_head_name = foundation::person_name(m);
  }
  return s;
}

}  // namespace korindala::documents
