/*
 * Defines what a resident record consists of and which of its columns a query may read.
 * resident_spec() is the single field table, and its two vocabularies supply the choices for sex
 * and status. The column functions turn names into SELECT fragments of two sizes: a short one for
 * lists of many residents, and a nearly whole one for a single record. Neither contains the photo
 * itself; photo_stored_expression() only tells whether one is there.
 */
#include "census/resident_columns.h"

namespace korindala::census {
namespace {

using foundation::FieldKind;

// Stored at or after `photo` in the table: never listed.
const QStringList kNotListed{"photo", "notes"};

// The dot belongs to the prefix, so an empty alias gives a bare column name: "r" gives "r.", ""
// gives "".
QString prefix(const QString& alias) { return alias.isEmpty() ? QString() : alias + QLatin1Char('.'); }

// Builds the text between SELECT and FROM: {"id", "code"} with alias "r" becomes "r.id, r.code".
// Names go in unquoted, so they have to be plain column names.
QString prefixed(const QStringList& names, const QString& alias) {
  QStringList out;
  for (const QString& n : names) out << prefix(alias) + n;
  return out.join(QStringLiteral(", "));
}

}  // namespace

// Each entry holds the stored code, the label, the tone and the plural used by the filter. The
// code ACTIF is also compared literally in ResidentStore, and PARTI is written by its depart(), so
// renaming a code here means changing those places and the stored rows too.
const foundation::Vocabulary& resident_status() {
  static const foundation::Vocabulary v{{"ACTIF", "Actif", "success", "Actifs"},
                                        {"PARTI", "Parti", "warning", "Partis"},
                                        {"DECEDE", "Décédé", "neutral", "Décédés"}};
  return v;
}

// The words themselves are the stored values, unlike the codes of resident_status(). The default
// in resident_spec() has to match one of them letter for letter.
const foundation::Vocabulary& resident_sex() {
  static const foundation::Vocabulary v = foundation::Vocabulary::plain({"Masculin", "Féminin", "Autre / non précisé"});
  return v;
}

// One field added here reaches the record query by itself through stored_columns(), so the
// residents table needs a column of that name. It does not reach the lists, which name their
// columns one by one. `code` is marked as not stored because it is not taken from the form. An
// empty first option in a choice lets the question stay unanswered.
const foundation::RecordSpec& resident_spec() {
  // Built on the first call and kept until exit, since callers hold references to it. The fields
  // keep pointers to the two vocabularies; calling those functions while the table is being built
  // completes them first, so they are also destroyed after it.
  static const foundation::RecordSpec spec("residents", {
      {"Rattachement au ménage et identité", {}, 4, {
          {.column = "household_id", .label = "Ménage", .kind = FieldKind::Select, .span = 2, .required = true,
           .required_message = "Veuillez sélectionner un ménage.", .reference = true},
          {.column = "code", .label = "Code population", .default_value = "Automatique", .stored = false,
           .detail_label = "Code", .read_only = true},
          {.column = "relation_to_head", .label = "Lien avec le chef", .kind = FieldKind::Select,
           .options = {"Chef de ménage", "Conjoint(e)", "Fils / fille", "Père / mère", "Petit-enfant",
                       "Frère / sœur", "Autre parent", "Sans lien de parenté", "Membre"},
           .default_value = "Membre", .secondary = true, .detail_label = "Lien"},
          {.column = "last_name", .label = "Nom", .required = true, .required_message = "Le nom est obligatoire."},
          {.column = "first_names", .label = "Prénoms"},
          {.column = "sex", .label = "Sexe", .kind = FieldKind::Select, .vocabulary = &resident_sex(),
           .default_value = "Masculin"},
          {.column = "marital_status", .label = "Situation matrimoniale", .kind = FieldKind::Select,
           .options = {"Célibataire", "Marié(e)", "Union libre", "Divorcé(e)", "Séparé(e)", "Veuf / veuve",
                       "Non renseigné"},
           .default_value = "Célibataire", .detail_label = "État matrimonial"},
          {.column = "birth_date", .label = "Date de naissance", .kind = FieldKind::Date},
          {.column = "birth_place", .label = "Lieu de naissance"},
          {.column = "nationality", .label = "Nationalité", .default_value = "Malagasy"},
          {.column = "residence_since", .label = "Réside depuis", .kind = FieldKind::Date,
           .default_value = foundation::kTodayDefault, .detail_label = "Depuis"},
          {.column = "father_name", .label = "Nom du père", .span = 2},
          {.column = "mother_name", .label = "Nom de la mère", .span = 2},
      }},
      {"Pièces d'identité", {}, 4, {
          {.column = "cin_number", .label = "Numéro CIN", .secondary = true, .detail_label = "CIN"},
          {.column = "cin_issue_date", .label = "Date de délivrance CIN", .kind = FieldKind::Date,
           .detail_label = "Délivrée"},
          {.column = "cin_issue_place", .label = "Lieu de délivrance CIN"},
          {.column = "birth_certificate_number", .label = "N° acte / bulletin de naissance"},
      }},
      {"Situation socio-économique", {}, 4, {
          {.column = "profession", .label = "Profession / activité", .secondary = true, .detail_label = "Profession"},
          {.column = "employment_status", .label = "Situation d'emploi", .kind = FieldKind::Select,
           .options = {"", "Employé(e)", "Indépendant(e)", "Agriculteur / éleveur", "Sans emploi", "Étudiant(e)",
                       "Retraité(e)", "Au foyer", "Autre"},
           .detail_label = "Emploi"},
          {.column = "education_level", .label = "Niveau d'instruction", .kind = FieldKind::Select,
           .options = {"", "Aucun", "Préscolaire", "Primaire", "Collège", "Lycée", "Technique / professionnel",
                       "Universitaire", "Autre"},
           .detail_label = "Instruction"},
          {.column = "school_attendance", .label = "Fréquentation scolaire", .kind = FieldKind::Select,
           .options = {"Non concerné", "Scolarisé(e)", "Non scolarisé(e)", "Déscolarisé(e)"},
           .default_value = "Non concerné"},
          {.column = "literacy", .label = "Alphabétisation", .kind = FieldKind::Select,
           .options = {"", "Lit et écrit", "Lit seulement", "Ne lit ni n’écrit"}},
          {.column = "phone", .label = "Téléphone"},
          {.column = "email", .label = "E-mail"},
          {.column = "voter_registered", .label = "Inscrit(e) sur la liste électorale", .kind = FieldKind::Select,
           .options = {"Non", "Oui"}, .default_value = "Non"},
          {.column = "voter_card_number", .label = "N° carte électorale"},
          {.column = "military_status", .label = "Situation service militaire", .kind = FieldKind::Select,
           .options = {"Non concerné", "À recenser", "Recensé", "Accompli", "Exempté", "Non renseigné"},
           .default_value = "Non concerné", .detail_label = "Service militaire"},
      }},
      {"Santé, handicap et photo", {}, 4, {
          {.column = "disability", .label = "Situation de handicap", .kind = FieldKind::Select,
           .options = {"Aucun", "Moteur", "Visuel", "Auditif", "Intellectuel", "Psychosocial", "Multiple", "Autre"},
           .default_value = "Aucun", .detail_label = "Handicap"},
          {.column = "disability_details", .label = "Précisions sur le handicap", .span = 2,
           .detail_label = "Précisions"},
          {.column = "chronic_condition", .label = "Maladie chronique déclarée", .detail_label = "Maladie chronique"},
          {.column = "photo", .label = "Photo d'identité (facultatif)", .kind = FieldKind::Image},
          {.column = "status", .label = "Statut dans le Fokontany", .kind = FieldKind::Select,
           .vocabulary = &resident_status(), .default_value = "ACTIF", .detail_label = "Statut"},
          {.column = "notes", .label = "Observations", .kind = FieldKind::TextArea, .span = 2},
      }},
  });
  return spec;
}

// Other code looks these columns up by name: ResidentStore::adopt() for sorting, filtering and
// search, resident_duplicates() for birth date, names and CIN. Dropping one breaks those uses even
// if no table shows it.
QStringList resident_list_column_names() {
  return {QStringLiteral("id"),         QStringLiteral("code"),        QStringLiteral("household_id"),
          QStringLiteral("last_name"),  QStringLiteral("first_names"), QStringLiteral("sex"),
          QStringLiteral("birth_date"), QStringLiteral("relation_to_head"), QStringLiteral("cin_number"),
          QStringLiteral("profession"), QStringLiteral("status")};
}

namespace {
// id, code and every stored field but the photo: one record read whole.
QStringList resident_whole_column_names() {
  // These two are put in by hand: `id` is not a form field, and `code` is left out of
  // stored_columns() by its stored = false.
  QStringList names{QStringLiteral("id"), QStringLiteral("code")};
  // `notes` is skipped here along with the photo; resident_record_columns() puts it back, so it
  // appears once.
  for (const QString& c : resident_spec().stored_columns())
    if (!kNotListed.contains(c)) names << c;
  return names;
}
}  // namespace

QString resident_list_columns(const QString& alias) { return prefixed(resident_list_column_names(), alias); }

QString resident_record_columns(const QString& alias) {
  // The three added columns lie after the photo in the table, a cost that is acceptable for one
  // record but not for a whole list. With alias "r" the text ends in "r.notes, r.created_at,
  // r.updated_at".
  return prefixed(resident_whole_column_names() << QStringLiteral("notes") << QStringLiteral("created_at")
                                               << QStringLiteral("updated_at"),
                  alias);
}

QString photo_stored_expression(const QString& alias) {
  // typeof() gives 'null' for an empty column, so the comparison yields 0 and not NULL. With alias
  // "r" the text is "(typeof(r.photo) = 'text')"; the caller adds the column name, as list_sql()
  // does with has_photo.
  return QStringLiteral("(typeof(%1photo) = 'text')").arg(prefix(alias));
}

}  // namespace korindala::census
