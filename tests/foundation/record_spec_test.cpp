#include <gtest/gtest.h>

#include "foundation/formatting.h"
#include "foundation/record_spec.h"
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

}  // namespace
}  // namespace korindala::foundation
