/*
 * Supplies fixed sample data for documents, receipts, meeting minutes and counter sales. For a
 * document, a built-in template is looked up by code, its extra fields are filled by
 * sample_extras, and sample_paper joins them with the settings and, where the template needs a
 * resident, with one invented household. The receipts and the long residence certificate are
 * variants that stretch one part of the layout each. Apart from sample_sale, which changes the
 * store it is given, the functions return fresh values and share only constant tables.
 */
#include "sample_papers.h"

#include <QStringList>

#include <utility>

#include "core/value.h"
#include "documents/builtin_templates.h"
#include "documents/placeholder_catalog.h"
#include "sample_art.h"

namespace korindala::samples {

namespace {

using Record = std::vector<std::pair<const char*, const char*>>;

// Rows of one table built in memory, as a query would return them.
foundation::Rows rows_of(const std::vector<Record>& records) {
  // Column names come from the first record alone, so the list must not be empty, and the other
  // records must have the same keys in the same order.
  core::RowSet set;
  std::vector<std::string> columns;
  for (const auto& [key, value] : records.front()) columns.emplace_back(key);
  set.set_columns(columns);
  // Values are placed by position and their keys are ignored. A blank value must therefore stay in
  // its record as an empty string: leaving it out would shift the values after it into the wrong
  // columns.
  for (const Record& record : records)
    for (const auto& [key, value] : record) set.add_text(value);
  return foundation::Rows(std::move(set));
}

// The household fields repeat those of the household row in sample_sources(), and the name is that
// of the first member and of the household head. Change them together, or one paper will
// contradict itself.
const Record kResident = {
    {"code", "POP-000142"},
    {"last_name", "RABEMANANJARA"},
    {"first_names", "Hery Nirina"},
    {"sex", "Masculin"},
    {"birth_date", "1988-07-14"},
    {"birth_place", "Antsirabe"},
    {"father_name", "RABEMANANJARA Jean"},
    {"mother_name", "RASOANIRINA Voahangy"},
    {"cin_number", "101 211 045 678"},
    {"cin_issue_date", "2006-09-02"},
    {"cin_issue_place", "Antananarivo"},
    {"profession", "Enseignant"},
    {"employment_status", "Sans emploi"},
    {"marital_status", "Marié(e)"},
    {"relation_to_head", "Chef de ménage"},
    {"nationality", "Malagasy"},
    {"household_id", "12"},
    {"household_code", "MEN-2026-0012"},
    {"address", "Lot II M 45 Ter Ambohijatovo"},
    {"sector", "Secteur 2"},
    {"locality", "Ambohijatovo Atsimo"},
    {"lot", "II M 45 Ter"},
};

// The last member has no relation and no birth date, so the papers that list members also meet
// blank cells.
const std::vector<Record> kMembers = {
    {{"last_name", "RABEMANANJARA"},
     {"first_names", "Hery Nirina"},
     {"relation_to_head", "Chef de ménage"},
     {"birth_date", "1988-07-14"}},
    {{"last_name", "RAZAFY"},
     {"first_names", "Lalao"},
     {"relation_to_head", "Conjoint(e)"},
     {"birth_date", "1990-02-03"}},
    {{"last_name", "RABEMANANJARA"},
     {"first_names", "Fanja"},
     {"relation_to_head", "Enfant"},
     {"birth_date", "2012-11-21"}},
    {{"last_name", "RABEMANANJARA"},
     {"first_names", "Toky"},
     {"relation_to_head", "Enfant"},
     {"birth_date", "2016-05-30"}},
    {{"last_name", "RASOA"}, {"first_names", "Bakoly"}, {"relation_to_head", ""}, {"birth_date", ""}},
};

// Values for particular template fields, looked up before the defaults by type. Dates are in ISO
// form, like the default for date fields, and DOCUMENTS_TRANSMIS holds three lines to try a
// multi-line value.
const std::vector<std::pair<const char*, const char*>> kExtraValues = {
    {"DATE_EFFET", "2026-04-01"},
    {"NOUVELLE_ADRESSE", "Lot IVG 12, Fokontany Ankadifotsy, Antananarivo"},
    {"PERSONNE_PRISE_EN_CHARGE", "RANDRIA Miora"},
    {"LIEN_GARDE", "oncle paternel"},
    {"CONJOINT_DECEDE", "RAZAFINDRAKOTO Mamy"},
    {"EX_CONJOINT", "RAKOTONIRINA Haja"},
    {"REFERENCE_JUGEMENT", "le jugement n° 245 du Tribunal de première instance d’Antananarivo"},
    {"LOCALISATION_BIEN", "Lot II M 47, au bord de la rue Rainandriamampandry"},
    {"DESCRIPTION_BIEN", "une maison en briques de deux pièces sur un terrain de 200 m²"},
    {"ORIGINE_POSSESSION", "héritage familial"},
    {"TEMOINS", "RAKOTO Paul et RANAIVO Zo"},
    {"DEBUT_OCCUPATION", "mars 2010"},
    {"USAGE_LIEU", "habitation et petit commerce"},
    {"NOM_EXPLOITATION", "Épicerie Tsara"},
    {"ACTIVITE", "vente de produits de première nécessité"},
    {"DEBUT_ACTIVITE", "janvier 2019"},
    {"INFORMATION_DECES", "nodimandry ny alahady 1 martsa 2026"},
    {"LIEU_FIVORIANA", "tranon’ny fianakaviana, Lot II M 45 Ter"},
    {"HEURE_FIVORIANA", "15:00"},
    {"TYPE_UNION", "FOMBA MALAGASY"},
    {"ANCIEN_CHEF_NOM", "RAKOTOMALALA Solo"},
    {"NOUVEAU_CHEF_NOM", "RAKOTO Jean"},
    {"BIENS_TRANSMIS", "1 bureau, 4 chaises, 1 armoire métallique, 1 ordinateur portable"},
    {"DOCUMENTS_TRANSMIS",
     "Registre de la population 2020-2025\nCahier de caisse\nArchives des procès-verbaux"},
};

// The key decides first and the type only when the key is not listed: DATE_EFFET gives 2026-04-01,
// while a date field under an unlisted key gives 2026-02-20.
QString sample_value(const documents::ExtraField& field) {
  for (const auto& [key, value] : kExtraValues)
    if (field.key == QLatin1String(key)) return QString::fromUtf8(value);
  switch (field.type) {
    case documents::FieldType::Date:
      return QStringLiteral("2026-02-20");
    case documents::FieldType::Time:
      return QStringLiteral("09:00");
    case documents::FieldType::Select:
      // Unlike an index, value(0) gives an empty string when the field has no options.
      return field.options.value(0);
    case documents::FieldType::TextArea:
      return QStringLiteral("Néant.");
    case documents::FieldType::Text:
      // Plain text leaves the switch for the return below. With no default case, a compiler can
      // warn when a new field type is not handled.
      break;
  }
  return QStringLiteral("À compléter");
}

}  // namespace

foundation::SettingsMap sample_settings_without_images() {
  return {
      {"republic_title", "REPOBLIKAN'I MADAGASIKARA"},
      {"motto", "Fitiavana - Tanindrazana - Fandrosoana"},
      {"region", "Analamanga"},
      {"district", "Antananarivo Renivohitra"},
      {"commune", "Antananarivo"},
      {"fokontany", "Ambohijatovo Atsimo"},
      {"address", "Bureau du Fokontany, Lot I A 1"},
      {"phone", "034 00 000 00"},
      {"chief_name", "RAKOTO Jean"},
      {"deputy_name", "RANDRIA Faly"},
      {"appointment_reference", "Arrêté n° 017/2024"},
      {"fiscal_year", "2026"},
      {"footer_text", "Document généré hors ligne par Korindala"},
      {"document_prefix", "FKT"},
      {"default_currency", "Ar"},
  };
}

// Differs from sample_settings_without_images() only by the five image keys, which are absent
// there rather than empty.
foundation::SettingsMap sample_settings() {
  foundation::SettingsMap s = sample_settings_without_images();
  s["logo_left"] = left_logo_url();
  s["logo_center"] = center_logo_url();
  s["logo_right"] = right_logo_url();
  s["signature_image"] = signature_url();
  s["stamp_image"] = stamp_url();
  return s;
}

// Describes one consistent household: the resident is its head and the first of its five members,
// and the household's id 12 is the resident's household_id.
documents::DocumentSources sample_sources() {
  documents::DocumentSources sources;
  sources.resident = rows_of({kResident}).first();
  const foundation::Rows household = rows_of({{
      {"id", "12"},
      {"code", "MEN-2026-0012"},
      {"address", "Lot II M 45 Ter Ambohijatovo"},
      {"sector", "Secteur 2"},
      {"locality", "Ambohijatovo Atsimo"},
      {"lot", "II M 45 Ter"},
      {"housing_type", "Maison individuelle"},
      {"rooms_count", "3"},
      {"water_source", "Borne fontaine"},
      {"electricity", "Oui"},
  }});
  sources.household = household.first();
  sources.household_head_name = QStringLiteral("RABEMANANJARA Hery Nirina");
  const foundation::Rows members = rows_of(kMembers);
  for (std::size_t i = 0; i < members.size(); ++i) sources.members.push_back(members[i]);
  return sources;
}

// An unknown code gives back a default-constructed template and no error, so check the spelling of
// the code when a paper comes out empty.
documents::DocumentTemplate builtin_template(const QString& code) {
  documents::DocumentTemplate t;
  for (const foundation::TemplateSeed& seed : documents::builtin_templates()) {
    if (seed.code != code) continue;
    t.code = seed.code;
    t.name = seed.name;
    t.category = seed.category;
    t.body = seed.body;
    t.fee = seed.fee;
    t.validity_days = seed.validity_days;
  }
  return t;
}

documents::DocumentValues sample_extras(const documents::DocumentTemplate& tmpl) {
  documents::DocumentValues extras;
  for (const documents::ExtraField& field : documents::template_extra_fields(tmpl.body)) {
    // Computed starting values stay in force, as when the clerk leaves the field untouched.
    if (field.key == u"LISTE_BENEFICIAIRES" || field.key == u"FONCTION_EXERCEE" ||
        field.key == u"FOKONTANY_DECES" || field.key == u"COMMUNE_DECES")
      continue;
    extras[field.key] = sample_value(field);
  }
  // Filled apart from the loop, and replacing what the loop may have set, because this field
  // expects a list with one dwelling per line. The 20 lines run from "II M 41 | RANAIVO Zo" (i =
  // 1) to "II M 60 | RAKOTO Paul" (i = 20, remainder 0).
  if (tmpl.body.contains(QStringLiteral("{{LISTE_LOGEMENTS_SIGNATURES}}"))) {
    QStringList lines;
    const char* names[] = {"RAKOTO Paul", "RANAIVO Zo", "RASOA Vola", "RABE Hery", "RAZAFY Lalao"};
    for (int i = 1; i <= 20; ++i)
      lines << QStringLiteral("II M %1 | %2").arg(40 + i).arg(QString::fromUtf8(names[i % 5]));
    extras[QStringLiteral("LISTE_LOGEMENTS_SIGNATURES")] = lines.join(QChar('\n'));
  }
  return extras;
}

pdf::DocumentPaper sample_paper(const documents::DocumentTemplate& tmpl, const QString& layout, int sequence,
                                const foundation::SettingsMap& settings) {
  documents::DocumentValues extras = sample_extras(tmpl);
  // The logo layout travels with the extra values, so it is set after sample_extras() and wins
  // over anything there.
  extras[QStringLiteral("LOGO_LAYOUT")] = layout;
  // A template that needs no resident gets empty sources, without household or members either.
  const documents::DocumentSources sources =
      documents::needs_resident(tmpl) ? sample_sources() : documents::DocumentSources{};
  // Padded to five digits: sequence 7 gives FKT/2026/00007. The prefix and year are written out
  // here and do not follow the settings passed in.
  const QString number = QStringLiteral("FKT/2026/%1").arg(sequence, 5, 10, QChar('0'));
  return pdf::make_document_paper(tmpl, sources, settings, extras, number, kIssueDate);
}

// The amount must stay the sum of the items: 5 × 500 + 1 × 10,000 = 12,500.
pdf::ReceiptEntry cash_receipt() {
  pdf::ReceiptEntry e;
  e.amount = 12500;
  e.payer_name = QStringLiteral("RABEMANANJARA Hery Nirina");
  e.payer_address = QStringLiteral("Lot II M 45 Ter Ambohijatovo");
  e.items_json = QStringLiteral(R"([{"name":"Certificat de résidence","quantity":5,"price":500},)"
                                R"({"name":"Attestation locale de propriété","quantity":1,"price":10000}])");
  e.entry_date = kIssueDate;
  e.receipt_number = QStringLiteral("REC/2026/00012");
  e.payment_method = QStringLiteral("Espèces");
  return e;
}

// The item has no price, so the amount stands only in the entry itself. This is the sample with a
// payment reference and a payment date, and it has no payer address.
pdf::ReceiptEntry mobile_money_receipt() {
  pdf::ReceiptEntry e;
  e.amount = 2500750;
  e.payer_name = QStringLiteral("Association des parents d’élèves Ambohijatovo");
  e.items_json =
      QStringLiteral(R"([{"name":"Contribution aux travaux du bureau du Fokontany","quantity":1}])");
  e.entry_date = kIssueDate;
  e.receipt_number = QStringLiteral("REC/2026/00013");
  e.payment_method = QStringLiteral("Mobile Money");
  e.reference = QStringLiteral("MP260304.1532.B12345");
  e.payment_date = QStringLiteral("2026-03-04");
  return e;
}

// With an empty item list, the label and category are what say what the money was for.
pdf::ReceiptEntry no_items_receipt() {
  pdf::ReceiptEntry e;
  e.amount = 50000;
  e.payer_name = QStringLiteral("Commune urbaine d’Antananarivo");
  e.items_json = QStringLiteral("[]");
  e.label = QStringLiteral("Subvention pour l’entretien des bornes fontaines");
  e.category = QStringLiteral("Subventions");
  e.entry_date = kIssueDate;
  e.receipt_number = QStringLiteral("REC/2026/00014");
  return e;
}

// Keeps the amount and items of cash_receipt(), so only the length of the payer's name and address
// puts the layout to the test.
pdf::ReceiptEntry long_payer_receipt() {
  pdf::ReceiptEntry e = cash_receipt();
  e.payer_name = QStringLiteral(
      "RAKOTOMALALA Andrianaivo Fanomezantsoa Tsiorinirina Hery Mamy Faniry Njaka Toky Lalaina Mirindra "
      "Tahina Nirina Sitraka");
  e.payer_address = QStringLiteral(
      "Lot IVX 1234 Bis, porte 3, derrière le marché d’Ambohijatovo Atsimo, secteur 7, en face de l’EPP, "
      "Fokontany Ambohijatovo Atsimo, Commune urbaine d’Antananarivo");
  e.receipt_number = QStringLiteral("REC/2026/00016");
  return e;
}

// Starts from the mobile money receipt because its item carries no price: a new amount contradicts
// nothing, whereas the items of cash_receipt() would still add up to 12,500.
pdf::ReceiptEntry long_amount_receipt() {
  pdf::ReceiptEntry e = mobile_money_receipt();
  e.amount = 777777777;  // the longest amount in words below the stores' limit: three lines
  e.receipt_number = QStringLiteral("REC/2026/00015");
  return e;
}

documents::DocumentTemplate residence_with_observations() {
  documents::DocumentTemplate tmpl = builtin_template(QStringLiteral("RESIDENCE"));
  QStringList added;
  for (int i = 0; i < 11; ++i)
    added << QStringLiteral(
        "Observations : le requérant réside au Fokontany depuis plus de dix ans, il est connu des voisins et des "
        "responsables de secteur, et aucune plainte n’a été enregistrée à son sujet.");
  added << QStringLiteral("Vu la demande de l’intéressé(e).")
        << QStringLiteral(
               "Le présent certificat lui est délivré, sur sa demande, pour servir et valoir ce que de droit "
               "auprès de toute administration ou de tout organisme qui en fera la demande.");
  // The sentence must match the template's text to the letter, as replace() does nothing when it
  // finds no match and the certificate would stay at its usual length. Otherwise 13 lines take its
  // place: 11 observations and two closing ones.
  tmpl.body.replace(QStringLiteral("Le présent certificat lui est délivré pour servir et valoir ce que de droit."),
                    added.join(QChar('\n')));
  return tmpl;
}

// The minutes are the caller's, so their length can vary while the rest stays fixed. The counts
// are text and fit the quorum shown as reached: 86 of 140 is more than half.
foundation::FormValues sample_meeting(const QString& minutes) {
  return {{"meeting_type", "Assemblée générale"},
          {"title", "Entretien des canaux, sécurité du quartier et recensement"},
          {"meeting_date", kIssueDate},
          {"start_time", "09:00"},
          {"location", "Bureau du Fokontany"},
          {"convocation_date", "2026-02-24"},
          {"agenda", "1. Entretien des canaux d’évacuation avant la saison cyclonique\n"
                     "2. Sécurité nocturne : organisation des rondes\n"
                     "3. Préparation de la campagne de recensement\n"
                     "4. Questions diverses"},
          {"attendees_count", "86"},
          {"eligible_count", "140"},
          {"quorum_status", "Atteint"},
          {"minutes", minutes},
          {"decisions", "1. Travaux collectifs d’entretien des canaux chaque samedi matin de novembre, une "
                        "personne par ménage.\n2. Ronde de nuit renforcée le vendredi et le samedi, de 22 heures "
                        "à 4 heures.\n3. Passage des agents recenseurs à partir du 16 mars."},
          {"president", "RAKOTOARISOA Jean"},
          {"secretary", "RASOANIRINA Voahangy"},
          {"status", "TENUE"}};
}

void sample_sale(documents::CashStore& store, const QString& date, const QString& code, int quantity,
                 const QString& payer, const QString& method) {
  // Adds the card once per unit to the store's own cart, which must be filled before the checkout.
  // Start with an empty cart, since this does not clear it; a code that matches no card adds
  // nothing.
  for (const foundation::Row card : store.cards())
    if (card.text("code") == code)
      for (int i = 0; i < quantity; ++i) store.cart().add(card);
  documents::CheckoutForm form = documents::CashStore::new_checkout_form();
  form.payer_name = payer;
  form.encashment_date = date;
  form.payment_method = method;
  // Only a mobile money sale gets a reference; with another method the new form's own value stays.
  if (method == documents::cash::kMobileMoney) form.reference = QStringLiteral("MP260310.1102.A12345");
  store.checkout(form, 1);
}

}  // namespace korindala::samples
