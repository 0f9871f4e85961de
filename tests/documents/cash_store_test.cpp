/*
 * Runs the cash desk's store against an SQLite database: cart lines become a receipt entry, form
 * values become an expense or a special receipt, and the tests read the rows, the audit log and
 * the messages back. The store's lists and totals are filled by load(), so a test that writes to
 * the tables itself, or wants its new entries listed, calls load() again before looking. Entry ids
 * and receipt serials run on through a test, so many expected numbers depend on how many entries
 * were saved before them and in which order.
 */
#include <gtest/gtest.h>

#include "cash_fixture.h"
#include "documents/pdf/receipt_layout.h"
#include "documents/service_cards.h"

namespace korindala::documents {
namespace {

using foundation::FormValues;
using foundation::Row;

// New forms are expected to carry the date 2026-03-12 without any test setting it, so the expected
// dates and the REC/2026 numbers depend on that day being the default.
class CashStoreTest : public testing::CashTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, because load() reads the database that it has to have prepared.
    CashTest::SetUp();
    store.load();
  }
  // The card is taken from the store, so a test that changes a price in the table calls load()
  // before adding the card.
  void add(const QString& code) { store.cart().add(loaded_card(store, code)); }
  // Every field but the payer keeps its default, which amounts to a cash payment of the day;
  // neither a reference nor a payment date has to be given.
  CheckoutForm paying(const QString& payer = QStringLiteral("RAKOTO Jean")) {
    CheckoutForm form = CashStore::new_checkout_form();
    form.payer_name = payer;
    return form;
  }
  // A sale of one photocopy; returns its outcome.
  cash::Outcome sell(const QString& date = QStringLiteral("2026-03-12")) {
    // Relies on an empty cart. A checkout that succeeds empties it, while a refused one would
    // leave its photocopy behind and the next sale would charge 400 instead of 200.
    add("SERVICE_PHOTOCOPIE");
    CheckoutForm form = paying();
    form.encashment_date = date;
    return store.checkout(form, 1);
  }
  cash::Outcome save_expense(const QString& label = QStringLiteral("Rame de papier")) {
    FormValues v = CashStore::new_entry_values(cash::kDepense);
    v["label"] = label;
    v["amount"] = "15000";
    // The id 0 asks for a new entry, whereas the id of a stored row edits that row; the last
    // argument ends up in created_by. An expense uses up an id but gets no receipt number, which
    // the numbering tests rely on.
    return store.save_entry(v, 0, 1);
  }
  CashStore store;
};

TEST_F(CashStoreTest, CartLinesQuantitiesLabelAndItems) {
  // Adding a card that is already in the cart raises the quantity of its line: three adds give one
  // line of 3, and the label shows it as "x3".
  for (int i = 0; i < 3; ++i) add("SERVICE_LEGALISATION");
  ASSERT_EQ(store.cart().lines().size(), 1u);
  EXPECT_EQ(store.cart().lines()[0].quantity, 3);
  EXPECT_EQ(store.cart().label(), "Légalisation / certification de document x3");

  store.cart().clear();
  add("DOC_RESIDENCE");
  add("SERVICE_PHOTOCOPIE");
  add("DOC_RESIDENCE");
  // Lines keep the order in which their cards were first added, and a quantity of 1 gets no
  // suffix. The total is 2 × 500 + 1 × 200 = 1200, and article_count() adds up the quantities (2 +
  // 1) rather than counting the two lines.
  EXPECT_EQ(store.cart().label(), "Certificat de résidence x2, Photocopie ou impression");
  EXPECT_EQ(store.cart().total(), 1200);
  EXPECT_EQ(store.cart().article_count(), 3);
  const qint64 residence = card("DOC_RESIDENCE").integer("id"), photocopy = card("SERVICE_PHOTOCOPIE").integer("id");
  // The JSON is compared as text, so the order of the keys counts as much as their values. Each
  // line's total is price × quantity, here 500 × 2 = 1000. The ids are read from the database, so
  // the test does not depend on the order in which the cards were created.
  EXPECT_EQ(store.cart().items_json(),
            QStringLiteral(R"([{"id":%1,"code":"DOC_RESIDENCE","name":"Certificat de résidence",)"
                           R"("category":"Identité et résidence","price":500,"quantity":2,"total":1000},)"
                           R"({"id":%2,"code":"SERVICE_PHOTOCOPIE","name":"Photocopie ou impression",)"
                           R"("category":"Autres services","price":200,"quantity":1,"total":200}])")
                .arg(residence)
                .arg(photocopy));

  store.cart().decrease(1);  // never below 1
  EXPECT_EQ(store.cart().lines()[1].quantity, 1);
  store.cart().increase(1);
  store.cart().remove(0);
  EXPECT_EQ(store.cart().label(), "Photocopie ou impression x2");
}

TEST_F(CashStoreTest, CheckoutRecordsOneReceiptEmptiesTheCartAndPrintsTheStoredEntry) {
  // The household is created inside the argument list, so that its id exists before the resident
  // refers to it. The store was already loaded in SetUp(), hence the second load() before the
  // resident can be chosen.
  const qint64 resident = data_->resident({{"last_name", "RAKOTOARISOA"}, {"first_names", "Hery"},
                                           {"household_id", data_->household({{"address", "Lot II A 12"},
                                                                              {"sector", "Ambohitsoa Nord"}})}});
  store.load();
  add("DOC_RESIDENCE");
  add("DOC_RESIDENCE");
  add("SERVICE_PHOTOCOPIE");
  CheckoutForm form = CashStore::new_checkout_form();
  ASSERT_EQ(store.resident_count(), 1);
  // Choosing a resident fills in the id, the name and an address made of the household's address
  // and sector, joined by a dash.
  CashStore::choose_resident(form, store.resident(0));
  EXPECT_EQ(form.resident_id, resident);
  EXPECT_EQ(form.payer_address, "Lot II A 12 — Ambohitsoa Nord");
  // The spaces around the payer here and around the reference below are deliberate: the stored row
  // must hold both texts trimmed.
  form.payer_name = "  " + form.payer_name + " ";
  form.payment_method = cash::kMobileMoney;
  form.reference = " MP123 ";
  form.payment_date = "2026-03-11";

  const cash::Outcome out = store.checkout(form, 1);
  ASSERT_TRUE(out.stored) << out.message.toStdString();
  EXPECT_EQ(out.receipt_number, "REC/2026/00001");
  EXPECT_EQ(out.message, "Paiement enregistré sous le reçu REC/2026/00001. Choisissez maintenant l’emplacement du "
                         "PDF en deux exemplaires.");
  EXPECT_TRUE(store.cart().empty());

  // SQLite is asked for the type itself, because an amount stored as an integer would compare
  // equal to 1200 just the same; the column must hold a real.
  const Row e = one("SELECT *, typeof(amount) amount_type FROM cash_entries WHERE id=?", {out.id});
  EXPECT_EQ(e.text("entry_type"), "RECETTE");
  // The entry is dated by the encashment, 12 March, while payment_date keeps the Mobile Money date
  // of the day before. The two must not be swapped.
  EXPECT_EQ(e.text("entry_date"), "2026-03-12");
  EXPECT_EQ(e.text("category"), "Édition reçu");
  EXPECT_EQ(e.text("label"), "Certificat de résidence x2, Photocopie ou impression");
  EXPECT_EQ(e.number("amount"), 1200);
  EXPECT_EQ(e.text("amount_type"), "real");
  EXPECT_EQ(e.text("payer_name"), "RAKOTOARISOA Hery");
  EXPECT_EQ(e.text("payment_method"), "Mobile Money");
  EXPECT_EQ(e.text("reference"), "MP123");
  EXPECT_EQ(e.text("payment_date"), "2026-03-11");
  EXPECT_EQ(e.text("notes"), "Encaissement depuis ÉDITION REÇU");
  EXPECT_EQ(e.integer("created_by"), 1);
  EXPECT_TRUE(e.text("items_json").startsWith(R"([{"id":)"));

  // The receipt comes from the stored row, not from the form.
  ASSERT_TRUE(out.receipt.valid());
  const pdf::ReceiptEntry printed = pdf::receipt_entry_from_row(out.receipt);
  EXPECT_EQ(printed.payer_name, "RAKOTOARISOA Hery");
  EXPECT_EQ(printed.receipt_number, "REC/2026/00001");
  EXPECT_EQ(pdf::receipt_purpose(printed), "Certificat de résidence x2, Photocopie ou impression");

  const Row audit = last_audit();
  EXPECT_EQ(audit.text("action"), "ENCAISSEMENT");
  EXPECT_EQ(audit.text("entity"), "CAISSE");
  EXPECT_EQ(audit.text("entity_id"), "REC/2026/00001");
  // The expected amount is built with format_amount() rather than typed, so the check follows the
  // program's own number format.
  EXPECT_EQ(audit.text("details"), QString("RAKOTOARISOA Hery — ") + foundation::format_amount(1200.0));

  // Cash: no reference, the encashment date as payment date; the next form keeps the
  // Mobile Money payment date only.
  const CheckoutForm next = CashStore::form_after_checkout(form);
  EXPECT_EQ(next.payer_name, "");
  EXPECT_EQ(next.payment_method, cash::kCash);
  EXPECT_EQ(next.payment_date, "2026-03-11");
  add("SERVICE_PHOTOCOPIE");
  CheckoutForm cash_form = paying();
  // A reference typed into a cash form is dropped without a refusal, so text left in that field
  // does not reach the stored row.
  cash_form.reference = "ignoré";
  const cash::Outcome second = store.checkout(cash_form, 1);
  const Row c = one("SELECT * FROM cash_entries WHERE id=?", {second.id});
  EXPECT_EQ(c.text("reference"), "");
  EXPECT_EQ(c.text("payment_date"), "2026-03-12");
  EXPECT_EQ(c.text("payment_method"), "Espèces");
}

TEST_F(CashStoreTest, CheckoutRefusalsComeBeforeNumberingAndKeepTheCart) {
  struct Case {
    bool with_cart;
    const char* payer;
    const char* method;
    const char* reference;
    const char* payment_date;
    const char* date;
    QString message;
  };
  // Each row breaks one rule and keeps the others satisfied, so the message tells which check
  // answered. A payer or reference made of spaces counts as missing. 2026-02-30 has the right
  // shape but is no real day, while 12/03/2026 is a real day in the wrong shape.
  const Case cases[] = {
      {false, "RAKOTO", "Espèces", "", "", "2026-03-12", cash::kEmptyCart},
      {true, "   ", "Espèces", "", "", "2026-03-12", cash::kPayerRequired},
      {true, "RAKOTO", "Mobile Money", " ", "2026-03-12", "2026-03-12", cash::kMobileMoneyRequired},
      {true, "RAKOTO", "Mobile Money", "MP1", "", "2026-03-12", cash::kMobileMoneyRequired},
      {true, "RAKOTO", "Espèces", "", "", "", cash::kEncashmentDateInvalid},
      {true, "RAKOTO", "Espèces", "", "", "2026-02-30", cash::kEncashmentDateInvalid},
      {true, "RAKOTO", "Espèces", "", "", "12/03/2026", cash::kEncashmentDateInvalid},
  };
  for (const Case& c : cases) {
    // A refused sale keeps its cart, so without this the photocopies of earlier cases would pile
    // up from one case to the next.
    store.cart().clear();
    if (c.with_cart) add("SERVICE_PHOTOCOPIE");
    CheckoutForm form;
    form.payer_name = c.payer;
    form.payment_method = c.method;
    form.reference = c.reference;
    form.payment_date = c.payment_date;
    form.encashment_date = c.date;
    const cash::Outcome out = store.checkout(form, 1);
    EXPECT_FALSE(out.stored);
    EXPECT_EQ(out.message, c.message) << c.date;
    EXPECT_EQ(store.cart().empty(), !c.with_cart);
  }
  // Counted once after all the cases: a single entry or audit row left by one of the refusals is
  // enough to fail here.
  EXPECT_EQ(entry_count(), 0);
  EXPECT_EQ(total("SELECT COUNT(*) AS total FROM audit_logs WHERE entity='CAISSE'"), 0);
}

// The receipt was stored but could not be read back: the sale stands once, the cart is empty so
// a second click cannot record it again, and the message still names the receipt.
TEST_F(CashStoreTest, CheckoutWhoseReadBackFailsIsRecordedOnce) {
  // The second argument is the function that reads an entry back by its id once it is stored. When
  // it throws, the entry and its audit row are already in place, so checkout() has to report the
  // error inside its message instead of letting the exception out.
  CashStore failing(QStringLiteral("Ar"), [](qint64) -> Row { throw foundation::CoreError(QStringLiteral("base verrouillée")); });
  failing.load();
  // The card goes into this store's own cart; the fixture's add() and sell() work on `store` and
  // would leave this one empty.
  failing.cart().add(loaded_card(failing, "SERVICE_PHOTOCOPIE"));
  const cash::Outcome out = failing.checkout(paying(), 1);
  EXPECT_TRUE(out.stored);
  EXPECT_FALSE(out.receipt.valid());
  EXPECT_TRUE(out.message.contains("REC/2026/00001")) << out.message.toStdString();
  EXPECT_TRUE(out.message.contains("base verrouillée"));
  EXPECT_TRUE(failing.cart().empty());

  // This is the second click. It stops at the empty cart, and that is what keeps the counts below
  // at one entry and one audit row.
  const cash::Outcome again = failing.checkout(paying(), 1);
  EXPECT_FALSE(again.stored);
  EXPECT_EQ(again.message, cash::kEmptyCart);
  EXPECT_EQ(entry_count(), 1);
  EXPECT_EQ(total("SELECT COUNT(*) AS total FROM audit_logs WHERE action='ENCAISSEMENT'"), 1);
}

TEST_F(CashStoreTest, ReceiptNumbersFollowTheEntriesWhateverTheirTypeOrYear) {
  // Twelve entries of three kinds follow: expenses take ids 1 to 4 without a number, sales ids 5
  // to 8, special receipts ids 9 to 12. The next serial is therefore 13, although only eight
  // receipts exist.
  for (int i = 0; i < 4; ++i) save_expense();
  for (int i = 0; i < 4; ++i) sell(i % 2 ? "2025-12-31" : "2026-03-12");
  for (int i = 0; i < 4; ++i) {
    FormValues v = CashStore::new_entry_values(cash::kRecetteParticuliere);
    v["label"] = "Don";
    v["amount"] = "1000";
    ASSERT_TRUE(store.save_entry(v, 0, 1).stored);
  }
  EXPECT_EQ(entry_count(), 12);
  // The date supplies only the year of the number; the two sales dated 2025 neither restart nor
  // split the serial. Asking twice gives 00013 both times, so next_receipt_number() reserves
  // nothing.
  EXPECT_EQ(store.next_receipt_number("2026-01-05"), "REC/2026/00013");
  EXPECT_EQ(store.next_receipt_number("2026-11-30"), "REC/2026/00013");
  EXPECT_EQ(sell("2026-01-05").receipt_number, "REC/2026/00013");
  // The last special receipt carried its entry's id.
  EXPECT_EQ(one("SELECT receipt_number FROM cash_entries WHERE id=12").text("receipt_number"), "REC/2026/00012");
}

TEST_F(CashStoreTest, ReceiptSerialIsNeverGivenTwice) {
  sell();
  const cash::Outcome newest = sell();
  EXPECT_EQ(newest.receipt_number, "REC/2026/00002");
  // Deleting the newest entry does not hand its number to the next payer.
  store.load();
  store.delete_entry(one("SELECT * FROM cash_entries WHERE id=?", {newest.id}), 1);
  // The deleted entry had id 2, and this sale gets id 3 and serial 3. Taking the highest serial
  // among the remaining rows would give 1 + 1 = 2 and repeat the deleted number.
  EXPECT_EQ(sell().receipt_number, "REC/2026/00003");

  // An expense edited into a special receipt takes a serial without a new id…
  const cash::Outcome expense = save_expense();
  // Asserted because the queries below name entry 4 literally.
  ASSERT_EQ(expense.id, 4);
  FormValues v = CashStore::entry_values(one("SELECT * FROM cash_entries WHERE id=?", {expense.id}));
  CashStore::set_entry_type(v, cash::kRecetteParticuliere);
  ASSERT_TRUE(store.save_entry(v, expense.id, 1).stored);
  // The expense has already used up id 4, so its receipt takes serial 5. From here on the serials
  // run ahead of the ids.
  EXPECT_EQ(one("SELECT receipt_number FROM cash_entries WHERE id=4").text("receipt_number"), "REC/2026/00005");
  // …and the next checkout does not get it again.
  EXPECT_EQ(sell().receipt_number, "REC/2026/00006");
  // The latest sale has id 5 but serial 6, since 5 already stands on entry 4; a number made from
  // the id alone would show up twice here. Expenses are left out because their empty numbers would
  // form a group of their own.
  EXPECT_EQ(total("SELECT COUNT(*) AS total FROM (SELECT receipt_number FROM cash_entries WHERE receipt_number<>'' "
                  "GROUP BY receipt_number HAVING COUNT(*)>1)"),
            0);

  // A store loaded earlier still sees the receipts stored since, and a store loaded now sees
  // the serials stored ahead of the counter.
  CashStore earlier;
  // Loaded before the next sale and not again after it, so the 00008 it proposes below has to take
  // account of a receipt that was not there when it loaded.
  earlier.load();
  const cash::Outcome later = sell();
  EXPECT_EQ(later.receipt_number, "REC/2026/00007");
  EXPECT_EQ(earlier.next_receipt_number("2026-03-12"), "REC/2026/00008");
  // Puts the highest serial, 41, on a receipt of another year. The next number for 2026 is 42, so
  // serials are compared across years and not just within the year asked for.
  db_.execute_sql("UPDATE cash_entries SET receipt_number='REC/2025/00041' WHERE id=1");
  CashStore fresh;
  fresh.load();
  EXPECT_EQ(fresh.next_receipt_number("2026-03-12"), "REC/2026/00042");
}

TEST_F(CashStoreTest, EntriesNewestFirstAndResidentsByName) {
  // Ids 1, 2 and 3 get 1, 5 and 1 March. The expected order 2, 3, 1 is by date descending, then by
  // id descending for the two entries of the same day.
  for (const char* date : {"2026-03-01", "2026-03-05", "2026-03-01"}) {
    FormValues v = CashStore::new_entry_values(cash::kDepense);
    v["label"] = "Achat";
    v["amount"] = "100";
    v["entry_date"] = date;
    store.save_entry(v, 0, 1);
  }
  for (const char* name : {"RABE", "ANDRIA", "RAKOTO"}) data_->resident({{"last_name", name}, {"first_names", "Soa"}});
  // AAA would sort first, but a resident with the status PARTI is not offered, so three of the
  // four remain. ANDRIA was created second, hence POP-000002 next to the name.
  data_->resident({{"last_name", "AAA"}, {"status", "PARTI"}});
  store.load();
  ASSERT_EQ(store.entry_count(), 3);
  EXPECT_EQ(store.entry(0).integer("id"), 2);
  EXPECT_EQ(store.entry(1).integer("id"), 3);
  EXPECT_EQ(store.entry(2).integer("id"), 1);
  ASSERT_EQ(store.resident_count(), 3);
  EXPECT_EQ(CashStore::resident_choice(store.resident(0)), "ANDRIA Soa — POP-000002");
  EXPECT_EQ(store.resident(2).text("last_name"), "RAKOTO");
}

TEST_F(CashStoreTest, ExpensesAndSpecialReceipts) {
  const cash::Outcome expense = save_expense("  Rame de papier ");
  ASSERT_TRUE(expense.stored);
  EXPECT_EQ(expense.message, "Écriture enregistrée.");
  EXPECT_FALSE(expense.receipt.valid());
  const Row e = one("SELECT *, typeof(amount) amount_type FROM cash_entries WHERE id=?", {expense.id});
  EXPECT_EQ(e.text("entry_type"), "DEPENSE");
  EXPECT_EQ(e.text("category"), "Fournitures");
  EXPECT_EQ(e.text("label"), "Rame de papier");
  EXPECT_EQ(e.text("receipt_number"), "");
  EXPECT_EQ(e.text("amount_type"), "real");
  EXPECT_EQ(e.integer("created_by"), 1);
  // Without a receipt number the audit row names the entry by its label; the special receipt
  // further down is named by its number.
  EXPECT_EQ(last_audit().text("entity_id"), "Rame de papier");

  FormValues v = CashStore::new_entry_values(cash::kRecetteParticuliere);
  EXPECT_EQ(v["category"], "Contribution communautaire");
  v["label"] = "Subvention de la commune";
  // A space between the thousands is accepted, and the amount is read as 1500.
  v["amount"] = "1 500";
  v["document_number"] = "FKT/2026/00004";
  const cash::Outcome special = store.save_entry(v, 0, 1);
  ASSERT_TRUE(special.stored);
  // The expense before it took id 1, so the first receipt of this test is already numbered 00002.
  EXPECT_EQ(special.message, "Recette particulière enregistrée sous REC/2026/00002.");
  ASSERT_TRUE(special.receipt.valid());
  EXPECT_EQ(pdf::receipt_entry_from_row(special.receipt).amount, 1500);
  EXPECT_EQ(special.receipt.text("document_number"), "FKT/2026/00004");
  const Row audit = last_audit();
  EXPECT_EQ(audit.text("action"), "CREATION");
  EXPECT_EQ(audit.text("entity_id"), "REC/2026/00002");
  EXPECT_EQ(audit.text("details"), "Subvention de la commune");
}

TEST_F(CashStoreTest, EntryRefusalsStoreNothing) {
  struct Case {
    const char* type;
    const char* label;
    const char* amount;
    const char* method;
    const char* reference;
    const char* date;
    QString message;
  };
  // The first five rows leave the label or the amount unusable: blank, empty, zero, in words or
  // negative, all with the same message. The Mobile Money row has to be a special receipt, since
  // an expense without a reference is accepted below. 2026-13-01 has the right shape but no such
  // month.
  const Case cases[] = {
      {"DEPENSE", " ", "100", "Espèces", "", "2026-03-12", cash::kLabelAmountRequired},
      {"DEPENSE", "Achat", "", "Espèces", "", "2026-03-12", cash::kLabelAmountRequired},
      {"DEPENSE", "Achat", "0", "Espèces", "", "2026-03-12", cash::kLabelAmountRequired},
      {"DEPENSE", "Achat", "douze", "Espèces", "", "2026-03-12", cash::kLabelAmountRequired},
      {"DEPENSE", "Achat", "-500", "Espèces", "", "2026-03-12", cash::kLabelAmountRequired},
      {"RECETTE_PARTICULIERE", "Don", "500", "Mobile Money", "", "2026-03-12", cash::kEntryMobileMoneyRequired},
      {"RECETTE_PARTICULIERE", "Don", "500", "Espèces", "", "", cash::kEntryDateInvalid},
      {"DEPENSE", "Achat", "500", "Espèces", "", "2026-13-01", cash::kEntryDateInvalid},
  };
  for (const Case& c : cases) {
    FormValues v = CashStore::new_entry_values(c.type);
    v["label"] = c.label;
    v["amount"] = c.amount;
    v["payment_method"] = c.method;
    v["reference"] = c.reference;
    v["entry_date"] = c.date;
    const cash::Outcome out = store.save_entry(v, 0, 1);
    EXPECT_FALSE(out.stored);
    EXPECT_EQ(out.message, c.message) << c.label << " " << c.amount << " " << c.date;
  }
  // An expense paid by Mobile Money needs no reference.
  FormValues v = CashStore::new_entry_values(cash::kDepense);
  v["label"] = "Crédit téléphonique";
  v["amount"] = "2000";
  v["payment_method"] = cash::kMobileMoney;
  EXPECT_TRUE(store.save_entry(v, 0, 1).stored);
  EXPECT_EQ(entry_count(), 1);
  // sqlite_sequence keeps the highest id given out in a table with AUTOINCREMENT. It must be 1
  // after the only stored entry: a refusal that inserted a row and then deleted it would have
  // raised it, and with it the receipt serials that follow the ids.
  EXPECT_EQ(total("SELECT COUNT(*) AS total FROM sqlite_sequence WHERE name='cash_entries' AND seq=1"), 1);
}

TEST_F(CashStoreTest, EditingKeepsOrDropsTheReceiptNumberByType) {
  add("SERVICE_PHOTOCOPIE");
  add("SERVICE_PHOTOCOPIE");
  const cash::Outcome sale = store.checkout(paying(), 1);
  const Row stored = one("SELECT * FROM cash_entries WHERE id=?", {sale.id});
  // entry_values() turns the stored row back into form values, so the fields not changed here go
  // through save_entry() as they were, the type RECETTE included.
  FormValues v = CashStore::entry_values(stored);
  EXPECT_EQ(v["entry_type"], "RECETTE");
  v["label"] = "Photocopies du dossier";
  v["notes"] = "Corrigé";
  const cash::Outcome edited = store.save_entry(v, sale.id, 1);
  ASSERT_TRUE(edited.stored) << edited.message.toStdString();
  EXPECT_EQ(edited.message, "Écriture enregistrée.");
  Row e = one("SELECT * FROM cash_entries WHERE id=?", {sale.id});
  EXPECT_EQ(e.text("entry_type"), "RECETTE");
  EXPECT_EQ(e.text("receipt_number"), "REC/2026/00001");
  // The items stay as they were sold: rewriting the label does not rebuild the lines stored at
  // checkout.
  EXPECT_EQ(e.text("items_json"), stored.text("items_json"));
  EXPECT_EQ(e.text("label"), "Photocopies du dossier");
  const Row audit = last_audit();
  EXPECT_EQ(audit.text("action"), "MODIFICATION");
  // An edit is journalled under the id of the row, whereas a new entry is journalled under its
  // receipt number or its label.
  EXPECT_EQ(audit.text("entity_id"), QString::number(sale.id));

  // A special receipt keeps its number; turned into an expense it loses it.
  FormValues special = CashStore::new_entry_values(cash::kRecetteParticuliere);
  special["label"] = "Don";
  special["amount"] = "5000";
  const cash::Outcome created = store.save_entry(special, 0, 1);
  FormValues again = CashStore::entry_values(one("SELECT * FROM cash_entries WHERE id=?", {created.id}));
  again["amount"] = "6000";
  // Passing the id back updates the same row, so the number given at creation stays although the
  // amount changes.
  ASSERT_TRUE(store.save_entry(again, created.id, 1).stored);
  EXPECT_EQ(one("SELECT receipt_number FROM cash_entries WHERE id=?", {created.id}).text("receipt_number"),
            "REC/2026/00002");
  // Changing the type also puts the new type's default category in the form. The rest of `again`
  // is kept, so this save turns the same entry, now of 6000, into an expense and clears its
  // number.
  CashStore::set_entry_type(again, cash::kDepense);
  EXPECT_EQ(again["category"], "Fournitures");
  ASSERT_TRUE(store.save_entry(again, created.id, 1).stored);
  e = one("SELECT * FROM cash_entries WHERE id=?", {created.id});
  EXPECT_EQ(e.text("entry_type"), "DEPENSE");
  EXPECT_EQ(e.text("receipt_number"), "");
}

// From one billion ariary up nothing is stored: neither an entry, nor a tariff, nor a cart's
// total. The receipt could print such a sum neither in its box nor in words.
TEST_F(CashStoreTest, AmountsFromOneBillionAreRefusedEverywhere) {
  // The three texts are the exact limit, a number too large for a 64-bit integer, and the limit
  // written with dots. All must get the message about the billion and not be taken for unreadable
  // text or for a small amount.
  for (const char* amount : {"1000000000", "12345678901234567890", "1.000.000.000"}) {
    SCOPED_TRACE(amount);
    FormValues v = CashStore::new_entry_values(cash::kRecetteParticuliere);
    v["label"] = "Don";
    v["amount"] = amount;
    const cash::Outcome out = store.save_entry(v, 0, 1);
    EXPECT_FALSE(out.stored);
    EXPECT_TRUE(out.message.contains("un milliard d’ariary")) << out.message.toStdString();

    // Starts from the card's present values and changes the price alone, so nothing else in the
    // form can cause the refusal.
    FormValues tariff = service_cards::values_of(card("SERVICE_PHOTOCOPIE"));
    tariff["price"] = amount;
    const cash::Outcome priced = store.save_card(tariff, card("SERVICE_PHOTOCOPIE").integer("id"), 1);
    EXPECT_FALSE(priced.stored);
    EXPECT_TRUE(priced.message.contains("un milliard d’ariary")) << priced.message.toStdString();
  }
  EXPECT_EQ(card("SERVICE_PHOTOCOPIE").number("price"), 200);

  // Two lines of 600 000 000 Ar: the total is refused and the cart kept.
  db_.execute_sql("UPDATE service_catalog SET price=600000000 WHERE code='SERVICE_PHOTOCOPIE'");
  // Makes the new price known to the store before the cards are added. One line's price stays
  // below the limit, but 2 × 600 000 000 = 1 200 000 000 passes it, so the cart's total needs a
  // check of its own.
  store.load();
  add("SERVICE_PHOTOCOPIE");
  add("SERVICE_PHOTOCOPIE");
  const cash::Outcome sale = store.checkout(paying(), 1);
  EXPECT_FALSE(sale.stored);
  EXPECT_TRUE(sale.message.contains("un milliard d’ariary")) << sale.message.toStdString();
  EXPECT_FALSE(store.cart().empty());
  EXPECT_EQ(entry_count(), 0);

  FormValues v = CashStore::new_entry_values(cash::kDepense);
  v["label"] = "Travaux";
  // The largest whole amount below the limit, written with spaces between the thousands, still
  // goes through.
  v["amount"] = "999 999 999";
  EXPECT_TRUE(store.save_entry(v, 0, 1).stored);

  // One million comes back to its field as plain digits (SQLite hands it back as "1e+06"), so
  // the entry can be saved again.
  v["amount"] = "1 000 000";
  const cash::Outcome million = store.save_entry(v, 0, 1);
  ASSERT_TRUE(million.stored);
  const FormValues again = CashStore::entry_values(one("SELECT * FROM cash_entries WHERE id=?", {million.id}));
  EXPECT_EQ(again["amount"], "1000000");
  EXPECT_TRUE(store.save_entry(again, million.id, 1).stored);
}

// An edit journals what the entry was and what it became; a deletion keeps its receipt number.
TEST_F(CashStoreTest, EditsAndDeletionsJournalWhatChanged) {
  FormValues v = CashStore::new_entry_values(cash::kRecetteParticuliere);
  v["label"] = "Don";
  v["amount"] = "5000";
  v["entry_date"] = "2026-03-10";
  const cash::Outcome created = store.save_entry(v, 0, 1);
  ASSERT_TRUE(created.stored);
  FormValues edit = CashStore::entry_values(one("SELECT * FROM cash_entries WHERE id=?", {created.id}));
  edit["label"] = "Don de l’église";
  edit["amount"] = "50000";
  edit["entry_date"] = "2026-03-11";
  ASSERT_TRUE(store.save_entry(edit, created.id, 1).stored);
  const QString details = last_audit().text("details");
  // The details must show both states: 5000 on 10/03/2026 before, 50000 on 11/03/2026 after. The
  // old label is searched for with its quotation marks, because a bare "Don" would also match "Don
  // de l’église".
  for (const QString& part : {QStringLiteral("Don de l’église"), QStringLiteral("avant"), QStringLiteral("« Don »"),
                              foundation::format_amount(5000), QStringLiteral("10/03/2026"), QStringLiteral("après"),
                              foundation::format_amount(50000), QStringLiteral("11/03/2026"),
                              QStringLiteral("RECETTE PARTICULIÈRE")})
    EXPECT_TRUE(details.contains(part)) << part.toStdString() << " in " << details.toStdString();

  // The row is read again after the edit, so the journal of the deletion must show 50000 and no
  // longer 5000. The number from the creation still applies, as the edit kept it.
  store.delete_entry(one("SELECT * FROM cash_entries WHERE id=?", {created.id}), 1);
  const Row deleted = last_audit();
  EXPECT_EQ(deleted.text("action"), "SUPPRESSION");
  EXPECT_EQ(deleted.text("entity_id"), QString::number(created.id));
  EXPECT_TRUE(deleted.text("details").contains(created.receipt_number)) << deleted.text("details").toStdString();
  EXPECT_TRUE(deleted.text("details").contains(foundation::format_amount(50000))) << deleted.text("details").toStdString();
}

TEST_F(CashStoreTest, TotalsCountEveryEntryAndTheBalanceMayBeNegative) {
  sell();
  FormValues v = CashStore::new_entry_values(cash::kRecetteParticuliere);
  v["label"] = "Don";
  v["amount"] = "1000";
  store.save_entry(v, 0, 1);
  store.load();
  // Ordinary and special receipts are added together: 200 for the photocopy and 1000 for the gift.
  // With the expense below, the balance is 1200 − 15000 = −13800, with no floor at zero.
  EXPECT_EQ(store.totals().receipts, 1200);
  EXPECT_EQ(store.totals().expenses, 0);
  save_expense();
  store.load();
  EXPECT_EQ(store.totals().expenses, 15000);
  EXPECT_EQ(store.totals().balance(), -13800);
}

TEST_F(CashStoreTest, SearchesOfTheThreeTabs) {
  const testing::SmallCashBook book = testing::add_small_cash_book(*data_);
  store.load();
  // Runs one search over the loaded entries and returns ids instead of positions, so the results
  // can be compared with those kept in `book`. The typed text goes through history_needle() first,
  // as history_matches() is given the prepared form.
  const auto history = [&](const QString& q) {
    QList<qint64> ids;
    for (int i = 0; i < store.entry_count(); ++i)
      if (store.history_matches(i, CashStore::history_needle(q))) ids << store.entry(i).integer("id");
    return ids;
  };
  EXPECT_EQ(history("mp260304"), QList<qint64>{book.mobile_sale});   // reference
  EXPECT_EQ(history("FKT/2026/00012").size(), 1);                    // document number
  EXPECT_EQ(history("librairie"), QList<qint64>{book.expense});      // payer
  EXPECT_EQ(history("REC/2026/00003"), QList<qint64>{book.special});  // receipt number
  // AccentBlind: "Réparation de la porte du bureau", "Légalisation / certification…".
  EXPECT_EQ(history("reparation de la porte").size(), 1);
  EXPECT_EQ(history("LEGALISATION").size(), 1);
  // An empty search filters nothing out.
  EXPECT_EQ(history("").size(), store.entry_count());
  // Newest date first.
  EXPECT_EQ(store.entry(0).text("entry_date"), "2026-03-10");

  // Hidden and inactive cards leave the quick-sale tab, not the tariffs.
  const auto codes = [&](const std::vector<int>& rows) {
    // The card searches return positions in cards(); codes are compared instead, because they do
    // not depend on the order of the catalogue.
    QStringList out;
    for (int r : rows) out << store.cards()[std::size_t(r)].text("code");
    return out;
  };
  const QStringList quick = codes(store.quick_sale_cards(cash::kAllCategories, ""));
  // Of the 24 cards in the tariffs, 22 can be sold here; the two missing are those named on the
  // next lines.
  EXPECT_EQ(quick.size(), 22);
  EXPECT_FALSE(quick.contains("SERVICE_VISA"));
  EXPECT_FALSE(quick.contains("SERVICE_LOCATION_SALLE"));
  EXPECT_EQ(codes(store.tariff_cards("")).size(), 24);
  EXPECT_TRUE(codes(store.tariff_cards("visa")).contains("SERVICE_VISA"));
  // Spaces around the search are ignored, and a card can be found by the digits of its price or,
  // as below, by the price as it is displayed.
  EXPECT_EQ(codes(store.tariff_cards(" 200 ")), QStringList{"SERVICE_PHOTOCOPIE"});
  EXPECT_EQ(codes(store.tariff_cards(foundation::format_amount(10000.0))), QStringList{"SERVICE_LOCATION_SALLE"});
  EXPECT_EQ(codes(store.quick_sale_cards("Quittances / droits", "")), QStringList{"SERVICE_LEGALISATION"});
  EXPECT_EQ(codes(store.quick_sale_cards(cash::kAllCategories, "autre_service")).size(), 3);
  EXPECT_EQ(codes(store.quick_sale_cards(cash::kAllCategories, "Autre service")).size(), 3);  // as the card shows it
  const QStringList categories = store.quick_sale_categories();
  EXPECT_EQ(categories.first(), "Toutes les catégories");
  EXPECT_FALSE(categories.contains("Location"));
  // A category is listed once, however many of its cards are on sale.
  EXPECT_EQ(categories.count("Autres services"), 1);
}

}  // namespace
}  // namespace korindala::documents
