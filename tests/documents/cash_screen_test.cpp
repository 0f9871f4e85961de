/*
 * Works the cash screen as a clerk would, with clicks and typed keys, then compares what it shows
 * with the rows of cash_entries. A sale goes from a service tile to the cart, through the payment
 * form to one stored entry, and ends in a ReceiptDialog; expenses and special receipts go through
 * EntryFormDialog instead. screen.dialog() hands over the window an action has opened, and the
 * cast tells which kind it is. File, printer and confirmation dialogs are answered by scripted
 * objects, which must exist before the click that needs them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTest>

#include "cash_fixture.h"
#include "foundation/settings.h"
#include "documents/cash_dialogs.h"
#include "documents/cash_quick_sale.h"
#include "documents/cash_screen.h"
#include "documents/cash_tariffs.h"
#include "documents/cash_tiles.h"
#include "documents/document_store.h"
#include "foundation/typography.h"
#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/search_box.h"
#include "foundation/components/searchable_select.h"
#include "support/scripted_dialogs.h"

namespace korindala::documents {
namespace {

using foundation::Row;
using CashWindow = testing::ScreenWindow<CashScreen>;

class CashScreenTest : public testing::CashTest {
 protected:
  // Finds a tile by its exact name. It returns nullptr when there is none, which the last test
  // uses to show that a deleted card has left the grid; elsewhere the name has to exist, since the
  // result is mostly clicked without a check.
  static ServiceTile* tile(TileGrid* grid, const QString& name) {
    for (QWidget* w : grid->tiles())
      if (auto* t = qobject_cast<ServiceTile*>(w); t && t->name() == name) return t;
    return nullptr;
  }
  static QString stat(const CashScreen& screen, CashScreen::Stat which) { return screen.stat(which)->value(); }
  QString scratch_file(const QString& name) const {
    return QString::fromStdString(scratch().string()) + QLatin1Char('/') + name;
  }
};

TEST_F(CashScreenTest, ReaderSeesTheBookAndPrintsReceiptsButRecordsNothing) {
  testing::add_small_cash_book(*data_);
  CashWindow w(testing::user_with_role("LECTURE"), foundation::load_settings());
  CashScreen& screen = *w.screen;
  // For this role the accessors return nullptr, not a disabled button, so code that uses them has
  // to check first.
  EXPECT_EQ(screen.new_button(), nullptr);  // "DÉPENSES"
  EXPECT_EQ(screen.special_receipt_button(), nullptr);
  EXPECT_EQ(screen.tariffs()->new_button(), nullptr);
  EXPECT_EQ(screen.quick_sale()->checkout_button(), nullptr);
  EXPECT_EQ(screen.quick_sale()->form(), nullptr);
  ServiceTile* photocopy = tile(screen.quick_sale()->tiles(), "Photocopie ou impression");
  ASSERT_NE(photocopy, nullptr);
  EXPECT_EQ(photocopy->edit_button(), nullptr);
  EXPECT_EQ(photocopy->delete_button(), nullptr);
  // The cart still shows what a sale would cost.
  QTest::mouseClick(photocopy, Qt::LeftButton);
  EXPECT_EQ(stat(screen, CashScreen::Cart), foundation::format_amount(200.0));

  screen.show_tab(CashScreen::History);
  ui::DataTable* table = screen.table();
  const int expense = testing::find_row(table, "Libellé", "Rame de papier et encre");
  const int special = testing::find_row(table, "Libellé", "Don de l’association des parents");
  // A reader gets no action on an ordinary expense. The special receipt keeps just its printing,
  // which changes nothing in the book.
  EXPECT_TRUE(testing::action_names(table, expense).isEmpty());
  EXPECT_EQ(testing::action_names(table, special), QStringList{"Reçu en deux exemplaires"});
  // Called directly, without the buttons the reader lacks: the methods must refuse by themselves,
  // or another way in would open a form or delete an entry.
  screen.open_new();
  screen.open_entry(0);
  screen.delete_entry(0);
  screen.open_card(0);
  EXPECT_EQ(screen.dialog(), nullptr);

  ASSERT_TRUE(testing::click_action(table, special, "Reçu en deux exemplaires"));
  auto* receipt = qobject_cast<ReceiptDialog*>(screen.dialog());
  ASSERT_NE(receipt, nullptr);
  EXPECT_TRUE(receipt->pdf().startsWith("%PDF"));
  testing::ScriptedPrinter printer(scratch_file("printed.pdf"));
  QTest::mouseClick(receipt->print_button(), Qt::LeftButton);
  EXPECT_EQ(printer.asked(), QStringList{"RECU_REC-2026-00003"});
  // Still the seven entries of the sample book: neither the cart, the refused calls nor the
  // printing has written one.
  EXPECT_EQ(entry_count(), 7);
}

// Two certificates and a photocopy for a registered resident paying by Mobile Money, then the
// receipt saved and printed.
TEST_F(CashScreenTest, QuickSaleByMobileMoneyRecordsAndPrintsTheReceipt) {
  const qint64 household = data_->household({{"address", "Lot II A 12"}, {"sector", "Ambohitsoa Nord"}});
  data_->resident({{"last_name", "RAKOTOARISOA"}, {"first_names", "Hery"}, {"household_id", household}});
  CashWindow w(testing::user_with_role("SECRETAIRE"), foundation::load_settings());
  CashScreen& screen = *w.screen;
  QuickSaleTab* sale = screen.quick_sale();
  EXPECT_FALSE(sale->checkout_button()->isEnabled());
  // A second click on the same tile raises the quantity of its line. With the certificate at 500
  // and the photocopy at 200, the cart comes to 2 x 500 + 200 = 1200.
  for (const char* name : {"Certificat de résidence", "Certificat de résidence", "Photocopie ou impression"})
    QTest::mouseClick(tile(sale->tiles(), name), Qt::LeftButton);
  EXPECT_EQ(stat(screen, CashScreen::Cart), foundation::format_amount(1200.0));
  EXPECT_EQ(sale->total_label()->text(), foundation::format_amount(1200.0));
  EXPECT_TRUE(sale->checkout_button()->isEnabled());

  sale->resident_box()->choose(1);
  EXPECT_EQ(sale->form()->value("payer_name"), "RAKOTOARISOA Hery");
  // The address is put together from the resident's household: its address, a dash, then its
  // sector.
  EXPECT_EQ(sale->form()->value("payer_address"), "Lot II A 12 — Ambohitsoa Nord");
  static_cast<ui::SelectInput*>(sale->form()->input("payment_method"))->set_value("Mobile Money");
  EXPECT_TRUE(sale->form()->field("reference")->isVisible());
  // Paying without the reference is refused before anything is stored: the entry count below is
  // still 0, and the cart is kept for the second try.
  QTest::mouseClick(sale->checkout_button(), Qt::LeftButton);
  // One message, beside the pay button, and the cursor where the reference is to be typed.
  EXPECT_EQ(sale->refusal_label()->text(), foundation::french_spacing(cash::kMobileMoneyRequired));
  EXPECT_TRUE(sale->refusal_label()->isVisible());
  EXPECT_TRUE(screen.message()->isHidden());
  EXPECT_EQ(QApplication::focusWidget(), sale->form()->input("reference"));
  EXPECT_EQ(entry_count(), 0);

  QTest::keyClicks(sale->form()->input("reference"), "MP260312.0945");
  QTest::mouseClick(sale->checkout_button(), Qt::LeftButton);
  EXPECT_EQ(entry_count(), 1);
  EXPECT_EQ(screen.message()->tone(), "success");
  EXPECT_TRUE(screen.message()->text().startsWith("Paiement enregistré sous le reçu REC/2026/00001."));
  EXPECT_TRUE(screen.store().cart().empty());
  // The form is back to its defaults after the sale, so the next customer does not inherit the
  // payer or the Mobile Money method.
  EXPECT_EQ(sale->form()->value("payer_name"), "");
  EXPECT_EQ(sale->form()->value("payment_method"), "Espèces");
  EXPECT_EQ(stat(screen, CashScreen::Receipts), foundation::format_amount(1200.0));
  // The whole cart becomes one entry, not one per service: its label joins the line names, with
  // the quantity added where it is above one.
  const Row e = one("SELECT * FROM cash_entries");
  EXPECT_EQ(e.text("reference"), "MP260312.0945");
  EXPECT_EQ(e.text("label"), "Certificat de résidence x2, Photocopie ou impression");

  auto* receipt = qobject_cast<ReceiptDialog*>(screen.dialog());
  ASSERT_NE(receipt, nullptr);
  testing::ScriptedFileDialogs files;
  files.set_next_file_name(scratch_file("recu.pdf"));
  QTest::mouseClick(receipt->save_button(), Qt::LeftButton);
  ASSERT_EQ(files.saved().size(), 1u);
  // Slashes cannot stand in a file name, so receipt REC/2026/00001 is offered as
  // RECU_REC-2026-00001.pdf.
  EXPECT_EQ(files.saved()[0].default_name, "RECU_REC-2026-00001.pdf");
  QFile saved(scratch_file("recu.pdf"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().startsWith("%PDF"));
  testing::ScriptedPrinter printer(scratch_file("printed.pdf"));
  QTest::mouseClick(receipt->print_button(), Qt::LeftButton);
  EXPECT_EQ(printer.printed(), 1);
  EXPECT_EQ(receipt->status()->tone(), "success");
}

// "Encaisser" after an issued paper: its card in the cart, its beneficiary as payer, and its
// number stored with the receipt so that the register's "Quittance" finds it. A cart that holds
// other services is not replaced without asking; the cart stays for the run.
TEST_F(CashScreenTest, APaperIsCashedInOneStepAndItsReceiptIsLinked) {
  const qint64 household = data_->household({{"address", "Lot II A 12"}, {"sector", "Ambohitsoa Nord"}});
  const qint64 hery = data_->resident({{"last_name", "RAKOTOARISOA"}, {"first_names", "Hery"}, {"household_id", household}});
  const qint64 residence = one("SELECT id FROM document_templates WHERE code='RESIDENCE'").integer("id");
  const QVariantMap sale{{"template_id", residence}, {"resident_id", hery}, {"payer_name", "RAKOTOARISOA Hery"},
                         {"document_number", "FKT/2026/00007"}};
  testing::ScriptedConfirmations answers;
  {
    // This window lives in its own block so that its screen is gone before the next one is built;
    // what the second finds in the cart cannot come from the first widget.
    CashWindow w(testing::user_with_role("SECRETAIRE"), foundation::load_settings());
    QTest::mouseClick(tile(w.screen->quick_sale()->tiles(), "Photocopie ou impression"), Qt::LeftButton);
  }
  // Back on the screen, the photocopy is still in the cart; cashing the paper asks first.
  CashWindow w(testing::user_with_role("SECRETAIRE"), foundation::load_settings());
  CashScreen& screen = *w.screen;
  ASSERT_EQ(screen.store().cart().lines().size(), 1u);
  // No answer has been set, so the scripted dialog says no. The paper is then added to the
  // photocopy: 1 + 1 = 2 lines.
  screen.cash_paper(sale);  // « Non »: the paper joins the cart
  ASSERT_EQ(answers.questions().size(), 1);
  EXPECT_TRUE(answers.questions()[0].startsWith("Le panier contient déjà 1 article(s)."));
  EXPECT_EQ(screen.store().cart().lines().size(), 2u);
  // The cart now holds the photocopy and the paper. A yes empties it first, which leaves one line;
  // a no would have kept two.
  answers.set_next_answer(true);
  screen.cash_paper(sale);  // « Oui »: the cart holds the paper alone
  ASSERT_EQ(screen.store().cart().lines().size(), 1u);
  EXPECT_EQ(screen.store().cart().lines()[0].name, "Certificat de résidence");
  QuickSaleTab* quick = screen.quick_sale();
  EXPECT_EQ(quick->form()->value("payer_name"), "RAKOTOARISOA Hery");
  // The sale passed to cash_paper has no address: this one was looked up through resident_id, in
  // the household.
  EXPECT_EQ(quick->form()->value("payer_address"), "Lot II A 12 — Ambohitsoa Nord");
  EXPECT_TRUE(quick->paper_label()->text().contains("FKT/2026/00007"));

  // The method is left at its default, cash, so no reference is asked for and the first click is
  // enough.
  QTest::mouseClick(quick->checkout_button(), Qt::LeftButton);
  ASSERT_EQ(entry_count(), 1);
  EXPECT_EQ(one("SELECT document_number FROM cash_entries").text("document_number"), "FKT/2026/00007");
  // The same link read from the paper's side: the receipt is found from the document number alone.
  EXPECT_EQ(DocumentStore::latest_receipt("FKT/2026/00007").text("payer_name"), "RAKOTOARISOA Hery");
  // The next sale is no longer linked to the paper.
  EXPECT_EQ(quick->checkout_form().document_number, "");
  EXPECT_TRUE(screen.store().cart().empty());
}

TEST_F(CashScreenTest, ExpenseAndSpecialReceiptFromTheirForm) {
  CashWindow w(testing::user_with_role("ADMIN"), foundation::load_settings());
  CashScreen& screen = *w.screen;
  const testing::ModelChecker checker(screen.table());  // through the reloads and the search below
  QTest::mouseClick(screen.new_button(), Qt::LeftButton);  // "DÉPENSES"
  auto* form = qobject_cast<EntryFormDialog*>(screen.dialog());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->title(), "DÉPENSES / RECETTE PARTICULIÈRE");
  EXPECT_EQ(form->form()->value("category"), "Fournitures");
  QTest::keyClicks(form->form()->input("label"), "Rame de papier");
  QTest::keyClicks(form->form()->input("amount"), "15000");
  QTest::mouseClick(form->save_button(), Qt::LeftButton);
  EXPECT_EQ(screen.message()->text(), "Écriture enregistrée.");
  EXPECT_EQ(one("SELECT entry_type FROM cash_entries").text("entry_type"), "DEPENSE");
  // The expense is the sole entry, so the balance falls below zero: 0 - 15000.
  EXPECT_EQ(stat(screen, CashScreen::Balance), foundation::format_amount(-15000.0));

  screen.show_tab(CashScreen::History);
  // The special receipt uses the same dialog as the expense, opened with another type and its
  // matching category.
  QTest::mouseClick(screen.special_receipt_button(), Qt::LeftButton);
  form = qobject_cast<EntryFormDialog*>(screen.dialog());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->form()->value("entry_type"), "RECETTE_PARTICULIERE");
  EXPECT_EQ(form->form()->value("category"), "Contribution communautaire");
  // The type decides the categories and how the payer is named.
  form->form()->select("entry_type")->set_value("DEPENSE");
  EXPECT_EQ(form->form()->value("category"), "Fournitures");
  // Back to the special receipt before the fields are filled; left on DEPENSE, the save would
  // record an expense and open no receipt.
  form->form()->select("entry_type")->set_value("RECETTE_PARTICULIERE");
  QTest::keyClicks(form->form()->input("label"), "Don de la paroisse");
  // A refused save leaves the dialog open with the label still in it, so typing the amount is
  // enough for the second save.
  QTest::mouseClick(form->save_button(), Qt::LeftButton);
  EXPECT_EQ(form->form()->error(), cash::kLabelAmountRequired);  // no amount
  QTest::keyClicks(form->form()->input("amount"), "50000");
  QTest::mouseClick(form->save_button(), Qt::LeftButton);
  // The expense saved before counts in the numbering, which is why the first receipt of this test
  // is 00002 and not 00001.
  EXPECT_EQ(screen.message()->text(), "Recette particulière enregistrée sous REC/2026/00002.");
  EXPECT_NE(qobject_cast<ReceiptDialog*>(screen.dialog()), nullptr);
  EXPECT_EQ(screen.count_badge()->text(), "2 ÉCRITURE(S)");  // badges are upper case
  // The search ignores case: PAROISSE finds "Don de la paroisse", and the badge counts the rows
  // that match, 1 of 2.
  QTest::keyClicks(screen.search_box(), "PAROISSE");
  EXPECT_EQ(screen.count_badge()->text(), "1 ÉCRITURE(S)");
}

TEST_F(CashScreenTest, TariffFollowsToTheTemplateAndDeletedCardLeavesTheCart) {
  CashWindow w(testing::user_with_role("ADMIN"), foundation::load_settings());
  CashScreen& screen = *w.screen;
  screen.show_tab(CashScreen::Tariffs);
  ServiceTile* residence = tile(screen.tariffs()->tiles(), "Certificat de résidence");
  ASSERT_NE(residence, nullptr);
  QTest::mouseClick(residence->edit_button(), Qt::LeftButton);
  auto* form = qobject_cast<ServiceFormDialog*>(screen.dialog());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->title(), "Modifier le tarif");
  QLineEdit* price = qobject_cast<QLineEdit*>(form->form()->input("price"));
  // keyClicks types into the text already there; without the clear, 750 would be added to the
  // digits of the old price.
  price->clear();
  QTest::keyClicks(price, "750");
  QTest::mouseClick(form->save_button(), Qt::LeftButton);
  EXPECT_EQ(screen.message()->text(), cash::kServiceSaved);
  // Saving the card also writes its price to the fee of the linked template, so the paper and the
  // till ask for the same amount.
  EXPECT_EQ(one("SELECT fee FROM document_templates WHERE code='RESIDENCE'").number("fee"), 750);

  screen.show_tab(CashScreen::QuickSale);
  QTest::mouseClick(tile(screen.quick_sale()->tiles(), "Photocopie ou impression"), Qt::LeftButton);
  QTest::mouseClick(tile(screen.quick_sale()->tiles(), "Certificat de résidence"), Qt::LeftButton);
  // 200 for the photocopy and 750 for the certificate: the tile sells at the new price, since the
  // old 500 would give 700.
  EXPECT_EQ(stat(screen, CashScreen::Cart), foundation::format_amount(950.0));
  testing::ScriptedConfirmations confirmations;
  confirmations.set_next_answer(true);
  QTest::mouseClick(tile(screen.quick_sale()->tiles(), "Photocopie ou impression")->delete_button(), Qt::LeftButton);
  EXPECT_EQ(confirmations.questions(), QStringList{"Supprimer la carte « Photocopie ou impression » de la caisse ?"});
  // Deleting the card also takes its line out of the open cart, 950 - 200 = 750; otherwise a
  // service no longer on offer could still be paid for.
  EXPECT_EQ(stat(screen, CashScreen::Cart), foundation::format_amount(750.0));
  EXPECT_EQ(tile(screen.quick_sale()->tiles(), "Photocopie ou impression"), nullptr);
}

}  // namespace
}  // namespace korindala::documents
