/*
 * Checks how placeholder values for a document are computed from a resident, a household, its
 * members, the settings and the clerk's extras. Most tests build the source rows in memory and
 * call build_document_values directly, so each rule is seen without a database. The last test
 * takes the longer path: it stores sample people, has DocumentStore gather the sources for one
 * resident, and feeds them to the same function. Extras are applied over computed values, and a
 * missing source gives empty text.
 */
#include <gtest/gtest.h>

#include "documents/builtin_templates.h"
#include "documents/document_store.h"
#include "documents/document_values.h"
#include "foundation/formatting.h"
#include "support/literal_row.h"
#include "support/sample_data.h"
#include "support/temp_data_dir.h"

namespace korindala::documents {
namespace {

using foundation::Row;
using testing::Cells;

// The fiscal year differs from the 2026 document date used below, so a test can tell which of the
// two fed the year.
const foundation::SettingsMap kSettings{{"fokontany", "Ambohitsoa"}, {"commune", "Antananarivo Renivohitra"},
                                        {"chief_name", "RAKOTOARISOA Jean"}, {"fiscal_year", "2025"}};

// Documents can be made for nobody in particular: every automatic key must still be present, while
// those about people stay empty.
TEST(DocumentValues, WithoutResidentOnlyDocumentAndSettingsKeysAreFilled) {
  const DocumentValues v = build_document_values({}, kSettings, {}, "APERÇU", "2026-03-05");
  for (const QString& key : automatic_placeholders()) EXPECT_TRUE(v.contains(key)) << key.toStdString();
  for (const QString& key : population_placeholders()) EXPECT_EQ(v.value(key), "") << key.toStdString();
  EXPECT_EQ(v.value("DATE_DOCUMENT"), "5 mars 2026");
  EXPECT_EQ(v.value("NUMERO_DOCUMENT"), "APERÇU");
  EXPECT_EQ(v.value("CHEF_FOKONTANY"), "RAKOTOARISOA Jean");
  // The place of death starts out as the office's own fokontany and commune, taken from the
  // settings.
  EXPECT_EQ(v.value("FOKONTANY_DECES"), "Ambohitsoa");
  EXPECT_EQ(v.value("COMMUNE_DECES"), "Antananarivo Renivohitra");
  EXPECT_EQ(v.value("ANNEE_EXERCICE"), "2025");
  // An exact count, so adding or removing a placeholder requires this number to change too.
  EXPECT_EQ(v.size(), 79);
}

TEST(DocumentValues, CivilityAndNameFollowTheRecord) {
  // A sex that is empty or neither of the two known words gets the combined forms.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"Féminin", "Mme", "fille"},
      {"Masculin", "M.", "fils"},
      {"Autre / non précisé", "M./Mme", "fils/fille"},
      {"", "M./Mme", "fils/fille"},
  };
  for (const auto& [sex, civility, child] : cases) {
    DocumentSources s;
    // With first names null, the full name must be the last name alone, with no space left at its
    // end.
    s.resident = testing::literal_row({{"sex", std::string(sex)}, {"last_name", std::string("RABE")}, {"first_names", nullptr}});
    const DocumentValues v = build_document_values(s, {});
    EXPECT_EQ(v.value("CIVILITE"), QString::fromUtf8(civility)) << sex;
    EXPECT_EQ(v.value("FILS_FILLE"), QString::fromUtf8(child)) << sex;
    EXPECT_EQ(v.value("NOM_COMPLET"), "RABE");
  }
}

TEST(DocumentValues, DatesNumbersMembersAndHousehold) {
  // No issue date is passed in this test, so the document date comes from the clock, fixed here to
  // 1 June 2026.
  foundation::set_fixed_date_time(QDateTime(QDate(2026, 6, 1), QTime(8, 0), Qt::UTC));
  DocumentSources s;
  // Three date cells cover the three cases: a valid ISO date is written out in French, an empty
  // one stays empty, and free text passes unchanged. The address differs from the household's to
  // show which one wins.
  s.resident = testing::literal_row({{"last_name", std::string("RAKOTO")},
                         {"first_names", std::string("Jean")},
                         {"birth_date", std::string("1990-05-12")},
                         {"cin_issue_date", std::string("")},
                         {"residence_since", std::string("vers 2001")},
                         {"profession", std::string("Cultivateur")},
                         {"address", std::string("Lot joint")}});
  // The counts mix types on purpose: zero must print as 0 and not vanish, 2.5 keeps its point,
  // text is passed through, and null becomes empty.
  s.household = testing::literal_row({{"code", std::string("MEN-2026-0001")},
                          {"address", std::string("Lot II A 12")},
                          {"rooms_count", std::int64_t{0}},
                          {"land_area", 2.5},
                          {"cattle_count", std::string("1,5 ha")},
                          {"poultry_count", nullptr}});
  s.household_head_name = "RAKOTO Jean";
  // The second member has nothing filled in, which brings out the fallbacks of the list line: a
  // dash for the name and the birth date, and Membre for the relation.
  s.members = {testing::literal_row({{"last_name", std::string("RAKOTO")},
                         {"first_names", std::string("Jean")},
                         {"relation_to_head", std::string("Chef de ménage")},
                         {"birth_date", std::string("1990-05-12")}}),
               testing::literal_row({{"last_name", std::string("")},
                         {"first_names", std::string("")},
                         {"relation_to_head", nullptr},
                         {"birth_date", nullptr}})};
  const DocumentValues v = build_document_values(s, {{"fiscal_year", ""}});
  // The fixed clock is shared by the whole program, so it is released as soon as the values are
  // built and later tests get the current time.
  foundation::set_fixed_date_time(std::nullopt);

  EXPECT_EQ(v.value("DATE_NAISSANCE"), "12 mai 1990");
  EXPECT_EQ(v.value("CIN_DATE_DELIVRANCE"), "");  // no dash for an empty date
  EXPECT_EQ(v.value("RESIDENT_DEPUIS"), "vers 2001");
  EXPECT_EQ(v.value("DATE_DOCUMENT"), "1 juin 2026");
  // An empty fiscal year in the settings counts as unset, so the year of the fixed clock is used.
  EXPECT_EQ(v.value("ANNEE_EXERCICE"), "2026");
  EXPECT_EQ(v.value("ADRESSE_COMPLETE"), "Lot II A 12");
  EXPECT_EQ(v.value("DOMICILE"), "Lot II A 12");
  EXPECT_EQ(v.value("NOMBRE_PIECES"), "0");
  EXPECT_EQ(v.value("SUPERFICIE_TERRAIN"), "2.5");
  EXPECT_EQ(v.value("NOMBRE_BOVINS"), "1,5 ha");
  EXPECT_EQ(v.value("NOMBRE_VOLAILLES"), "");
  EXPECT_EQ(v.value("NOMBRE_MEMBRES"), "2");
  EXPECT_EQ(v.value("NOM_CHEF_MENAGE"), "RAKOTO Jean");
  EXPECT_EQ(v.value("FONCTION_EXERCEE"), "Cultivateur");
  // Birth dates inside the list keep their ISO form, unlike DATE_NAISSANCE, which writes the same
  // day as 12 mai 1990.
  const QString list = "1. RAKOTO Jean — Chef de ménage — né(e) le 1990-05-12\n2. — — Membre — né(e) le —";
  EXPECT_EQ(v.value("COMPOSITION_MENAGE"), list);
  EXPECT_EQ(v.value("LISTE_BENEFICIAIRES"), list);
}

TEST(DocumentValues, WithoutHouseholdTheResidentAddressIsUsedAndListsAreEmpty) {
  DocumentSources s;
  s.resident = testing::literal_row({{"last_name", std::string("RABE")}, {"address", nullptr}});
  const DocumentValues v = build_document_values(s, kSettings);
  EXPECT_EQ(v.value("ADRESSE_COMPLETE"), "");
  // Having no members gives empty text, not 0.
  EXPECT_EQ(v.value("NOMBRE_MEMBRES"), "");
  EXPECT_EQ(v.value("COMPOSITION_MENAGE"), "");
  EXPECT_EQ(v.value("NOM_CHEF_MENAGE"), "");
}

TEST(DocumentValues, ExtrasReplaceComputedValuesAndOnlyDateKeysAreReformatted) {
  DocumentSources s;
  s.members = {testing::literal_row({{"last_name", std::string("RABE")}})};
  // DATE_DECES and CONJOINT_DATE_NAISSANCE both hold valid ISO dates, yet the first alone is
  // rewritten: 2025-01-31 becomes 31 janvier 2025, while 1990-05-12 stays as typed.
  const DocumentValues v = build_document_values(s, kSettings,
                                                 {{"DATE_DECES", "2025-01-31"},
                                                  {"DATE_EFFET", "demain"},
                                                  {"CONJOINT_DATE_NAISSANCE", "1990-05-12"},
                                                  {"DEBUT_OCCUPATION", "vers 1990"},
                                                  {"HEURE_PASSATION", "09:30"},
                                                  {"LISTE_BENEFICIAIRES", ""},
                                                  {"FOKONTANY", "Autre"},
                                                  {"NUMERO_DU_REGISTRE", QString()}});
  EXPECT_EQ(v.value("DATE_DECES"), "31 janvier 2025");
  EXPECT_EQ(v.value("DATE_EFFET"), "demain");
  EXPECT_EQ(v.value("CONJOINT_DATE_NAISSANCE"), "1990-05-12");
  EXPECT_EQ(v.value("DEBUT_OCCUPATION"), "vers 1990");
  EXPECT_EQ(v.value("HEURE_PASSATION"), "09:30");
  EXPECT_EQ(v.value("LISTE_BENEFICIAIRES"), "");  // emptied by the clerk
  // The clerk emptied one of two keys that share the same computed list; the other keeps its text,
  // so an extra affects its own key alone.
  EXPECT_FALSE(v.value("COMPOSITION_MENAGE").isEmpty());
  EXPECT_EQ(v.value("FOKONTANY"), "Autre");
  // An extra with a null string still creates its key.
  EXPECT_TRUE(v.contains("NUMERO_DU_REGISTRE"));
}

class DocumentSourcesTest : public testing::TempDataDir {};

TEST_F(DocumentSourcesTest, ReaderJoinsHouseholdAndOrdersActiveMembersHeadFirst) {
  testing::SampleData data(builtin_templates());
  const qint64 h = data.household({{"address", "Lot II A 12"}, {"sector", "Secteur 2"}, {"lot", "12"}});
  // The child is stored before the head and also comes first by name, so neither order could put
  // the head first by accident.
  data.resident({{"household_id", h}, {"last_name", "ANDRIA"}, {"first_names", "Zo"}, {"relation_to_head", "Enfant"}});
  data.resident({{"household_id", h}, {"last_name", "RAKOTO"}, {"first_names", "Jean"},
                 {"relation_to_head", "Chef de ménage"}});
  // Belongs to the same household but has left, so it must be missing from both the resident list
  // and the members.
  data.resident({{"household_id", h}, {"last_name", "AAA"}, {"status", "PARTI"}});
  data.resident({{"last_name", "SOLO"}, {"first_names", "Sans ménage"}});

  DocumentStore store;
  store.load();
  const foundation::Rows& residents = store.residents();
  ASSERT_EQ(residents.size(), 3u);  // the departed one is not offered
  EXPECT_EQ(residents[0].text("last_name"), "ANDRIA");
  // The resident was stored without an address, so this one comes from the household.
  EXPECT_EQ(residents[0].text("address"), "Lot II A 12");

  const DocumentSources s = DocumentStore::sources_for(residents[0].integer("id"));
  EXPECT_EQ(s.resident.text("household_code"), "MEN-2026-0001");
  EXPECT_EQ(s.resident.text("lot"), "12");
  EXPECT_EQ(s.resident.column("photo"), -1);
  EXPECT_EQ(s.household.text("sector"), "Secteur 2");
  EXPECT_EQ(s.household_head_name, "RAKOTO Jean");
  ASSERT_EQ(s.members.size(), 2u);
  EXPECT_EQ(s.members[0].text("last_name"), "RAKOTO");
  const DocumentValues v = build_document_values(s, foundation::load_settings());
  EXPECT_EQ(v.value("NUMERO_LOGEMENT"), "12");
  EXPECT_EQ(v.value("CODE_MENAGE"), "MEN-2026-0001");

  // SOLO has no household, so the sources hold the resident, an invalid household row and no
  // members.
  const DocumentSources alone = DocumentStore::sources_for(residents[2].integer("id"));
  EXPECT_EQ(alone.resident.text("last_name"), "SOLO");
  EXPECT_FALSE(alone.household.valid());
  EXPECT_TRUE(alone.members.empty());
}

}  // namespace
}  // namespace korindala::documents
