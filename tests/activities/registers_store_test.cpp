// The incidents register and the inventory of infrastructures.
#include <gtest/gtest.h>

#include "activities/incident_store.h"
#include "activities/infrastructure_store.h"
#include "activities_fixture.h"

namespace korindala::activities {
namespace {

// Works on the store without any screen, so failures here point to the rules and the SQL and not
// to widgets.
class IncidentStoreTest : public testing::ActivitiesTest {
 protected:
  // Collects the references of matching rows in the store's own order, so one comparison checks
  // both the filter and the sorting.
  QStringList found(const IncidentStore& store, const QString& query) const {
    QStringList out;
    for (int i = 0; i < store.size(); ++i)
      if (store.matches(i, query)) out << store.row(i).text("reference");
    return out;
  }
};

TEST_F(IncidentStoreTest, DescriptionOfSpacesAcceptedEmptyRefusedEveryColumnWritten) {
  fix_now("2026-03-05T10:00:00Z");
  FormValues v = IncidentStore::defaults();
  EXPECT_EQ(v["incident_date"], "2026-03-05");
  EXPECT_EQ(v["category"], "Trouble de voisinage");
  EXPECT_EQ(v["severity"], "MOYENNE");
  EXPECT_EQ(v["status"], "OUVERT");
  EXPECT_EQ(v["confidentiality"], "NORMAL");
  // An id of 0 asks for a new record. The defaults carry no description, so the save is refused
  // and the table stays empty.
  EXPECT_EQ(IncidentStore::save(v, 0, clerk_).error, "La description est obligatoire.");
  EXPECT_EQ(count("incidents"), 0);

  // Only an empty description is refused. Spaces pass and are stored as typed, with no trimming on
  // the way.
  v["description"] = "   ";
  const SaveResult r = IncidentStore::save(v, 0, clerk_);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  const foundation::Row row = one("SELECT * FROM incidents WHERE id=?", {r.id});
  EXPECT_EQ(row.text("description"), "   ");
  // The test never sets this field, yet the column must hold a value and not NULL.
  EXPECT_FALSE(row.is_null("authority_notified"));
  // Adding or removing a stored field changes this number, a reminder to check the SQL and the
  // form together.
  EXPECT_EQ(incident_spec().stored_columns().size(), 13);
  EXPECT_EQ(last_audit().text("action"), "CREATION");
  EXPECT_EQ(last_audit().text("entity"), "INCIDENT");
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(r.id));
  // The audit details carry the category, which is why the category is changed below: "Vol" must
  // then appear in the next rows.
  EXPECT_EQ(last_audit().text("details"), "Trouble de voisinage");

  // Turns the stored row back into form values, the same way an edit starts.
  v = IncidentStore::form_values(row);
  v["status"] = "CLOS";
  v["category"] = "Vol";
  // With the id given, the save updates that record instead of adding one.
  ASSERT_TRUE(IncidentStore::save(v, r.id, clerk_).ok());
  EXPECT_EQ(one("SELECT status FROM incidents WHERE id=?", {r.id}).text("status"), "CLOS");
  EXPECT_EQ(last_audit().text("action"), "MODIFICATION");
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(r.id));
  EXPECT_EQ(last_audit().text("details"), "Vol");

  // The record is read again because the audit details come from the row passed in; the earlier
  // copy still says "Trouble de voisinage" and not "Vol".
  IncidentStore::remove(one("SELECT * FROM incidents WHERE id=?", {r.id}), clerk_);
  EXPECT_EQ(count("incidents"), 0);
  EXPECT_EQ(last_audit().text("action"), "SUPPRESSION");
  EXPECT_EQ(last_audit().text("details"), "Vol");
}

// The search is not trimmed: a single space keeps only incidents with a space in a searched
// field. "vol" finds the category and any field holding those letters.
TEST_F(IncidentStoreTest, SearchIsUntrimmedAndCaseInsensitive) {
  data_->insert("incidents", {{"reference", "A"}, {"category", "Vol"}, {"description", "Poules"}, {"incident_date", "2026-03-01"}});
  data_->insert("incidents", {{"reference", "B"}, {"category", "Incendie"}, {"description", "Case VOLÉE par le feu"},
                              {"incident_date", "2026-03-01"}});
  data_->insert("incidents", {{"reference", "C"}, {"category", "Accident"}, {"description", "Moto"}, {"location", "Ivato"},
                              {"incident_date", "2026-03-02"}});
  // An empty date is stored here to fix its place in the order, after all the dated records.
  data_->insert("incidents", {{"reference", "D"}, {"category", "Autre"}, {"description", "x"}, {"incident_date", ""}});
  IncidentStore store;
  // The store is filled by this call; before it there are no rows to match.
  store.load();
  EXPECT_EQ(found(store, ""), (QStringList{"C", "B", "A", "D"}));  // newest date, newest record, undated last
  // B matches through "VOLÉE" in its description and A through its category, in list order.
  EXPECT_EQ(found(store, "vol"), (QStringList{"B", "A"}));
  EXPECT_EQ(found(store, " "), (QStringList{"B"}));
  // A's "Vol" stands at the start of its field, so nothing precedes it: fields are not joined by
  // spaces for the search.
  EXPECT_EQ(found(store, " vol"), (QStringList{"B"}));  // "case volée"
  // In B the letters go on with "ÉE", and in A the field ends after "Vol", so neither has a space
  // there.
  EXPECT_EQ(found(store, "vol "), QStringList{});
}

TEST_F(IncidentStoreTest, FailedSaveGivesTheDatabaseText) {
  break_writes("incidents");
  FormValues v = IncidentStore::defaults();
  v["description"] = "Vol";
  EXPECT_TRUE(IncidentStore::save(v, 0, clerk_).error.contains("database or disk is full"));
  // A refused save must leave no audit row, or the journal would report a record that does not
  // exist.
  EXPECT_EQ(audits(), 0);
}

// Fixes the colours the list gives to each code.
TEST(IncidentVocabularies, BadgeTones) {
  EXPECT_EQ(incident_severities().tone("CRITIQUE"), "danger");
  EXPECT_EQ(incident_severities().tone("ELEVEE"), "danger");
  EXPECT_EQ(incident_severities().tone("FAIBLE"), "success");
  EXPECT_EQ(incident_severities().tone("MOYENNE"), "warning");
  // An empty severity falls back to the warning tone and not to an error or a blank.
  EXPECT_EQ(incident_severities().tone(""), "warning");
  EXPECT_EQ(incident_statuses().tone("CLOS"), "success");
  EXPECT_EQ(incident_statuses().tone("TRANSMIS"), "warning");
}

using InfrastructureStoreTest = testing::ActivitiesTest;

// Byte order: "École" comes after every category that starts with a plain letter.
TEST_F(InfrastructureStoreTest, ListedByCategoryInByteOrderThenName) {
  // In UTF-8 "É" starts with a byte above every ASCII letter, so it sorts after "Route". The two
  // "Borne-fontaine" records check the second key: Gare comes before Marché.
  const std::pair<const char*, const char*> records[] = {
      {"École", "EPP Ambohitsoa"}, {"Bureau administratif", "Bureau"}, {"Borne-fontaine", "Marché"},
      {"Assainissement", "Canal"}, {"Borne-fontaine", "Gare"}, {"Route / piste", "Piste"}};
  for (const auto& [category, name] : records)
    data_->insert("infrastructures", {{"category", category}, {"name", name}});
  InfrastructureStore store;
  store.load();
  QStringList order;
  for (const foundation::Row& r : store.rows()) order << r.text("name");
  EXPECT_EQ(order, (QStringList{"Canal", "Gare", "Marché", "Bureau", "Piste", "EPP Ambohitsoa"}));
  EXPECT_EQ(InfrastructureStore::manager_text(store.row(0)), "—");
  // The second part of a line is its displayed value; a missing date gives a dash.
  EXPECT_EQ(infrastructure_spec().line(store.row(0), "last_inspection_date").second, "—");
}

TEST_F(InfrastructureStoreTest, SavesWithAuditAndTexts) {
  FormValues v = InfrastructureStore::defaults();
  EXPECT_EQ(v["category"], "Route / piste");
  EXPECT_EQ(v["owner"], "Public");
  EXPECT_EQ(v["condition_status"], "MOYEN");
  // Everything but the name has a usable default, so this is the only complaint.
  EXPECT_EQ(InfrastructureStore::save(v, 0, clerk_).error, "Le nom est obligatoire.");
  v["name"] = "Pont";
  v["manager"] = "RABE";
  v["last_inspection_date"] = "2026-02-01";
  const SaveResult r = InfrastructureStore::save(v, 0, clerk_);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  // Like the incident count, this number has to follow changes to the stored fields.
  EXPECT_EQ(infrastructure_spec().stored_columns().size(), 14);
  const foundation::Row row = one("SELECT * FROM infrastructures WHERE id=?", {r.id});
  EXPECT_EQ(InfrastructureStore::manager_text(row), "RABE");
  EXPECT_EQ(infrastructure_spec().line(row, "last_inspection_date").second, "01/02/2026");
  EXPECT_EQ(last_audit().text("entity"), "INFRASTRUCTURE");
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(r.id));
  // For infrastructures the audit details carry the name, not the category.
  EXPECT_EQ(last_audit().text("details"), "Pont");

  v["condition_status"] = "EN_TRAVAUX";
  ASSERT_TRUE(InfrastructureStore::save(v, r.id, clerk_).ok());
  EXPECT_EQ(last_audit().text("action"), "MODIFICATION");
  // This row was read before the update; that is enough here, since only the action and the empty
  // table are checked.
  InfrastructureStore::remove(row, clerk_);
  EXPECT_EQ(last_audit().text("action"), "SUPPRESSION");
  EXPECT_EQ(count("infrastructures"), 0);

  // Kept after the good saves and the deletion, because the table takes no more writes from here.
  break_writes("infrastructures");
  EXPECT_TRUE(InfrastructureStore::save(v, 0, clerk_).error.contains("database or disk is full"));

  // The empty code is in the list on purpose: an unset condition is shown as a warning too.
  for (const char* warning : {"MOYEN", "MAUVAIS", "EN_TRAVAUX", ""}) {
    // Names the code in the failure message, which the loop would otherwise hide.
    SCOPED_TRACE(warning);
    EXPECT_EQ(infrastructure_conditions().tone(warning), "warning");
  }
  EXPECT_EQ(infrastructure_conditions().tone("BON"), "success");
  EXPECT_EQ(infrastructure_conditions().tone("CRITIQUE"), "danger");
}

}  // namespace
}  // namespace korindala::activities
