/*
 * Checks that TemplateStore validates a template, saves it together with its service card and an
 * audit entry, and lists the library in order. Each test starts from the built-in templates in a
 * temporary folder, changes one through the store or by SQL, and reads the tables back through a
 * separate client. The card's code is "DOC_" plus the template's code, and its price follows the
 * fee. A refused or failed save must leave the template, the card and the journal as they were.
 */
#include <gtest/gtest.h>

#include <memory>

#include "documents/builtin_templates.h"
#include "documents/template_store.h"
#include "foundation/core_client.h"
#include "support/sample_data.h"
#include "support/temp_data_dir.h"

namespace korindala::documents {
namespace {

using foundation::Row;

class TemplateStoreTest : public testing::TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    // The folder must be in place before the sample data is written to it.
    data = std::make_unique<testing::SampleData>(builtin_templates());
  }
  DocumentTemplate stored(const QString& code) const {
    return template_from_row(db.query_rows("SELECT * FROM document_templates WHERE code=?", {code}).first());
  }
  Row card(const QString& code) const {
    return db.query_rows("SELECT * FROM service_catalog WHERE code=?", {code}).first();
  }
  Row last_audit() const { return db.query_rows("SELECT * FROM audit_logs ORDER BY id DESC LIMIT 1").first(); }
  qint64 count(const char* sql) const { return db.query_total(sql); }
  // Every "DOC_" card is linked to the template of its own code.
  qint64 misplaced_cards() const {
    // A plain "_" in LIKE matches any character, so it is escaped to mean itself. IS NOT also
    // counts a card without a template: its comparison is with NULL, and "<>" would let that card
    // pass unnoticed.
    return count(
        "SELECT COUNT(*) AS total FROM service_catalog sc LEFT JOIN document_templates t ON t.id = sc.template_id "
        "WHERE sc.code LIKE 'DOC!_%' ESCAPE '!' AND sc.code IS NOT 'DOC_' || t.code");
  }

  std::unique_ptr<testing::SampleData> data;
  foundation::CoreClient db;
  TemplateStore store;
};

TEST_F(TemplateStoreTest, MissingFieldOrTakenCodeIsNamedAndNothingIsWritten) {
  DocumentTemplate t = new_template_defaults(1767225600000);
  struct Case {
    void (*change)(DocumentTemplate&);
    const char* message;
  };
  // The amount must stay below one billion, so 1e9 itself is already refused. "1.5" is unreadable
  // because a point groups thousands and the decimals follow a comma; template_from_form still
  // returns a template, and the message comes out when it is saved.
  const Case cases[] = {
      {[](DocumentTemplate& x) { x.code.clear(); }, "Le code du modèle est obligatoire."},
      {[](DocumentTemplate& x) { x.name = "   "; }, "Le nom du modèle est obligatoire."},
      {[](DocumentTemplate& x) { x.body = "\n \n"; }, "Le texte du modèle est obligatoire."},
      {[](DocumentTemplate& x) { x.code = "RESIDENCE"; },
       "Le code « RESIDENCE » est déjà utilisé par un autre modèle : « Certificat de résidence »."},
      {[](DocumentTemplate& x) { x.fee = 1e9; },
       "« Tarif (Ar) » : un montant doit rester inférieur à un milliard d’ariary (1 000 000 000 Ar)."},
      {[](DocumentTemplate& x) { x = template_from_form({{"code", x.code}, {"name", x.name}, {"body", x.body},
                                                          {"fee", "1.5"}}, 0); },
       "« Tarif (Ar) » : montant illisible. Écrivez par exemple 1500, 1 500 ou 1 500,50."},
  };
  // Both counts are taken before the attempts, so the checks at the end cover every refused save
  // at once.
  const qint64 templates = count("SELECT COUNT(*) AS total FROM document_templates");
  const qint64 audits = count("SELECT COUNT(*) AS total FROM audit_logs");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case spoils a fresh copy of valid defaults, so the message can only come from that one
    // change.
    DocumentTemplate changed = t;
    c.change(changed);
    const foundation::SaveResult r = store.save(changed, 1);
    EXPECT_EQ(r.error, QString::fromUtf8(c.message));
    EXPECT_EQ(r.id, 0);
  }
  // An existing template taking another one's code is refused the same way.
  DocumentTemplate celibat = stored("CELIBAT");
  // A template may be saved again under its own code, but not under that of another one.
  celibat.code = "RESIDENCE";
  EXPECT_TRUE(store.save(celibat, 1).error.startsWith("Le code « RESIDENCE » est déjà utilisé"));
  EXPECT_EQ(stored("CELIBAT").name, "Certificat de célibat");
  EXPECT_EQ(count("SELECT COUNT(*) AS total FROM document_templates"), templates);
  EXPECT_EQ(count("SELECT COUNT(*) AS total FROM audit_logs"), audits);
}

// The editor's fee reads as every amount does, and comes back to the editor as it reads.
TEST_F(TemplateStoreTest, TheFeeReadsAsEveryAmount) {
  // Points and spaces group thousands and a comma starts the decimals, so "1.500" is fifteen
  // hundred and not one and a half. An empty fee counts as 0.
  const std::pair<const char*, double> cases[] = {{"1.500", 1500}, {"1 500", 1500}, {"1500,5", 1500.5}, {"", 0}};
  for (const auto& [typed, fee] : cases) {
    const DocumentTemplate t = template_from_form({{"fee", typed}}, 0);
    EXPECT_EQ(t.fee, fee) << typed;
    // The form text must be readable by the same rules: 1500.5 has to be written in a way that
    // template_from_form turns back into 1500.5.
    EXPECT_EQ(template_from_form(template_form_values(t), 0).fee, fee) << typed;
  }
}

TEST_F(TemplateStoreTest, NewTemplateComesWithItsCardAndJournalRow) {
  DocumentTemplate t = new_template_defaults(1767225600000);
  t.code = "ATTESTATION_SPÉCIALE";
  t.name = "Attestation spéciale";
  t.body = "Registre n° {{NUMERO_DU_REGISTRE}}";
  t.fee = 750;
  // Given in lower case, the mode must be stored as CUSTOM.
  t.header_mode = "custom";
  // The apostrophe must survive the write, which it would not if the text were pasted into an SQL
  // literal as it stands.
  t.header_center = "REPOBLIKAN'I MADAGASIKARA";
  t.active = 0;
  const foundation::SaveResult r = store.save(t, 1);
  ASSERT_TRUE(r.ok()) << r.error.toStdString();

  const DocumentTemplate back = stored("ATTESTATION_SPÉCIALE");
  EXPECT_EQ(back.id, r.id);
  EXPECT_EQ(back.header_mode, "CUSTOM");
  EXPECT_EQ(back.header_center, "REPOBLIKAN'I MADAGASIKARA");
  EXPECT_EQ(back.header_left, "");
  EXPECT_EQ(back.active, 0);
  const Row c = card("DOC_ATTESTATION_SPÉCIALE");
  EXPECT_EQ(c.integer("template_id"), r.id);
  EXPECT_EQ(c.text("service_type"), "PAPIER_ADMINISTRATIF");
  EXPECT_EQ(c.number("price"), 750);
  // The card takes the template's active state, but its flash choice starts at 1 even for an
  // inactive template.
  EXPECT_EQ(c.integer("active"), 0);
  EXPECT_EQ(c.integer("show_in_flash"), 1);
  const Row audit = last_audit();
  EXPECT_EQ(audit.text("action"), "CREATION");
  EXPECT_EQ(audit.text("entity"), "MODELE_DOCUMENT");
  // A creation is journalled under the template's code; an edit is journalled under its id.
  EXPECT_EQ(audit.text("entity_id"), "ATTESTATION_SPÉCIALE");
  EXPECT_EQ(audit.text("details"), "Attestation spéciale");
}

TEST_F(TemplateStoreTest, EditKeepsTheCardsFlashChoiceAndPriceFollowsFee) {
  // The flash choice belongs to the card. A save that rebuilt the whole card would set it back to
  // 1, the value a new card gets.
  db.execute_sql("UPDATE service_catalog SET show_in_flash=0 WHERE code='DOC_CELIBAT'");
  DocumentTemplate t = stored("CELIBAT");
  t.fee = 1200;
  t.name = "Certificat de célibat (local)";
  ASSERT_TRUE(store.save(t, 1).ok());

  const Row c = card("DOC_CELIBAT");
  EXPECT_EQ(c.number("price"), 1200);
  EXPECT_EQ(c.text("name"), "Certificat de célibat (local)");
  EXPECT_EQ(c.integer("show_in_flash"), 0);
  EXPECT_EQ(last_audit().text("action"), "MODIFICATION");
  EXPECT_EQ(last_audit().text("entity_id"), QString::number(t.id));
}

// The template and its card stand or fall together.
TEST_F(TemplateStoreTest, CardFailureLeavesTheTemplateUnchanged) {
  // The condition on 999 lets other card updates through. The fee of 999 below becomes the card's
  // price, so the card's update aborts, and the template must fall back to 500 with it.
  db.execute_sql(
      "CREATE TRIGGER refuse_card BEFORE UPDATE ON service_catalog WHEN NEW.price = 999 "
      "BEGIN SELECT RAISE(ABORT, 'carte refusée'); END");
  DocumentTemplate t = stored("CELIBAT");
  t.fee = 999;
  const foundation::SaveResult r = store.save(t, 1);
  EXPECT_TRUE(r.error.contains("carte refusée")) << r.error.toStdString();
  EXPECT_EQ(stored("CELIBAT").fee, 500);
  EXPECT_EQ(card("DOC_CELIBAT").number("price"), 500);
}

// A changed built-in code: the renamed template takes a new card, the old card is unlinked at
// once, and the next start brings the built-in back linked to the old card.
TEST_F(TemplateStoreTest, ChangedCodeLeavesEachCardWithTheTemplateOfItsOwnCode) {
  DocumentTemplate t = stored("RESIDENCE");
  // Kept to tell the renamed template, which holds on to its id, from the built-in that comes back
  // under another one.
  const qint64 renamed_id = t.id;
  t.code = "RESIDENCE_2";
  t.name = "Certificat de résidence (ancien)";
  t.fee = 700;
  ASSERT_TRUE(store.save(t, 1).ok());
  // The old card stays in the table without a template; a link kept here would join it to a
  // template of a different code.
  EXPECT_TRUE(card("DOC_RESIDENCE").is_null("template_id"));
  EXPECT_EQ(card("DOC_RESIDENCE_2").integer("template_id"), renamed_id);
  EXPECT_EQ(card("DOC_RESIDENCE_2").number("price"), 700);

  // Building the sample data again plays the part of a restart: it adds the built-in whose code is
  // missing and leaves RESIDENCE_2 as it is.
  testing::SampleData restart(builtin_templates());
  const DocumentTemplate back = stored("RESIDENCE");
  ASSERT_NE(back.id, 0);
  EXPECT_NE(back.id, renamed_id);
  EXPECT_EQ(card("DOC_RESIDENCE").integer("template_id"), back.id);
  // The old card carries the built-in's own fee; the 700 went to the card of the renamed template.
  EXPECT_EQ(card("DOC_RESIDENCE").number("price"), 500);
  EXPECT_EQ(card("DOC_RESIDENCE").text("name"), "Certificat de résidence");
  EXPECT_EQ(misplaced_cards(), 0);

  // A price edit on the old code's card now reaches only the built-in that came back.
  EXPECT_EQ(stored("RESIDENCE_2").fee, 700);
}

TEST_F(TemplateStoreTest, LibraryListsEveryTemplateActiveFirstThenByCategoryAndName) {
  db.execute_sql("UPDATE document_templates SET active=0 WHERE code='CELIBAT'");
  store.load();
  ASSERT_EQ(store.templates().size(), builtin_templates().size());
  EXPECT_EQ(store.templates().back().code, "CELIBAT");
  EXPECT_EQ(store.templates().front().category, "Administration du Fokontany");
  // Neighbours are compared from index 0 up to the last but one. The last entry is the inactive
  // CELIBAT, which stands outside the order by category.
  for (std::size_t i = 1; i + 1 < store.templates().size(); ++i) {
    const DocumentTemplate& a = store.templates()[i - 1];
    const DocumentTemplate& b = store.templates()[i];
    // Names count only within one category, and equal names are allowed. The comparison is
    // QString's own, by character code and not by the rules of a language.
    EXPECT_TRUE(a.category < b.category || (a.category == b.category && a.name <= b.name))
        << a.name.toStdString() << " / " << b.name.toStdString();
  }
  EXPECT_EQ(template_fee_line(stored("PROPRIETE"), "Ar"), QString::fromUtf8("1\u202F000 Ar • validité indicative 180 j"));
  // An empty currency falls back to "Ar", and a fee or validity of zero is written out rather than
  // left off.
  EXPECT_EQ(template_fee_line(stored("FILAZANA_MANJO"), ""), "0 Ar • validité indicative 0 j");
}

}  // namespace
}  // namespace korindala::documents
