/*
 * Exercises editing, creating, linking, hiding and deleting service cards through CashStore. A
 * card row is turned into form values, the test changes some of them, and save_card writes them
 * back and returns an outcome; SQL reads then show the card, its template and the audit entry.
 * Saving the card of a paper also writes to the template behind it. The store's lists are loaded
 * in SetUp and must be loaded again to show a saved change.
 */
#include <gtest/gtest.h>

#include "cash_fixture.h"
#include "documents/service_cards.h"

namespace korindala::documents {
namespace {

using foundation::FormValues;
using foundation::Row;

class ServiceCardsTest : public testing::CashTest {
 protected:
  // The base SetUp comes first, because the store loads its lists from the database that the
  // fixture prepares.
  void SetUp() override {
    CashTest::SetUp();
    store.load();
  }
  Row template_row(const QString& code) const { return one("SELECT * FROM document_templates WHERE code=?", {code}); }
  CashStore store;
};

// The paper's fee follows its tariff: card and template are written together, so the next
// issued paper records the new fee.
TEST_F(ServiceCardsTest, PaperTariffWritesBackToItsTemplate) {
  const Row residence = card("DOC_RESIDENCE");
  FormValues v = service_cards::values_of(residence);
  EXPECT_EQ(v["price"], "500");
  v["price"] = "750";
  // The outer spaces must be trimmed away, and the empty category must come back as "Autres
  // services", on the card and on the template alike.
  v["name"] = " Certificat de résidence (urgent) ";
  v["category"] = "";
  v["code"] = "AUTRE_CODE";  // a template's card always keeps "DOC_" + the template's code
  // The second argument is the id of the card to change; 0 in its place creates a new card.
  const cash::Outcome out = store.save_card(v, residence.integer("id"), 1);
  ASSERT_TRUE(out.stored) << out.message.toStdString();
  EXPECT_EQ(out.message, "Le tarif a été enregistré et la carte ÉDITION REÇU a été mise à jour.");

  const Row saved = card("DOC_RESIDENCE");
  EXPECT_EQ(saved.integer("id"), residence.integer("id"));
  EXPECT_EQ(saved.number("price"), 750);
  EXPECT_EQ(saved.text("name"), "Certificat de résidence (urgent)");
  EXPECT_EQ(saved.text("category"), "Autres services");
  const Row tmpl = template_row("RESIDENCE");
  EXPECT_EQ(tmpl.number("fee"), 750);
  EXPECT_EQ(tmpl.text("name"), "Certificat de résidence (urgent)");
  EXPECT_EQ(tmpl.text("category"), "Autres services");
  // typeof gives the type SQLite really stored: the price has to be a number, not the form's text
  // "750".
  EXPECT_EQ(one("SELECT typeof(price) t FROM service_catalog WHERE code='DOC_RESIDENCE'").text("t"), "real");

  const Row audit = last_audit();
  EXPECT_EQ(audit.text("action"), "MODIFICATION");
  EXPECT_EQ(audit.text("entity"), "TARIF_SERVICE");
  // An edit is journalled under the card's id, whereas a creation is journalled under its code.
  EXPECT_EQ(audit.text("entity_id"), residence.text("id"));
  EXPECT_EQ(audit.text("details"), "Certificat de résidence (urgent) — 750");
}

TEST_F(ServiceCardsTest, CardAndTemplateStandOrFallTogether) {
  // The trigger touches the template's fee and not the card. Without one shared transaction, the
  // card could be left at 900 while its template stays at 500.
  db_.execute_sql(
      "CREATE TRIGGER no_fee BEFORE UPDATE OF fee ON document_templates BEGIN SELECT RAISE(ABORT, 'refusé'); END");
  const Row residence = card("DOC_RESIDENCE");
  FormValues v = service_cards::values_of(residence);
  v["price"] = "900";
  const cash::Outcome out = store.save_card(v, residence.integer("id"), 1);
  EXPECT_FALSE(out.stored);
  EXPECT_TRUE(out.message.contains("refusé"));
  EXPECT_EQ(card("DOC_RESIDENCE").number("price"), 500);
  EXPECT_EQ(template_row("RESIDENCE").number("fee"), 500);
  // The journal entry belongs to the same unit of work, so a refused save leaves no trace of a
  // change that did not happen.
  EXPECT_EQ(total("SELECT COUNT(*) AS total FROM audit_logs WHERE entity='TARIF_SERVICE'"), 0);
}

TEST_F(ServiceCardsTest, NewCardsFromTheFormOrLinkedToATemplate) {
  // The number passed in becomes the tail of the code, so two new cards get different codes only
  // if the caller passes different numbers.
  FormValues v = service_cards::new_values(1773307800000);
  EXPECT_EQ(v["code"], "SERVICE_1773307800000");
  EXPECT_EQ(v["service_type"], "AUTRE_SERVICE");
  EXPECT_EQ(v["category"], "Autres services");
  EXPECT_EQ(v["active"], "1");
  EXPECT_EQ(v["show_in_flash"], "1");
  v["name"] = "Reliure de dossier";
  v["price"] = "300";
  v["show_in_flash"] = "0";
  const cash::Outcome created = store.save_card(v, 0, 1);
  ASSERT_TRUE(created.stored) << created.message.toStdString();
  const Row saved = one("SELECT * FROM service_catalog WHERE id=?", {created.id});
  EXPECT_EQ(saved.text("code"), "SERVICE_1773307800000");
  // A card without a template stores NULL as its link, not 0 or an empty text.
  EXPECT_TRUE(saved.is_null("template_id"));
  EXPECT_EQ(saved.integer("show_in_flash"), 0);
  EXPECT_EQ(last_audit().text("entity_id"), "SERVICE_1773307800000");
  EXPECT_EQ(last_audit().text("action"), "CREATION");

  // The same code again is refused by the database; its text is shown.
  const cash::Outcome twice = store.save_card(v, 0, 1);
  // With id 0 this is a second insert, so the code stored a moment ago breaks the UNIQUE
  // constraint.
  EXPECT_FALSE(twice.stored);
  EXPECT_TRUE(twice.message.contains("UNIQUE")) << twice.message.toStdString();

  // Choosing a template copies it; switching to another service drops the link.
  FormValues paper = service_cards::new_values(1);
  // Changes the form values in place: the code SERVICE_1 gives way to "DOC_" plus the template's
  // code, and the price is the template's fee.
  service_cards::link_template(paper, template_row("PROPRIETE"));
  EXPECT_EQ(paper["code"], "DOC_PROPRIETE");
  EXPECT_EQ(paper["price"], "1000");
  EXPECT_EQ(paper["category"], "Foncier et activité");
  service_cards::set_type(paper, cash::kAutreService);
  EXPECT_EQ(paper["template_id"], "");
}

TEST_F(ServiceCardsTest, RefusedTariffsStoreNothing) {
  const Row photocopy = card("SERVICE_PHOTOCOPIE");
  // Covers an empty, a negative and an unreadable price, and 1e999, which is beyond the range of a
  // double.
  for (const char* price : {"", "-1", "deux cents", "1e999"}) {
    // The values are read afresh for each price, so the price alone can cause the refusal.
    FormValues v = service_cards::values_of(photocopy);
    v["price"] = price;
    const cash::Outcome out = store.save_card(v, photocopy.integer("id"), 1);
    EXPECT_FALSE(out.stored);
    EXPECT_EQ(out.message, cash::kServiceInvalid) << price;
  }
  FormValues blank = service_cards::values_of(photocopy);
  blank["name"] = "  ";
  EXPECT_EQ(store.save_card(blank, photocopy.integer("id"), 1).message, cash::kServiceInvalid);
  // Zero is the lowest price accepted, for a service given free of charge.
  FormValues free = service_cards::values_of(photocopy);
  free["price"] = "0";
  EXPECT_TRUE(store.save_card(free, photocopy.integer("id"), 1).stored);
  EXPECT_EQ(card("SERVICE_PHOTOCOPIE").number("price"), 0);
}

TEST_F(ServiceCardsTest, HidingOrDeletingACard) {
  const Row photocopy = loaded_card(store, "SERVICE_PHOTOCOPIE");
  FormValues v = service_cards::values_of(photocopy);
  v["show_in_flash"] = "0";
  ASSERT_TRUE(store.save_card(v, photocopy.integer("id"), 1).stored);
  store.load();
  // The lists hold positions in store.cards(), not ids, so they must be used with the same load
  // that produced them.
  const auto has = [&](const std::vector<int>& rows) {
    for (int r : rows)
      if (store.cards()[std::size_t(r)].text("code") == "SERVICE_PHOTOCOPIE") return true;
    return false;
  };
  // A hidden card leaves the quick sale but stays in the tariff list, where it can still be found
  // and shown again.
  EXPECT_FALSE(has(store.quick_sale_cards(cash::kAllCategories, "")));
  EXPECT_TRUE(has(store.tariff_cards("")));

  store.cart().add(loaded_card(store, "SERVICE_LEGALISATION"));
  store.cart().add(loaded_card(store, "DOC_CELIBAT"));
  // Deleting a card also takes it out of the current cart, without a new load: of the two lines
  // added, only the certificate is left.
  store.delete_card(loaded_card(store, "SERVICE_LEGALISATION"), 1);
  EXPECT_EQ(store.cart().label(), "Certificat de célibat");
  EXPECT_FALSE(card("SERVICE_LEGALISATION").valid());
  const Row audit = last_audit();
  EXPECT_EQ(audit.text("action"), "SUPPRESSION");
  // The card's name goes into the journal because its row no longer exists to be looked up.
  EXPECT_EQ(audit.text("details"), "Légalisation / certification de document");
  EXPECT_EQ(cash::delete_card_question("Photocopie ou impression"),
            "Supprimer la carte « Photocopie ou impression » de la caisse ?");
}

}  // namespace
}  // namespace korindala::documents
