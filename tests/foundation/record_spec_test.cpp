#include <gtest/gtest.h>

#include "foundation/formatting.h"
#include "foundation/record_save.h"
#include "foundation/record_spec.h"
#include "support/sample_data.h"
#include "support/temp_data_dir.h"

namespace korindala::foundation {
namespace {

const Vocabulary kStatus{{"ACTIF", "Actif", "success"}, {"PARTI", "Parti", "warning"}};

const RecordSpec kSpec("things", {
    {"Identité", {}, 2, {
        {.column = "name", .label = "Nom", .span = 2, .required = true},
        {.column = "status", .label = "Statut", .kind = FieldKind::Select, .vocabulary = &kStatus,
         .default_value = "ACTIF"},
        {.column = "since", .label = "Depuis", .kind = FieldKind::Date, .default_value = kTodayDefault},
    }},
    {"Autre", {}, 1, {
        {.column = "preview", .label = "Aperçu", .stored = false},
        {.column = "notes", .label = "Notes", .kind = FieldKind::TextArea},
    }},
});

TEST(VocabularyTest, LabelsAndTonesFallBackForUnknownCodes) {
  EXPECT_EQ(kStatus.label("PARTI"), "Parti");
  EXPECT_EQ(kStatus.tone("ACTIF"), "success");
  EXPECT_EQ(kStatus.label("AUTRE"), "AUTRE");  // shown as stored
  EXPECT_EQ(kStatus.tone("AUTRE"), "neutral");
  const Vocabulary plain = Vocabulary::plain({"Oui", "Non"});
  EXPECT_EQ(plain.options().at(1), std::make_pair(QStringLiteral("Non"), QStringLiteral("Non")));
}

TEST(RecordSpecTest, StatementsDefaultsAndLabelsComeFromTheOneTable) {
  EXPECT_EQ(kSpec.stored_columns(), (QStringList{"name", "status", "since", "notes"}));
  EXPECT_EQ(kSpec.insert_sql("created_at", "datetime('now')"),
            "INSERT INTO things(name, status, since, notes, created_at) VALUES(?, ?, ?, ?, datetime('now'))");
  EXPECT_EQ(kSpec.update_sql("updated_at=datetime('now')"),
            "UPDATE things SET name=?, status=?, since=?, notes=?, updated_at=datetime('now') WHERE id=?");
  const FormValues d = kSpec.defaults();
  EXPECT_EQ(d.value("status"), "ACTIF");
  EXPECT_EQ(d.value("since"), today_iso());
  EXPECT_EQ(d.value("preview"), "");
  EXPECT_EQ(kSpec.label("notes"), "Notes");
  const Params p = kSpec.params({{"name", "Rabe"}, {"preview", "x"}});
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(std::get<std::string>(p[0].value()), "Rabe");
  EXPECT_EQ(std::get<std::string>(p[3].value()), "");  // missing → ''
}

// Every save runs the same checks, in form order: required fields, then readable dates.
TEST(RecordSpecTest, CheckRefusesBlankRequiredAndUnreadableDates) {
  const RecordSpec spec("things", {{"", {}, 2, {
      {.column = "name", .label = "Nom", .required = true, .required_message = "Le nom est obligatoire."},
      {.column = "kind", .label = "Genre", .required = true},
      {.column = "since", .label = "Depuis", .kind = FieldKind::Date},
      {.column = "at", .label = "Heure", .kind = FieldKind::Time},
  }}});
  struct Case {
    FormValues values;
    const char* error;
  };
  for (const Case& c : {Case{{{"name", "  "}, {"kind", "x"}}, "Le nom est obligatoire."},
                        Case{{{"name", "Rabe"}}, "« Genre » est obligatoire."},
                        Case{{{"name", "Rabe"}, {"kind", "x"}, {"since", "2026-02-31"}}, "Depuis : date invalide (JJ/MM/AAAA)."},
                        Case{{{"name", "Rabe"}, {"kind", "x"}, {"since", "12/03/"}}, "Depuis : date invalide (JJ/MM/AAAA)."},
                        Case{{{"name", "Rabe"}, {"kind", "x"}, {"at", "25:00"}}, "Heure : heure invalide (HH:MM)."},
                        Case{{{"name", " Rabe"}, {"kind", "x"}, {"since", "2024-02-29"}, {"at", "08:30"}}, ""}})
    EXPECT_EQ(spec.check(c.values), c.error);
}

TEST(RecordSpecTest, DetailLinesTakeTheShortLabelAndTheShownValue) {
  core::RowSet set;
  set.set_columns({"name", "status", "since", "notes"});
  for (const char* text : {"Rabe", "PARTI", "2026-03-05", ""}) set.add_text(text);
  const Rows rows(std::move(set));
  const Row row = rows.first();
  EXPECT_EQ(kSpec.line(row, "status"), std::make_pair(QStringLiteral("Statut"), QStringLiteral("Parti")));
  EXPECT_EQ(kSpec.line(row, "since").second, "05/03/2026");
  EXPECT_EQ(kSpec.line(row, "notes").second, "");
  EXPECT_EQ(kSpec.line(row, "notes", true).second, "—");
  EXPECT_EQ(kSpec.shown("since", "vers 1950"), "vers 1950");  // a stored non-date as it is
  EXPECT_EQ(kStatus.filter_options("Tous").front(), std::make_pair(QString(), QStringLiteral("Tous")));
}

}  // namespace
}  // namespace korindala::foundation

namespace korindala::foundation {
namespace {

class SaveRecordTest : public testing::TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    data_ = std::make_unique<testing::SampleData>();
  }
  static const RecordSpec& spec() {
    static const RecordSpec s("households", {{"", {}, 2, {
        {.column = "code", .label = "Code", .stored = false, .read_only = true},
        {.column = "address", .label = "Adresse", .required = true},
        {.column = "registration_date", .label = "Date", .kind = FieldKind::Date},
    }}});
    return s;
  }
  static RecordWrite how() {
    return {.entity = "MENAGE", .details = "Lot 1", .code = [](qint64 next) { return make_code("MEN-T", next, 3); }};
  }
  Row one(const QString& sql, const Params& params = {}) const { return db_.query_rows(sql, params).first(); }
  CoreClient db_;
  std::unique_ptr<testing::SampleData> data_;
};

// The new id comes from the insert itself: a trigger that rewrites the code (so that a
// read-back by code finds nothing) changes nothing to what the save answers.
TEST_F(SaveRecordTest, CreationAnswersTheInsertedIdWithoutReadingItBack) {
  db_.execute_sql("CREATE TRIGGER recode AFTER INSERT ON households BEGIN "
                  "UPDATE households SET code = 'X-' || NEW.id WHERE id = NEW.id; END");
  const SaveResult r = save_record(spec(), {{"address", "Lot 1"}, {"code", "Automatique"}}, 0, 1, how());
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  EXPECT_EQ(r.code, "MEN-T-001");
  EXPECT_EQ(one("SELECT code FROM households WHERE id=?", {r.id}).text("code"), "X-" + QString::number(r.id));
  const Row audit = one("SELECT * FROM audit_logs ORDER BY id DESC LIMIT 1");
  EXPECT_EQ(audit.text("action"), "CREATION");
  EXPECT_EQ(audit.text("entity_id"), "MEN-T-001");

  ASSERT_TRUE(save_record(spec(), {{"address", "Lot 2"}}, r.id, 1, how()).ok());
  EXPECT_EQ(one("SELECT address FROM households WHERE id=?", {r.id}).text("address"), "Lot 2");
  EXPECT_EQ(one("SELECT entity_id FROM audit_logs ORDER BY id DESC LIMIT 1").text("entity_id"), QString::number(r.id));
}

TEST_F(SaveRecordTest, RefusedValuesWriteNothing) {
  EXPECT_EQ(save_record(spec(), {{"address", "Lot 1"}, {"registration_date", "31/02/2026"}}, 0, 1, how()).error,
            "Date : date invalide (JJ/MM/AAAA).");
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM households"), 0);
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM audit_logs"), 0);
}

}  // namespace
}  // namespace korindala::foundation
