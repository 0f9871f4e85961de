/*
 * Checks how meetings are filled in, validated, stored, listed and journaled, and which colours
 * their statuses take. A form's values pass through save into the table and come back through
 * form_values; the type "Autre" is the one place where the two sides differ, since the label typed
 * replaces it in the stored row. Saving, reopening and deleting are static and work from values,
 * rows and ids, whereas listing and searching need a loaded store.
 */
#include <gtest/gtest.h>

#include "activities/meeting_store.h"
#include "activities_fixture.h"

namespace korindala::activities {
namespace {

class MeetingStoreTest : public testing::ActivitiesTest {
 protected:
  // The label is set even for a usual type, blank unless a test gives one. It travels with the
  // form's values but has no column of its own.
  static FormValues meeting(const QString& title, const QString& type = "Assemblée générale",
                            const QString& label = QString()) {
    FormValues v = MeetingStore::defaults();
    v["title"] = title;
    v["meeting_type"] = type;
    v[kMeetingTypeLabel] = label;
    return v;
  }
  foundation::Row stored(qint64 id) const { return one("SELECT * FROM meetings WHERE id=?", {id}); }
};

// Fixes the proposals of a blank form, then saves one with several fields filled and reads the row
// back.
TEST_F(MeetingStoreTest, NewMeetingDefaultsAndEveryColumnWritten) {
  fix_now("2026-05-12T06:00:00Z");
  const FormValues d = MeetingStore::defaults();
  EXPECT_EQ(d["meeting_type"], "Assemblée générale");
  EXPECT_EQ(d["meeting_date"], "2026-05-12");
  EXPECT_EQ(d["start_time"], "09:00");
  EXPECT_EQ(d["location"], "Bureau du Fokontany");
  EXPECT_EQ(d["quorum_status"], "À vérifier");
  EXPECT_EQ(d["status"], "PLANIFIEE");
  // The count guards the list of columns written: a field added to or taken from the form's stored
  // ones has to be reflected here.
  EXPECT_EQ(meeting_spec().stored_columns().size(), 16);
  // The label must stay out of the columns, because it is stored as the meeting's type.
  EXPECT_FALSE(meeting_spec().stored_columns().contains(kMeetingTypeLabel));

  FormValues v = meeting("  Assemblée de mai");
  v["minutes"] = "Ligne 1\nLigne 2";
  v["attendees_count"] = "45";
  const SaveResult r = MeetingStore::save(v, 0, clerk_);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  const foundation::Row m = stored(r.id);
  EXPECT_EQ(m.text("title"), "  Assemblée de mai");  // stored as typed
  EXPECT_EQ(m.text("minutes"), "Ligne 1\nLigne 2");
  // The form hands the number over as text, "45", and the column gives it back as an integer.
  EXPECT_EQ(m.integer("attendees_count"), 45);
  EXPECT_FALSE(m.is_null("decisions"));  // empty fields are sent as ''
  const foundation::Row a = last_audit();
  EXPECT_EQ(a.text("action"), "CREATION");
  EXPECT_EQ(a.text("entity"), "REUNION");
  EXPECT_EQ(a.text("entity_id"), QString::number(r.id));  // the created record, as every creation
  EXPECT_EQ(a.text("details"), "  Assemblée de mai");
}

// "Autre" stores the label typed; reopening shows "Autre" and the label again.
TEST_F(MeetingStoreTest, OtherTypeStoresItsLabelAndReopensAsOther) {
  // Unlike the title, the label loses its surrounding spaces before it is stored.
  const SaveResult r = MeetingStore::save(meeting("Fête", kOtherMeetingType, "  Fivoriana manokana "), 0, clerk_);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(stored(r.id).text("meeting_type"), "Fivoriana manokana");
  const FormValues reopened = MeetingStore::form_values(stored(r.id));
  // The row holds just "Fivoriana manokana". Reopening has to see that it is no usual type, select
  // "Autre" and put the text back in the label; otherwise the next save would lose it.
  EXPECT_EQ(reopened["meeting_type"], kOtherMeetingType);
  EXPECT_EQ(reopened[kMeetingTypeLabel], "Fivoriana manokana");

  // A label left over from an earlier choice does not count once a usual type is selected: "reste"
  // is neither stored nor shown again.
  const SaveResult usual = MeetingStore::save(meeting("Comité", "Réunion du comité", "reste"), 0, clerk_);
  const FormValues plain = MeetingStore::form_values(stored(usual.id));
  EXPECT_EQ(plain["meeting_type"], "Réunion du comité");
  EXPECT_EQ(plain[kMeetingTypeLabel], "");
}

// The type's label is checked before the title.
TEST_F(MeetingStoreTest, ValidationMessagesInOrder) {
  struct Case {
    const char* type;
    const char* label;
    const char* title;
    const char* error;
  };
  // The first case lacks label and title and gets the label's message, which proves the order.
  // Spaces alone count as empty for both fields, and the last case reaches the title's check
  // because its label is filled.
  const Case cases[] = {
      {"Autre", "", "", "Saisissez le libellé du type de réunion."},
      {"Autre", "   ", "Fête", "Saisissez le libellé du type de réunion."},
      {"Assemblée générale", "", "   ", "Le titre est obligatoire."},
      {"Autre", "Fivoriana", "", "Le titre est obligatoire."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " / " + c.label + " / " + c.title);
    EXPECT_EQ(MeetingStore::save(meeting(c.title, c.type, c.label), 0, clerk_).error, c.error);
  }
  EXPECT_EQ(count("meetings"), 0);
  // A refusal happens before anything is written, so the journal stays empty too.
  EXPECT_EQ(count("audit_logs"), 0);
}

// Saving again under the same id rewrites the one row, and each save leaves its own journal entry,
// even when a single field has changed.
TEST_F(MeetingStoreTest, TwoSavesOfAnExistingMeetingWriteTwoModifications) {
  const SaveResult created = MeetingStore::save(meeting("Assemblée"), 0, clerk_);
  FormValues v = MeetingStore::form_values(stored(created.id));
  v["minutes"] = "Première partie.";
  ASSERT_TRUE(MeetingStore::save(v, created.id, clerk_).ok());
  // The form's values are reused from the first save. A save replaces the whole text of the
  // minutes, so the second part is appended to the first instead of being sent alone.
  v["minutes"] += "\nSeconde partie.";
  ASSERT_TRUE(MeetingStore::save(v, created.id, clerk_).ok());
  EXPECT_EQ(stored(created.id).text("minutes"), "Première partie.\nSeconde partie.");
  // Filtering on the action sets aside the CREATION row of the first save.
  const foundation::Rows rows = query("SELECT action, entity_id FROM audit_logs WHERE action='MODIFICATION'");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].text("entity_id"), QString::number(created.id));
  EXPECT_EQ(count("meetings"), 1);
}

// Dates in both forms, location and title, without regard to case; undated meetings last.
TEST_F(MeetingStoreTest, SearchAndOrder) {
  data_->insert("meetings", {{"title", "Sans date"}, {"meeting_date", ""}});
  data_->insert("meetings", {{"title", "Comité"}, {"meeting_date", "2026-05-12"}, {"start_time", "15:00"},
                             {"location", "EPP Ambohitsoa"}});
  data_->insert("meetings", {{"title", "Assemblée"}, {"meeting_date", "2026-05-12"}, {"start_time", "09:00"}});
  data_->insert("meetings", {{"title", "Sécurité"}, {"meeting_date", "2026-05-30"}, {"start_time", "09:00"}});
  data_->insert("meetings", {{"title", "Avril"}, {"meeting_date", "2026-04-30"}});
  MeetingStore store;
  store.load();
  QStringList order;
  for (const foundation::Row& m : store.rows()) order << m.text("title");
  // Latest date first, and within 12 May the later hour first: 15:00 before 09:00. The undated
  // meeting comes last although it was inserted first.
  EXPECT_EQ(order, (QStringList{"Sécurité", "Comité", "Assemblée", "Avril", "Sans date"}));

  auto found = [&](const QString& query) {
    QStringList out;
    for (int i = 0; i < store.size(); ++i)
      if (store.matches(i, query)) out << store.row(i).text("title");
    return out;
  };
  // Both meetings of that day match, in the order of the list; "2026-05" below is a part of the
  // ISO date and so finds the whole month.
  EXPECT_EQ(found("12/05/2026"), (QStringList{"Comité", "Assemblée"}));
  EXPECT_EQ(found("2026-05"), (QStringList{"Sécurité", "Comité", "Assemblée"}));
  EXPECT_EQ(found("ambohitsoa"), QStringList{"Comité"});
  // An empty search keeps the full list.
  EXPECT_EQ(found(""), order);

  // Row 1 is "Comité", inserted without a number of attendees, which reads as a dash and not as 0.
  EXPECT_EQ(MeetingStore::attendees_text(store.row(1)), "—");
}

// One meeting is created while writes still work, so that a failed update can be told apart from a
// failed creation.
TEST_F(MeetingStoreTest, FailedSaveGivesTheDatabaseTextAndDeletionIsJournaled) {
  const SaveResult created = MeetingStore::save(meeting("Assemblée"), 0, clerk_);
  break_writes("meetings");
  // Counted once the creation has been journaled; neither failed save may add to it.
  const qint64 before = audits();
  EXPECT_TRUE(MeetingStore::save(meeting("Autre"), 0, clerk_).error.contains("database or disk is full"));
  EXPECT_TRUE(MeetingStore::save(meeting("Renommée"), created.id, clerk_).error.contains("database or disk is full"));
  EXPECT_EQ(audits(), before);

  // The broken writes concern inserts and updates; the deletion goes through and is journaled with
  // the title stored at creation, not with the refused "Renommée".
  MeetingStore::remove(stored(created.id), clerk_);
  EXPECT_EQ(count("meetings"), 0);
  EXPECT_EQ(last_audit().text("action"), "SUPPRESSION");
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(created.id));
  EXPECT_EQ(last_audit().text("details"), "Assemblée");
}

// Needs no database, hence a plain TEST: the tones come from the vocabularies alone.
TEST(MeetingVocabularies, BadgeTones) {
  EXPECT_EQ(quorum_statuses().tone("Atteint"), "success");
  EXPECT_EQ(quorum_statuses().tone("Non atteint"), "danger");
  EXPECT_EQ(quorum_statuses().tone("À vérifier"), "warning");
  // "Non applicable" and a blank quorum share the warning tone of "À vérifier"; success and danger
  // are kept for a quorum that was settled.
  EXPECT_EQ(quorum_statuses().tone("Non applicable"), "warning");
  EXPECT_EQ(quorum_statuses().tone(""), "warning");
  EXPECT_EQ(meeting_statuses().tone("TENUE"), "success");
  EXPECT_EQ(meeting_statuses().tone("ANNULEE"), "danger");
  // A postponed meeting is neither held nor cancelled, and its badge stays neutral.
  EXPECT_EQ(meeting_statuses().tone("REPORTEE"), "neutral");
}

}  // namespace
}  // namespace korindala::activities
