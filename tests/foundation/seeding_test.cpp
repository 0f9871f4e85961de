/*
 * Runs storage initialisation and default seeding against a real database, then reads the tables
 * back with SQL. Most scenarios follow one pattern: a first start, hand edits through SQL, a
 * second seeding, and a check of what was kept, repaired or added. The clock is fixed and the
 * initial password comes from the environment or from a provider that counts its calls, so the
 * year and the number of password requests are predictable.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "foundation/passwords.h"
#include "foundation/seeding.h"
#include "foundation/settings.h"
#include "support/temp_data_dir.h"

namespace korindala::foundation {
namespace {

// The two seeds differ on purpose. The first has a category and a fee of 500; the second has an
// empty category and a fee of 0, which exercises the default category and a free card.
const std::vector<TemplateSeed> kTemplates = {
    {"RESIDENCE", "Certificat de résidence", "Identité et résidence", "Corps {{NOM_COMPLET}}", 500, 30},
    {"FILAZANA_MANJO", "Filazana manjo", "", "Lahatsoratra", 0, 0},
};

// Holds the state of one test. The environment variable and the fixed clock belong to the whole
// process, so they are reset on both sides of a test and cannot leak into the next one.
class SeedingTest : public testing::TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    // A value inherited from the shell would be used before the provider, and the tests that
    // expect asked to be 1 would fail.
    qunsetenv(kInitialPasswordVariable);
    set_fixed_date_time(QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC));
  }
  void TearDown() override {
    qunsetenv(kInitialPasswordVariable);
    set_fixed_date_time(std::nullopt);
    TempDataDir::TearDown();
  }

  // The provider of a start: counts its calls.
  InitialPasswordProvider provider(std::optional<QString> typed = QStringLiteral("choisi-ici")) {
    // The lambda keeps a pointer to the fixture and its own copy of the typed answer. Several
    // providers made in one test add to the same counter; an empty optional plays the user
    // cancelling.
    return make_initial_password_provider([this, typed] {
      ++asked;
      return typed;
    });
  }

  // Whole tables as text, timestamps included: a second start must leave them identical.
  QString dump() const {
    QString out;
    for (const char* table : {"settings", "document_templates", "service_catalog", "users"}) {
      // Rowid order makes the text repeatable, and it also reveals a row that was deleted and
      // inserted again at another place.
      const Rows rows = db.query_rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
      for (const Row& r : rows) {
        const auto map = r.to_text_map();
        for (auto it = map.cbegin(); it != map.cend(); ++it) out += it.key() + '=' + it.value() + ';';
        out += '\n';
      }
    }
    return out;
  }

  CoreClient db;
  int asked = 0;
};

TEST_F(SeedingTest, FirstStartSeedsSettingsTemplatesCardsAndAdministrator) {
  // Set after SetUp has cleared the variable and before the start that reads it; TearDown removes
  // it again.
  qputenv(kInitialPasswordVariable, "installation-1");
  const StorageStatus status = initialize_storage(kTemplates, provider());
  EXPECT_FALSE(status.browser_mode);
  EXPECT_TRUE(status.administrator_created);
  EXPECT_EQ(asked, 0);  // the environment came first

  // Settings in the seeded order, with their values.
  const Rows settings = db.query_rows("SELECT key, value FROM settings ORDER BY rowid");
  const auto expected = seeded_settings("2026");
  // The sizes are asserted, not just expected, because the loop below indexes both lists with the
  // same counter.
  ASSERT_EQ(settings.size(), expected.size());
  ASSERT_EQ(expected.size(), 25u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(settings[i].text("key"), expected[i].first);
    EXPECT_EQ(settings[i].text("value"), expected[i].second);
  }
  const SettingsMap map = load_settings();
  EXPECT_EQ(map.value("footer_text"), "Document généré hors ligne par Korindala");
  EXPECT_EQ(map.value("fiscal_year"), "2026");
  EXPECT_EQ(map.value("require_login"), "1");

  const Rows templates = db.query_rows("SELECT * FROM document_templates ORDER BY id");
  ASSERT_EQ(templates.size(), 2u);
  EXPECT_EQ(templates[0].integer("id"), 1);
  EXPECT_EQ(templates[0].text("body"), "Corps {{NOM_COMPLET}}");
  EXPECT_EQ(templates[0].text("header_mode"), "AUTO");
  EXPECT_EQ(templates[1].text("code"), "FILAZANA_MANJO");

  const Rows cards = db.query_rows(
      "SELECT code, service_type, template_id, name, category, price, active, show_in_flash "
      "FROM service_catalog ORDER BY id");
  // Five cards are two made from the templates plus three fixed services, and ordering by id shows
  // that the template cards are inserted first.
  ASSERT_EQ(cards.size(), 5u);
  EXPECT_EQ(cards[0].text("code"), "DOC_RESIDENCE");
  EXPECT_EQ(cards[0].text("service_type"), "PAPIER_ADMINISTRATIF");
  // The card takes its price from the template's fee, here 500, and points to the template by id.
  EXPECT_EQ(cards[0].integer("template_id"), 1);
  EXPECT_EQ(cards[0].number("price"), 500);
  EXPECT_EQ(cards[1].text("category"), "Documents administratifs");  // empty category
  EXPECT_EQ(cards[2].text("code"), "SERVICE_LEGALISATION");
  EXPECT_EQ(cards[2].text("name"), "Légalisation / certification de document");
  EXPECT_EQ(cards[2].text("category"), "Quittances / droits");
  EXPECT_EQ(cards[3].number("price"), 200);
  EXPECT_EQ(cards[4].text("code"), "SERVICE_FICHE_MENAGE");
  EXPECT_EQ(cards[4].text("service_type"), "AUTRE_SERVICE");

  const Rows users = db.query_rows("SELECT * FROM users");
  ASSERT_EQ(users.size(), 1u);
  const Row admin = users.first();
  EXPECT_EQ(admin.text("username"), "admin");
  EXPECT_EQ(admin.text("full_name"), "Administrateur");
  EXPECT_EQ(admin.text("role"), "ADMIN");
  EXPECT_EQ(admin.integer("active"), 1);
  // A password taken from the environment must be changed at first login, unlike one typed by the
  // user, which a later test covers.
  EXPECT_EQ(admin.integer("must_change_password"), 1);
  EXPECT_TRUE(admin.text("password_hash").startsWith("$argon2id$"));
  // The hash cannot be compared with a fixed text, because Argon2 output depends on a salt; the
  // prefix and a verification are checked instead.
  EXPECT_TRUE(verify_password("installation-1", admin.text("password_hash")));
}

TEST_F(SeedingTest, SecondStartChangesNothingAndKeepsEdits) {
  initialize_storage(kTemplates, provider());
  EXPECT_EQ(asked, 1);
  // One edit in each of three seeded tables, so a seeding step that overwrites existing rows shows
  // up in the dump whichever table it touches.
  db.execute_sql("UPDATE settings SET value='Ambohitsoa' WHERE key='fokontany'");
  db.execute_sql("UPDATE document_templates SET body='Texte local', fee=800 WHERE code='RESIDENCE'");
  db.execute_sql("UPDATE service_catalog SET price=900 WHERE code='SERVICE_PHOTOCOPIE'");
  const QString before = dump();

  // The clock moves into the next year before the second start, so a rewritten timestamp or a
  // recomputed fiscal year would differ from the first dump.
  set_fixed_date_time(QDateTime(QDate(2027, 1, 2), QTime(9, 0), Qt::UTC));
  const StorageStatus again = initialize_storage(kTemplates, provider());
  EXPECT_FALSE(again.administrator_created);
  EXPECT_EQ(asked, 1);  // not asked again
  EXPECT_EQ(dump(), before);
  EXPECT_EQ(load_settings().value("fiscal_year"), "2026");  // does not advance by itself
}

TEST_F(SeedingTest, MissingCardsAndTemplatesComeBackAtTheNextStart) {
  initialize_storage(kTemplates, provider());
  // A template added by hand, outside the seed list, must get a card as well. Its fee of 750 and
  // its inactive state are values no built-in seed has, so they can only come from this row.
  db.execute_sql(
      "INSERT INTO document_templates(code, name, category, body, fee, active) "
      "VALUES('ATTESTATION_LOCALE', 'Attestation', '', 'x', 750, 0)");
  db.execute_sql("DELETE FROM service_catalog WHERE code IN ('DOC_RESIDENCE', 'SERVICE_PHOTOCOPIE')");
  // Renaming frees the code RESIDENCE. With its card deleted just above, seeding has to create
  // cards for both the renamed template and the new one.
  db.execute_sql("UPDATE document_templates SET code='RESIDENCE_2' WHERE code='RESIDENCE'");

  seed_defaults(kTemplates, provider());

  const Row custom = db.query_rows("SELECT * FROM service_catalog WHERE code='DOC_ATTESTATION_LOCALE'").first();
  ASSERT_TRUE(custom.valid());
  EXPECT_EQ(custom.number("price"), 750);
  EXPECT_EQ(custom.integer("active"), 0);
  EXPECT_EQ(custom.text("category"), "Documents administratifs");
  EXPECT_EQ(db.query_total("SELECT price AS total FROM service_catalog WHERE code='SERVICE_PHOTOCOPIE'"), 200);
  // The renamed built-in keeps its row; the old code comes back as a new template with a card.
  EXPECT_EQ(db.query_total("SELECT COUNT(*) AS total FROM document_templates WHERE code IN "
                           "('RESIDENCE', 'RESIDENCE_2')"),
            2);
  EXPECT_EQ(db.query_total("SELECT COUNT(*) AS total FROM service_catalog WHERE code IN "
                           "('DOC_RESIDENCE', 'DOC_RESIDENCE_2')"),
            2);
  // Each card is linked to the template of its own code, not to the one it was made for.
  EXPECT_EQ(db.query_total("SELECT COUNT(*) AS total FROM service_catalog sc JOIN document_templates t "
                           "ON t.id = sc.template_id WHERE sc.code = 'DOC_' || t.code"),
            4);
}

// A card wrongly linked by hand is linked to its own template and takes its values; a card
// whose template is gone is unlinked; an "AUTRE_SERVICE" card is never touched.
TEST_F(SeedingTest, CardsFollowTheTemplateOfTheirOwnCode) {
  initialize_storage(kTemplates, provider());
  const qint64 residence = db.query_total("SELECT id AS total FROM document_templates WHERE code='RESIDENCE'");
  const qint64 manjo = db.query_total("SELECT id AS total FROM document_templates WHERE code='FILAZANA_MANJO'");
  // The card now points to the wrong template and has a price of 1, which matches neither fee.
  // Afterwards 0 proves the values were taken from its own template, not from RESIDENCE at 500.
  db.execute_sql("UPDATE service_catalog SET template_id=?, price=1 WHERE code='DOC_FILAZANA_MANJO'", {residence});
  // DOC_DISPARU has no template of its code, although its link points to an existing one.
  // DOC_RESIDENCE_AUTRE has the same link and also a code without a template, but its service type
  // exempts it.
  db.execute_sql(
      "INSERT INTO service_catalog(code, service_type, template_id, name, price) "
      "VALUES('DOC_DISPARU', 'PAPIER_ADMINISTRATIF', ?, 'Disparu', 10), "
      "('DOC_RESIDENCE_AUTRE', 'AUTRE_SERVICE', ?, 'Autre', 20)",
      {residence, residence});

  seed_defaults(kTemplates, provider());

  const Row manjo_card = db.query_rows("SELECT * FROM service_catalog WHERE code='DOC_FILAZANA_MANJO'").first();
  EXPECT_EQ(manjo_card.integer("template_id"), manjo);
  EXPECT_EQ(manjo_card.number("price"), 0);
  EXPECT_EQ(manjo_card.text("category"), "Documents administratifs");
  EXPECT_TRUE(db.query_rows("SELECT template_id FROM service_catalog WHERE code='DOC_DISPARU'").first().is_null(
      "template_id"));
  EXPECT_EQ(db.query_total("SELECT template_id AS total FROM service_catalog WHERE code='DOC_RESIDENCE_AUTRE'"),
            residence);
}

TEST_F(SeedingTest, AdministratorOnlyForAnEmptyUserTable) {
  initialize_storage(kTemplates, provider());
  // An inactive account still counts as a user: the rule looks at whether the table has rows, not
  // at whether someone can log in.
  db.execute_sql("UPDATE users SET active=0");
  seed_defaults(kTemplates, provider());
  EXPECT_EQ(db.query_total("SELECT COUNT(*) AS total FROM users"), 1);
  EXPECT_EQ(asked, 1);
}

TEST_F(SeedingTest, TypedPasswordNeedsNoChangeAndCancelLeavesNoAdministrator) {
  // Cancelling is not an error: the start completes, reports the missing administrator and leaves
  // the users table empty.
  const StorageStatus cancelled = initialize_storage(kTemplates, provider(std::nullopt));
  EXPECT_TRUE(cancelled.administrator_missing);
  EXPECT_FALSE(cancelled.administrator_created);
  EXPECT_EQ(db.query_total("SELECT COUNT(*) AS total FROM users"), 0);
  EXPECT_EQ(db.query_total("SELECT COUNT(*) AS total FROM settings"), 25);  // the rest is seeded

  // Since the table is still empty, the next start asks again, and this time the typed answer
  // creates the account.
  const StorageStatus typed = initialize_storage(kTemplates, provider(QStringLiteral("mon-secret")));
  EXPECT_TRUE(typed.administrator_created);
  const Row admin = db.query_rows("SELECT * FROM users").first();
  EXPECT_EQ(admin.integer("must_change_password"), 0);
  EXPECT_NE(admin.text("password_hash"), "mon-secret");
  EXPECT_TRUE(check_credentials("admin", "mon-secret").has_value());
}

TEST_F(SeedingTest, FailingStatementStopsStartupWithItsText) {
  // The tables must exist before one can be dropped. Seeding is then called directly, so the
  // failure comes from the seeding step itself.
  db.init_database();
  db.execute_sql("DROP TABLE service_catalog");
  try {
    seed_defaults(kTemplates, provider());
    // FAIL leaves the test at once, so the count at the end is checked only after the expected
    // error was caught.
    FAIL() << "no error";
  } catch (const CoreError& e) {
    EXPECT_TRUE(e.text().contains("service_catalog")) << e.what();
  }
  EXPECT_EQ(db.query_total("SELECT COUNT(*) AS total FROM settings"), 25);  // earlier steps stay
}

}  // namespace
}  // namespace korindala::foundation
