/*
 * Holds a catalogue of administrative papers as compile-time data and turns it, on first request,
 * into the list that seeding takes. One table, kBuiltins, carries the text, fee and validity of
 * the entries; builtin_templates() walks it from top to bottom and converts the UTF-8 bytes to
 * QString. Nothing is filled in here: markers such as {{NOM_COMPLET}} pass through the conversion
 * unchanged. The only state is the converted list, which is built once and then shared by all
 * callers.
 */
#include "documents/builtin_templates.h"

namespace korindala::documents {
namespace {

// One catalogue entry. The members are raw pointers and numbers so that the table can be
// constexpr, which a QString member would not allow; the text consists of string literals and
// needs no freeing. Entries are filled by position, so the order of the members is part of the
// format: code, name and category are all const char*, and a swapped pair would still compile.
// Moving a member means rewriting the entries, though not the conversion, which reads members by
// name.
struct Builtin {
  // The short identifier, in plain ASCII capitals and underscores, different for each of the
  // nineteen entries. Keep it unique when adding one, as close neighbours already exist:
  // VIE_INDIVIDUELLE and VIE_COLLECTIVE, or EXISTENCE_EXPLOITATION and CERTIFICAT_EXISTENCE. It
  // cannot be derived from the name: RESIDENCE is titled a certificate as well, yet goes without
  // the CERTIFICAT_ prefix.
  const char* code;
  // The title in full, with accents and in some entries a typographic apostrophe: "Certificat
  // d’occupation" uses the curly one, while the body of CELIBAT writes "l'état civil" with the
  // straight one. An exact comparison treats the two as different characters, so copy a title from
  // here rather than retyping it.
  const char* name;
  // Free text repeated in the entries that share it, with no separate list to check it against, so
  // one differing letter makes a new category. Entries of one category need not be neighbours:
  // "Situation familiale" stands at positions 3, 8, 9 and 16. "Existence et prise en charge" and
  // "Existence et activité" are two categories, not two spellings of one.
  const char* category;
  // A bare amount without a currency. Thirteen entries cost 500, four cost 1000 (the three under
  // "Foncier et activité" and KARA_FOKONTANY), and FILAZANA_MANJO and PASSATION_SERVICE cost 0.
  // The fee says nothing about the validity: DECLARATION_DECES costs 500 with 0 days.
  double fee;
  // Runs from 30 days, as for RESIDENCE, to 365 for KARA_FOKONTANY. Three entries carry 0:
  // DECLARATION_DECES, FILAZANA_MANJO and PASSATION_SERVICE. Code that computes an end date from
  // this number has to consider that case, since counted literally 0 days end on the day of issue.
  int validity_days;
  // The compiler joins neighbouring literals with nothing between them, so a forgotten "\n" runs
  // two lines together. RESIDENCE has five literals, four of them ending in "\n": five lines, of
  // which the second and fourth are empty and separate the paragraphs. A marker may occur twice in
  // one body, as {{FOKONTANY}} does there. It may also stand inside a sentence or alone on its
  // line: {{COMPOSITION_MENAGE}} does the first in DEMENAGEMENT and the second in KARA_FOKONTANY,
  // so its value has to read well in both.
  const char* body;  // lines joined by "\n", no trailing line break
};

// Catalogue order is also the order of the ids on a new database.
constexpr Builtin kBuiltins[] = {
    {"RESIDENCE", "Certificat de résidence", "Identité et résidence", 500, 30,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, Commune {{COMMUNE}}, District {{DISTRICT}}, Région {{REGION}}, certifie que :\n"
     "\n"
     "M./Mme {{NOM_COMPLET}}, né(e) le {{DATE_NAISSANCE}} à {{LIEU_NAISSANCE}}, fils/fille de {{PERE}} et de {{MERE}}, titulaire de la CIN n° {{CIN}}, exerce la profession de {{PROFESSION}} et réside effectivement à {{ADRESSE_COMPLETE}}, Fokontany {{FOKONTANY}}.\n"
     "\n"
     "Le présent certificat lui est délivré pour servir et valoir ce que de droit."},
    {"DEMENAGEMENT", "Certificat de déménagement", "Identité et résidence", 500, 90,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, certifie que M./Mme {{NOM_COMPLET}}, titulaire de la CIN n° {{CIN}}, précédemment domicilié(e) à {{ADRESSE_COMPLETE}}, quitte le Fokontany à compter du {{DATE_EFFET}} pour s'établir à {{NOUVELLE_ADRESSE}}.\n"
     "\n"
     "Situation du ménage : {{COMPOSITION_MENAGE}}.\n"
     "\n"
     "Le présent certificat est délivré à l'intéressé(e) pour servir et valoir ce que de droit."},
    {"CELIBAT", "Certificat de célibat", "Situation familiale", 500, 90,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, certifie, après vérification des renseignements disponibles au niveau du Fokontany, que M./Mme {{NOM_COMPLET}}, né(e) le {{DATE_NAISSANCE}} à {{LIEU_NAISSANCE}}, fils/fille de {{PERE}} et de {{MERE}}, titulaire de la CIN n° {{CIN}}, domicilié(e) à {{ADRESSE_COMPLETE}}, est déclaré(e) célibataire.\n"
     "\n"
     "Le présent certificat est établi sur déclaration de l'intéressé(e), sous réserve de la compétence des services de l'état civil."},
    {"BONNE_CONDUITE", "Certificat de bonne conduite", "Moralité et conduite", 500, 90,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, certifie que M./Mme {{NOM_COMPLET}}, né(e) le {{DATE_NAISSANCE}} à {{LIEU_NAISSANCE}}, titulaire de la CIN n° {{CIN}}, domicilié(e) à {{ADRESSE_COMPLETE}}, est connu(e) dans le Fokontany et n'a fait l'objet, à notre connaissance, d'aucun signalement défavorable quant à sa conduite au sein de la communauté.\n"
     "\n"
     "Le présent certificat est délivré pour servir et valoir ce que de droit."},
    {"VIE_INDIVIDUELLE", "Certificat de vie individuelle", "Existence et prise en charge", 500, 30,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, certifie que M./Mme {{NOM_COMPLET}}, né(e) le {{DATE_NAISSANCE}} à {{LIEU_NAISSANCE}}, titulaire de la CIN n° {{CIN}}, domicilié(e) à {{ADRESSE_COMPLETE}}, est vivant(e) et s'est présenté(e) / a été constaté(e) ce jour.\n"
     "\n"
     "Le présent certificat est délivré pour servir et valoir ce que de droit."},
    {"VIE_COLLECTIVE", "Certificat de vie collective", "Existence et prise en charge", 500, 30,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, certifie que les personnes ci-après appartiennent au même ménage domicilié à {{ADRESSE_COMPLETE}} :\n"
     "\n"
     "{{LISTE_BENEFICIAIRES}}\n"
     "\n"
     "Après constatation, les personnes mentionnées ci-dessus sont déclarées vivantes à la date du présent certificat."},
    {"PRISE_EN_CHARGE", "Certificat de prise en charge et de garde", "Existence et prise en charge", 500, 90,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, certifie que M./Mme {{NOM_COMPLET}}, titulaire de la CIN n° {{CIN}}, domicilié(e) à {{ADRESSE_COMPLETE}}, déclare assurer la prise en charge et la garde de {{PERSONNE_PRISE_EN_CHARGE}}, né(e) le {{DATE_NAISSANCE_PRIS_EN_CHARGE}}, avec le lien suivant : {{LIEN_GARDE}}.\n"
     "\n"
     "Le présent certificat constate une déclaration locale et ne remplace pas une décision judiciaire lorsqu'elle est requise."},
    {"NON_REMARIAGE", "Certificat de non-remariage", "Situation familiale", 500, 90,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, certifie, sur la base des renseignements locaux et de la déclaration de l'intéressé(e), que M./Mme {{NOM_COMPLET}}, veuf/veuve de {{CONJOINT_DECEDE}}, domicilié(e) à {{ADRESSE_COMPLETE}}, n'a pas déclaré de remariage à ce jour.\n"
     "\n"
     "Le présent certificat est délivré sous réserve des actes détenus par l'état civil."},
    {"DIVORCE", "Attestation locale relative au divorce", "Situation familiale", 500, 90,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, atteste que M./Mme {{NOM_COMPLET}}, domicilié(e) à {{ADRESSE_COMPLETE}}, a déclaré être divorcé(e) de {{EX_CONJOINT}} suivant {{REFERENCE_JUGEMENT}}.\n"
     "\n"
     "La présente attestation ne remplace ni le jugement de divorce ni sa transcription à l'état civil."},
    {"PROPRIETE", "Attestation locale de propriété", "Foncier et activité", 1000, 180,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, atteste que M./Mme {{NOM_COMPLET}}, titulaire de la CIN n° {{CIN}}, est connu(e) localement comme occupant(e)/détenteur(trice) du bien situé à {{LOCALISATION_BIEN}}, décrit comme suit : {{DESCRIPTION_BIEN}}.\n"
     "\n"
     "Origine déclarée de la possession : {{ORIGINE_POSSESSION}}. Témoins : {{TEMOINS}}.\n"
     "\n"
     "La présente attestation est un renseignement administratif local et ne constitue pas un titre foncier."},
    {"OCCUPATION", "Certificat d’occupation", "Foncier et activité", 1000, 180,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, certifie que M./Mme {{NOM_COMPLET}}, titulaire de la CIN n° {{CIN}}, occupe effectivement depuis {{DEBUT_OCCUPATION}} le lieu situé à {{LOCALISATION_BIEN}}, pour l'usage suivant : {{USAGE_LIEU}}.\n"
     "\n"
     "La présente certification ne préjuge pas de la propriété juridique du terrain ou du bâtiment."},
    {"EXISTENCE_EXPLOITATION", "Certificat d’existence du lieu d’exploitation", "Foncier et activité", 1000, 180,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, certifie l'existence, dans le ressort du Fokontany, du lieu d'exploitation dénommé {{NOM_EXPLOITATION}}, exploité par M./Mme {{NOM_COMPLET}}, CIN n° {{CIN}}, situé à {{LOCALISATION_BIEN}} et exerçant l'activité suivante : {{ACTIVITE}}.\n"
     "\n"
     "Date déclarée de début d'activité : {{DEBUT_ACTIVITE}}."},
    {"KARA_FOKONTANY", "Kara-pokontany / fiche de ménage", "Recensement", 1000, 365,
     "MÉNAGE N° {{CODE_MENAGE}}\n"
     "Chef de ménage : {{NOM_CHEF_MENAGE}}\n"
     "Adresse : {{ADRESSE_COMPLETE}}\n"
     "Secteur / quartier : {{SECTEUR}}\n"
     "Nombre de membres : {{NOMBRE_MEMBRES}}\n"
     "\n"
     "COMPOSITION DU MÉNAGE\n"
     "{{COMPOSITION_MENAGE}}\n"
     "\n"
     "La présente fiche est extraite du registre local de recensement du Fokontany {{FOKONTANY}}."},
    {"DECLARATION_DECES", "Déclaration de décès", "État civil et décès", 500, 0,
     "Le soussigné, Chef du Fokontany {{FOKONTANY}}, déclare le décès de :\n"
     "\n"
     "Nom et prénoms : {{NOM_COMPLET}}\n"
     "Profession : {{PROFESSION}}\n"
     "CIN : {{CIN}} — délivrée le {{CIN_DATE_DELIVRANCE}} à {{CIN_LIEU_DELIVRANCE}}\n"
     "Né(e) le : {{DATE_NAISSANCE}}\n"
     "À : {{LIEU_NAISSANCE}}\n"
     "Père : {{PERE}}\n"
     "Mère : {{MERE}}\n"
     "Décédé(e) le : {{DATE_DECES}}\n"
     "Lieu du décès : {{LIEU_DECES}}\n"
     "Au lot / logement : {{NUMERO_LOGEMENT}}\n"
     "Fokontany du décès : {{FOKONTANY_DECES}}\n"
     "Commune du décès : {{COMMUNE_DECES}}\n"
     "Lieu et date d’inhumation : {{LIEU_DATE_INHUMATION}}\n"
     "Observations du Chef du Fokontany : {{OBSERVATIONS_CHEF}}\n"
     "Mort naturelle : {{MORT_NATURELLE}}\n"
     "Mort suspecte de : {{MORT_SUSPECTE_DE}}\n"
     "Nom du médecin traitant : {{MEDECIN_TRAITANT}}\n"
     "\n"
     "LE DÉCLARANT\n"
     "Nom et prénoms : {{DECLARANT_NOM_COMPLET}}\n"
     "Né(e) le : {{DECLARANT_DATE_NAISSANCE}}\n"
     "Profession : {{DECLARANT_PROFESSION}}\n"
     "Lien de parenté avec le défunt : {{LIEN_PARENTE_DEFUNT}}\n"
     "Domicile : {{DECLARANT_DOMICILE}}\n"
     "CIN : {{DECLARANT_CIN}}\n"
     "\n"
     "Signature du déclarant : ______________________________"},
    {"CERTIFICAT_EXISTENCE", "Certificat d’existence", "Existence et activité", 500, 90,
     "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, certifie par la présente que le(la) :\n"
     "\n"
     "Nom : {{NOM}}\n"
     "Prénom(s) : {{PRENOMS}}\n"
     "CIN n° : {{CIN}}, délivrée le {{CIN_DATE_DELIVRANCE}} à {{CIN_LIEU_DELIVRANCE}}\n"
     "Domicilié(e) à : {{ADRESSE_COMPLETE}}\n"
     "Exerce une fonction de : {{FONCTION_EXERCEE}}\n"
     "En qualité de : {{QUALITE_EXERCEE}}\n"
     "Depuis : {{DEPUIS_DATE}}\n"
     "\n"
     "Le présent certificat est délivré pour servir et valoir ce que de droit."},
    {"CERTIFICAT_CONCUBINAGE", "Certificat de concubinage", "Situation familiale", 500, 90,
     "Ny Sefo Fokontany izay manao sonia eto ambany dia manamarina fa :\n"
     "\n"
     "Atoa/Ramatoa {{NOM_COMPLET}}, teraka tamin’ny {{DATE_NAISSANCE}} tao {{LIEU_NAISSANCE}}, zanak’i {{PERE}} sy {{MERE}}, tompon’ny kara-panondrom-pirenena laharana faha {{CIN}}, nomena tamin’ny {{CIN_DATE_DELIVRANCE}} tao {{CIN_LIEU_DELIVRANCE}},\n"
     "\n"
     "Dia vady vita {{TYPE_UNION}} amin’i :\n"
     "\n"
     "Atoa/Ramatoa {{CONJOINT_NOM_COMPLET}}, teraka tamin’ny {{CONJOINT_DATE_NAISSANCE}} tao {{CONJOINT_LIEU_NAISSANCE}}, zanak’i {{CONJOINT_PERE}} sy {{CONJOINT_MERE}}, tompon’ny kara-panondrom-pirenena laharana faha {{CONJOINT_CIN}}, nomena tamin’ny {{CONJOINT_CIN_DATE_DELIVRANCE}} tao {{CONJOINT_CIN_LIEU_DELIVRANCE}}.\n"
     "\n"
     "Daty sy toerana nanaovana ny fanambadiana / fiarahana : {{DATE_UNION}} tao {{LIEU_UNION}}.\n"
     "Izy mivady dia monina ao amin’ny {{ADRESSE_COMPLETE}}, Fokontany {{FOKONTANY}}.\n"
     "Laharana ao amin’ny rejisitry ny Fokontany : {{NUMERO_REGISTRE_CONCUBINAGE}}.\n"
     "Antony namoahana ity fanamarinana ity : {{MOTIF_DOCUMENT}}."},
    {"FILAZANA_MANJO", "Filazana manjo", "État civil et décès", 0, 0,
     "Amin’alahelo lehibe no ilazana amintsika Fokonolona fa ny mpiara-monina amintsika {{NOM_COMPLET}} dia {{INFORMATION_DECES}}.\n"
     "\n"
     "Araka izany, ny famangiana ny fianakaviana dia hataontsika ny {{DATE_FAMANGIANA}}. Ny fotoana dia eo amin’ny {{LIEU_FIVORIANA}} amin’ny {{HEURE_FIVORIANA}} tsy diso.\n"
     "\n"
     "Ny mpifanolo-bodirindrina dia efa manomana ny vola famangiana mialoha.\n"
     "\n"
     "{{LISTE_LOGEMENTS_SIGNATURES}}"},
    {"CERTIFICAT_NON_EMPLOI", "Certificat de non-emploi", "Emploi et situation sociale", 500, 90,
     "Le Chef du Fokontany {{FOKONTANY}} certifie que :\n"
     "\n"
     "{{CIVILITE}} {{NOM_COMPLET}}, né(e) le {{DATE_NAISSANCE}} à {{LIEU_NAISSANCE}}, fils/fille de {{PERE}} et de {{MERE}}, domicilié(e) au logement n° {{NUMERO_LOGEMENT}}, à {{ADRESSE_COMPLETE}}, ne possède pas d’emploi jusqu’à ce jour.\n"
     "\n"
     "Situation professionnelle déclarée : {{STATUT_EMPLOI}}.\n"
     "\n"
     "En foi de quoi, le présent certificat est délivré pour servir et valoir ce que de droit."},
    {"PASSATION_SERVICE", "Procès-verbal de passation de service", "Administration du Fokontany", 0, 0,
     "FOKONTANY : {{FOKONTANY}}\n"
     "\n"
     "Aujourd’hui, le {{DATE_PASSATION}}, à {{HEURE_PASSATION}}, au bureau du Fokontany {{FOKONTANY}}, il a été procédé à la passation de service entre :\n"
     "\n"
     "Atoa/Ramatoa {{ANCIEN_CHEF_NOM}}, Chef du Fokontany sortant, titulaire de la CIN n° {{ANCIEN_CHEF_CIN}}, délivrée le {{ANCIEN_CHEF_CIN_DATE_DELIVRANCE}} à {{ANCIEN_CHEF_CIN_LIEU_DELIVRANCE}}, conformément à l’arrêté d’abrogation n° {{REFERENCE_ARRETE_ABROGATION}} du {{DATE_ARRETE_ABROGATION}},\n"
     "\n"
     "ET\n"
     "\n"
     "Atoa/Ramatoa {{NOUVEAU_CHEF_NOM}}, nouveau Chef du Fokontany, titulaire de la CIN n° {{NOUVEAU_CHEF_CIN}}, délivrée le {{NOUVEAU_CHEF_CIN_DATE_DELIVRANCE}} à {{NOUVEAU_CHEF_CIN_LIEU_DELIVRANCE}}, nommé(e) suivant l’arrêté n° {{REFERENCE_ARRETE_NOMINATION}} du {{DATE_ARRETE_NOMINATION}}.\n"
     "\n"
     "Biens, matériels et équipements transmis :\n"
     "{{BIENS_TRANSMIS}}\n"
     "\n"
     "Registres, dossiers et documents transmis :\n"
     "{{DOCUMENTS_TRANSMIS}}\n"
     "\n"
     "Situation de caisse et observations :\n"
     "{{OBSERVATIONS_PASSATION}}\n"
     "\n"
     "Témoins présents : {{TEMOINS_PASSATION}}\n"
     "\n"
     "Le Chef sortant : ____________________    Le Chef entrant : ____________________\n"
     "\n"
     "Les témoins : ________________________"},
};

}  // namespace

// Returns a reference to one list that lives until the program ends, so a caller can keep the
// reference without copying and cannot change what others see. The first call pays for converting
// the nineteen entries; later calls only hand the list back.
const std::vector<foundation::TemplateSeed>& builtin_templates() {
  // A static local is initialised on the first pass only, and the language makes other threads
  // wait until that is done. The lambda is called on the spot, which lets the list be const and
  // still be filled in a loop.
  static const std::vector<foundation::TemplateSeed> list = [] {
    std::vector<foundation::TemplateSeed> out;
    // Keeps the order of the table: index 0 is RESIDENCE and index 18 is PASSATION_SERVICE. Since
    // that order also sets the ids on a new database, a new entry belongs at the end, where it
    // does not shift the others.
    for (const Builtin& b : kBuiltins) {
      // The seed takes the body fourth, before fee and validity, whereas the table keeps it last
      // so that the long text closes the entry. The first four values are all QString, so a
      // swapped pair would go unnoticed by the compiler. Decoding as UTF-8 is needed for the
      // accents and curly apostrophes: read as Latin-1, the two bytes of "é" would become two
      // characters.
      out.push_back({QString::fromUtf8(b.code), QString::fromUtf8(b.name), QString::fromUtf8(b.category),
                     QString::fromUtf8(b.body), b.fee, b.validity_days});
    }
    return out;
  }();
  return list;
}

}  // namespace korindala::documents
