/*
 * Follows a record from its field table to the database and back to the screen. One RecordSpec
 * supplies the SQL text, the bound parameters, the defaults, the checks, the detail lines and the
 * list columns, so these must agree on names and order. The later tests save and delete households
 * through save_record and delete_record, then read both the table and the audit log. A RecordWrite
 * adds what the form does not know, such as generated codes, extra columns and statements that
 * must succeed with the record.
 */
#include <gtest/gtest.h>

#include "foundation/components/record_list.h"
#include "foundation/components/table_model.h"
#include "foundation/formatting.h"
#include "foundation/record_save.h"
#include "foundation/record_spec.h"
#include "support/sample_data.h"
#include "support/temp_data_dir.h"
#include "support/widget_test.h"

namespace korindala::foundation {
namespace {

// Each entry is a stored code, its label and its tone. Defined before kSpec, which keeps a pointer
// to it and therefore needs it for as long as the spec is used.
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
  // A plain vocabulary uses the same text as code and label.
  const Vocabulary plain = Vocabulary::plain({"Oui", "Non"});
  EXPECT_EQ(plain.options().at(1), std::make_pair(QStringLiteral("Non"), QStringLiteral("Non")));
  // A register whose unknown values are not neutral says so once, in its vocabulary.
  const Vocabulary severity({{"FAIBLE", "FAIBLE", "success"}, {"CRITIQUE", "CRITIQUE", "danger"}}, "warning");
  EXPECT_EQ(severity.tone("CRITIQUE"), "danger");
  // An empty code is unknown as well: it takes the fallback tone, while its label stays empty.
  EXPECT_EQ(severity.tone(""), "warning");
  EXPECT_EQ(severity.label(""), "");
}

TEST(RecordSpecTest, StatementsDefaultsAndLabelsComeFromTheOneTable) {
  // "preview" is missing because it is marked as not stored. This order, that of the form, is also
  // the order of the placeholders and of params().
  EXPECT_EQ(kSpec.stored_columns(), (QStringList{"name", "status", "since", "notes"}));
  // The extra column is filled by an SQL expression written into the statement, so it takes no
  // parameter.
  EXPECT_EQ(kSpec.insert_sql("created_at", "datetime('now')"),
            "INSERT INTO things(name, status, since, notes, created_at) VALUES(?, ?, ?, ?, datetime('now'))");
  // The id has the last placeholder and must be bound after all the form's values.
  EXPECT_EQ(kSpec.update_sql("updated_at=datetime('now')"),
            "UPDATE things SET name=?, status=?, since=?, notes=?, updated_at=datetime('now') WHERE id=?");
  const FormValues d = kSpec.defaults();
  EXPECT_EQ(d.value("status"), "ACTIF");
  // kTodayDefault is a marker that defaults() replaces with the current date when it is called.
  EXPECT_EQ(d.value("since"), today_iso());
  EXPECT_EQ(d.value("preview"), "");
  EXPECT_EQ(kSpec.label("notes"), "Notes");
  // Parameters follow the stored columns, not the order of the map, and a value for a field that
  // is not stored is dropped.
  const Params p = kSpec.params({{"name", "Rabe"}, {"preview", "x"}});
  ASSERT_EQ(p.size(), 4u);
  // std::get throws if the variant holds another type, so this also checks that the value is bound
  // as text.
  EXPECT_EQ(std::get<std::string>(p[0].value()), "Rabe");
  EXPECT_EQ(std::get<std::string>(p[3].value()), "");  // missing → ''
}

// Every save runs the same checks, in form order: required fields, then readable dates.
TEST(RecordSpecTest, CheckRefusesBlankRequiredAndUnreadableDates) {
  // "name" brings its own message, while "kind" gets one built from its label. The date and the
  // time are optional and are checked only when filled in.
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
  // check() gives the first error in form order, or an empty text when the values are accepted. A
  // name of two spaces counts as blank, while " Rabe" passes. 2026-02-31 is refused as no calendar
  // date, and 2024-02-29 is accepted because 2024 is a leap year.
  for (const Case& c : {Case{{{"name", "  "}, {"kind", "x"}}, "Le nom est obligatoire."},
                        Case{{{"name", "Rabe"}}, "« Genre » est obligatoire."},
                        Case{{{"name", "Rabe"}, {"kind", "x"}, {"since", "2026-02-31"}}, "Depuis : date invalide (JJ/MM/AAAA)."},
                        Case{{{"name", "Rabe"}, {"kind", "x"}, {"since", "12/03/"}}, "Depuis : date invalide (JJ/MM/AAAA)."},
                        Case{{{"name", "Rabe"}, {"kind", "x"}, {"at", "25:00"}}, "Heure : heure invalide (HH:MM)."},
                        Case{{{"name", " Rabe"}, {"kind", "x"}, {"since", "2024-02-29"}, {"at", "08:30"}}, ""}}) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(spec.check(c.values), c.error);
  }
}

// A text whose spaces count (a description of spaces is a description) and references to other
// records: only a positive whole number names a record, and it travels as a number.
TEST(RecordSpecTest, SpacesThatCountAndReferences) {
  // program_id must name a record, household_id may stay empty, and notes is required but accepts
  // spaces as content.
  const RecordSpec spec("gifts", {{.fields = {
      {.column = "program_id", .label = "Programme", .required = true, .required_message = "Programme ?",
       .reference = true},
      {.column = "household_id", .label = "Ménage", .kind = FieldKind::Hidden, .reference = true},
      {.column = "notes", .label = "Notes", .required = true, .required_message = "Notes ?", .spaces_count = true},
  }}});
  struct Case {
    const char* name;
    FormValues values;
    const char* error;
  };
  // " 12 " is a usable reference once trimmed, and three spaces are valid notes here, where an
  // ordinary required field would refuse them. Zero, a negative number or a person's name in place
  // of an id gives the same message as a missing reference.
  const Case cases[] = {
      {"all given", {{"program_id", "12"}, {"notes", "x"}}, ""},
      {"spaces count", {{"program_id", " 12 "}, {"notes", "   "}}, ""},
      {"empty text", {{"program_id", "12"}, {"notes", ""}}, "Notes ?"},
      {"no reference", {{"program_id", ""}, {"notes", "x"}}, "Programme ?"},
      {"zero", {{"program_id", "0"}, {"notes", "x"}}, "Programme ?"},
      {"negative", {{"program_id", "-3"}, {"notes", "x"}}, "Programme ?"},
      {"a label", {{"program_id", "RABE Naina"}, {"notes", "x"}}, "Programme ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(spec.check(c.values), c.error);
  }
  const Params p = spec.params({{"program_id", " 12 "}, {"household_id", ""}, {"notes", "x"}});
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(std::get<std::int64_t>(p[0].value()), 12);
  // An empty reference is bound as NULL, not as an empty text or 0, neither of which names a
  // record.
  EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(p[1].value()));
  // params() does not run the checks: the required program_id is missing here and household_id
  // still takes its place at index 1.
  EXPECT_EQ(std::get<std::int64_t>(spec.params({{"household_id", "7"}})[1].value()), 7);
}

TEST(RecordSpecTest, DetailLinesTakeTheShortLabelAndTheShownValue) {
  core::RowSet set;
  set.set_columns({"name", "status", "since", "notes"});
  // Cells are added in the order of the columns set above, so four texts fill exactly one row.
  for (const char* text : {"Rabe", "PARTI", "2026-03-05", ""}) set.add_text(text);
  const Rows rows(std::move(set));
  const Row row = rows.first();
  EXPECT_EQ(kSpec.line(row, "status"), std::make_pair(QStringLiteral("Statut"), QStringLiteral("Parti")));
  EXPECT_EQ(kSpec.line(row, "since").second, "05/03/2026");
  // An empty value stays empty unless the third argument asks for a dash.
  EXPECT_EQ(kSpec.line(row, "notes").second, "");
  EXPECT_EQ(kSpec.line(row, "notes", true).second, "—");
  EXPECT_EQ(kSpec.shown("since", "vers 1950"), "vers 1950");  // a stored non-date as it is
  // The entry for all values comes first and carries an empty code, so choosing it filters on
  // nothing.
  EXPECT_EQ(kStatus.filter_options("Tous").front(), std::make_pair(QString(), QStringLiteral("Tous")));
}

// List columns take their label from the field table and show values as details do; a
// vocabulary column is a badge of the vocabulary's label and tone.
TEST(RecordSpecTest, ColumnsComeFromTheFieldTable) {
  testing::widget_app();  // the model's header font needs the application
  // Declared before the spec that points to it. It knows only ACTIF, so PARTI below must fall back
  // to its raw code and the "warning" tone.
  const Vocabulary tones({{"ACTIF", "Actif", "success"}}, "warning");
  const RecordSpec spec("things", {{.fields = {
      {.column = "since", .label = "Date d’arrivée", .kind = FieldKind::Date, .detail_label = "Arrivée"},
      {.column = "status", .label = "Statut", .kind = FieldKind::Select, .vocabulary = &tones},
      {.column = "notes", .label = "Notes", .secondary = true},
  }}});
  ui::TableModel model;
  // The second and fourth columns share the key "status"; the fourth replaces the cell with its
  // own function, which shows the row number.
  model.set_columns({ui::field_column(spec, "since", 100), ui::vocabulary_column(spec, "status", 100),
                     ui::field_column(spec, "notes", 0),
                     ui::field_column(spec, "status", 90, [](int r) { return ui::text_cell(QString::number(r)); })});
  const QStringList since{"2026-03-05", ""}, status{"ACTIF", "PARTI"};
  // The model asks for a text by row and column key. The lambda refers to the two lists without
  // copying them, so they must live as long as the model may call it.
  model.set_source(2, [&](int r, const QString& key) {
    return key == u"since" ? since[r] : key == u"status" ? status[r] : QStringLiteral("n");
  });
  // The header prefers the detail label, "Arrivée", to the longer form label and puts it in upper
  // case with its accent.
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "ARRIVÉE");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "STATUT");
  EXPECT_TRUE(model.columns()[2].secondary);
  EXPECT_EQ(model.cell(0, 0).text, "05/03/2026");
  // In a list an empty date is shown as a dash.
  EXPECT_EQ(model.cell(1, 0).text, "—");
  EXPECT_TRUE(model.cell(0, 0).badge_tone.isEmpty());
  EXPECT_EQ(model.cell(0, 1).text, "Actif");
  EXPECT_EQ(model.cell(0, 1).badge_tone, "success");
  EXPECT_EQ(model.cell(1, 1).text, "PARTI");
  EXPECT_EQ(model.cell(1, 1).badge_tone, "warning");
  EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "STATUT");
  EXPECT_EQ(model.cell(1, 3).text, "1");
}

}  // namespace
}  // namespace korindala::foundation

namespace korindala::foundation {
namespace {

// Saves run against a temporary database with sample data that contains no household, which is why
// counts can be compared with 0 and the first generated code ends in 001.
class SaveRecordTest : public testing::TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    data_ = std::make_unique<testing::SampleData>();
  }
  static const RecordSpec& spec() {
    // A function-local static is built once, on first use, so the reference stays valid for all
    // the tests. "code" is shown in the form but not stored from it; its value comes from the
    // RecordWrite.
    static const RecordSpec s("households", {{"", {}, 2, {
        {.column = "code", .label = "Code", .stored = false, .read_only = true},
        {.column = "address", .label = "Adresse", .required = true},
        {.column = "registration_date", .label = "Date", .kind = FieldKind::Date},
    }}});
    return s;
  }
  static RecordWrite how() {
    // The function receives the next number and returns the code: 1 gives "MEN-T-001".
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
  // Id 0 asks for a creation. The "Automatique" typed under "code" is ignored because that field
  // is not stored.
  const SaveResult r = save_record(spec(), {{"address", "Lot 1"}, {"code", "Automatique"}}, 0, 1, how());
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  EXPECT_EQ(r.code, "MEN-T-001");
  EXPECT_EQ(one("SELECT code FROM households WHERE id=?", {r.id}).text("code"), "X-" + QString::number(r.id));
  const Row audit = one("SELECT * FROM audit_logs ORDER BY id DESC LIMIT 1");
  EXPECT_EQ(audit.text("action"), "CREATION");
  EXPECT_EQ(audit.text("entity_id"), "MEN-T-001");

  // With an existing id the same call updates the row.
  ASSERT_TRUE(save_record(spec(), {{"address", "Lot 2"}}, r.id, 1, how()).ok());
  EXPECT_EQ(one("SELECT address FROM households WHERE id=?", {r.id}).text("address"), "Lot 2");
  // An update is journaled under the numeric id, whereas the creation above was journaled under
  // its generated code.
  EXPECT_EQ(one("SELECT entity_id FROM audit_logs ORDER BY id DESC LIMIT 1").text("entity_id"), QString::number(r.id));
}

TEST_F(SaveRecordTest, RefusedValuesWriteNothing) {
  EXPECT_EQ(save_record(spec(), {{"address", "Lot 1"}, {"registration_date", "31/02/2026"}}, 0, 1, how()).error,
            "Date : date invalide (JJ/MM/AAAA).");
  // The checks come before any writing, so a refusal leaves neither a record nor a journal entry.
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM households"), 0);
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM audit_logs"), 0);
}

// A record without a generated code is journaled by its new id, so every creation can be
// traced; a creation of another kind names what it says.
TEST_F(SaveRecordTest, CreationJournalNamesTheNewRecord) {
  // The code arrives as an extra column with a fixed value and not through a code function.
  // SaveResult therefore reports no code, and the journal uses the id.
  const RecordWrite fixed_code{.entity = "MENAGE",
                               .details = "Lot 1",
                               .insert_columns = "code, created_at, updated_at",
                               .insert_values = "?, datetime('now'), datetime('now')",
                               .insert_params = {"FIXE-1"}};
  const SaveResult r = save_record(spec(), {{"address", "Lot 1"}}, 0, 1, fixed_code);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  EXPECT_TRUE(r.code.isEmpty());
  Row audit = one("SELECT * FROM audit_logs ORDER BY id DESC LIMIT 1");
  EXPECT_EQ(audit.text("action"), "CREATION");
  EXPECT_EQ(audit.text("entity_id"), QString::number(r.id));

  // creation_action and creation_reference replace the default "CREATION" and the new record's own
  // id or code in the journal.
  ASSERT_TRUE(save_record(spec(), {{"address", "Lot 2"}}, 0, 1,
                          {.entity = "AIDE",
                           .insert_columns = "code",
                           .insert_values = "?",
                           .insert_params = {"FIXE-2"},
                           .creation_action = "ATTRIBUTION",
                           .creation_reference = "42"})
                  .ok());
  audit = one("SELECT * FROM audit_logs ORDER BY id DESC LIMIT 1");
  EXPECT_EQ(audit.text("action"), "ATTRIBUTION");
  EXPECT_EQ(audit.text("entity_id"), "42");
}

// Statements that go with the record stand or fall with it; the extra columns take their own
// parameters after the form's.
TEST_F(SaveRecordTest, WritesTogetherAreAllOrNothing) {
  // A second household, changed only by the statement that goes along with the save, shows whether
  // that statement took effect.
  const qint64 other = data_->household({{"address", "Ailleurs"}});
  // One RecordWrite serves both cases: a creation uses the insert settings and stores "Nord", an
  // update uses the assignments and stores "Sud". The sector's parameter is bound after the
  // address and the date, and in an update before the id.
  const RecordWrite with_sector{.entity = "MENAGE",
                                .insert_columns = "sector",
                                .insert_values = "?",
                                .insert_params = {"Nord"},
                                .update_assignments = "sector=?",
                                .update_params = {"Sud"},
                                .code = [](qint64 next) { return QStringLiteral("T-%1").arg(next); },
                                .together = {{"UPDATE households SET locality='vu' WHERE id=?", {other}}}};
  const SaveResult r = save_record(spec(), {{"address", "Lot 1"}}, 0, 1, with_sector);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  EXPECT_EQ(one("SELECT sector FROM households WHERE id=?", {r.id}).text("sector"), "Nord");
  EXPECT_EQ(one("SELECT locality FROM households WHERE id=?", {other}).text("locality"), "vu");
  ASSERT_TRUE(save_record(spec(), {{"address", "Lot 1 bis"}}, r.id, 1, with_sector).ok());
  EXPECT_EQ(one("SELECT sector FROM households WHERE id=?", {r.id}).text("sector"), "Sud");

  // Counted after the successful saves, so that any trace of the failing ones below would change
  // the numbers.
  const qint64 households = db_.query_total("SELECT COUNT(*) AS total FROM households");
  const qint64 audits = db_.query_total("SELECT COUNT(*) AS total FROM audit_logs");
  RecordWrite failing = with_sector;
  // Added behind a statement that works, so the failure concerns one part of the save while the
  // record itself is valid.
  failing.together.push_back({"UPDATE no_such_table SET x=1", {}});
  // A database error comes back in the result instead of being thrown, so callers must look at
  // ok().
  EXPECT_FALSE(save_record(spec(), {{"address", "Lot 3"}}, 0, 1, failing).ok());
  EXPECT_FALSE(save_record(spec(), {{"address", "Lot 4"}}, r.id, 1, failing).ok());
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM households"), households);
  // The failed update must leave the earlier address in place, just as the failed creation must
  // leave no new row.
  EXPECT_EQ(one("SELECT address FROM households WHERE id=?", {r.id}).text("address"), "Lot 1 bis");
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM audit_logs"), audits);
}

TEST_F(SaveRecordTest, DeletionIsJournaledWithTheId) {
  const qint64 id = data_->household({{"address", "Lot 9"}});
  delete_record(spec(), id, 1, {.entity = "MENAGE", .details = "Lot 9"});
  EXPECT_EQ(db_.query_total("SELECT COUNT(*) AS total FROM households"), 0);
  const Row audit = one("SELECT * FROM audit_logs ORDER BY id DESC LIMIT 1");
  EXPECT_EQ(audit.text("action"), "SUPPRESSION");
  // The journal entry outlives the record and keeps its id and details, the only trace of the
  // household once its row is gone.
  EXPECT_EQ(audit.text("entity_id"), QString::number(id));
  EXPECT_EQ(audit.text("details"), "Lot 9");
}

// The list a register shows: rows, search by field, the row of an id; a failed read keeps the
// list read before.
TEST_F(SaveRecordTest, RecordListReadsSearchesAndKeepsItsRowsOnFailure) {
  const qint64 north = data_->household({{"address", "Lot 1"}, {"sector", "Nord"}});
  const qint64 south = data_->household({{"address", "Lot 2"}, {"sector", "Sud"}});
  ui::RecordList list;
  // The function names the texts of each row that a search looks through; other columns are not
  // searched.
  list.load("SELECT * FROM households ORDER BY id",
            [](const Row& r) { return QStringList{r.text("address"), r.text("sector")}; });
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list.index_of(south), 1);
  // An id that is not in the list gives -1, so the result must be checked before it is used as a
  // row index.
  EXPECT_EQ(list.index_of(-1), -1);
  EXPECT_TRUE(list.has(1));
  // has() takes a row index, not an id: with two rows, 1 is the last valid value.
  EXPECT_FALSE(list.has(2));
  EXPECT_TRUE(list.matches(0, "nord"));
  // "Lot 1" and "Nord" simply joined would contain "1nord", so the fields have to be kept apart in
  // the search. The line above shows that case is ignored.
  EXPECT_FALSE(list.matches(0, "1nord"));  // never across two fields
  EXPECT_EQ(list.row_text()(1, "address"), "Lot 2");
  // The exception reaches the caller, but the rows already read must stay in place, as the size
  // and the first id confirm.
  EXPECT_THROW(list.load("SELECT * FROM no_such_table"), CoreError);
  EXPECT_EQ(list.size(), 2);
  EXPECT_EQ(list.row(0).integer("id"), north);
}

}  // namespace
}  // namespace korindala::foundation
