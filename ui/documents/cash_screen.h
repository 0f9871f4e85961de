#pragma once

#include <QVariantMap>
#include <QPointer>

#include "documents/cash_store.h"
#include "foundation/components/register_page.h"
#include "foundation/settings.h"

class QPushButton;

namespace korindala::ui {
class Button;
class StatCard;
}  // namespace korindala::ui

namespace korindala::documents {

class CashFormDialog;
class QuickSaleTab;
class TariffsTab;

// "Caisse & quittances": the four totals, the message area and three tabs — the quick sale
// with its cart and checkout, the service tariffs, and the cash history (the register part of
// the page) with expenses, special receipts and receipt printing.
class CashScreen : public ui::RegisterPage {
  Q_OBJECT
 public:
  enum Tab { QuickSale, Tariffs, History };
  // The history table's columns, in order.
  enum Column { Date, Type, Category, Label, Amount, Payment, Receipt };
  enum Stat { Receipts, Expenses, Balance, Cart };

  CashScreen(const foundation::SessionUser& user, const foundation::SettingsMap& settings, QWidget* parent = nullptr);

  void reload();
  // "Encaisser" after an issued paper ("template_id", "resident_id", "payer_name",
  // "document_number"): its service card in the cart (asking first when the cart holds others),
  // the beneficiary as payer and the paper's number linked to the receipt.
  void cash_paper(const QVariantMap& sale);
  // "DÉPENSES" (and Ctrl+N): a new expense.
  void open_new() override;
  void show_tab(Tab tab);
  Tab current_tab() const { return tab_; }

  void checkout();
  void open_card(qint64 id);  // 0: a new card
  void delete_card(qint64 id);
  void open_special_receipt();
  void open_entry(int index);  // history rows, newest first
  void delete_entry(int index);
  void print_receipt(int index);

  CashStore& store() { return store_; }
  QuickSaleTab* quick_sale() const { return quick_sale_; }
  TariffsTab* tariffs() const { return tariffs_; }
  ui::StatCard* stat(Stat which) const { return stats_[which]; }
  QPushButton* tab_button(Tab tab) const { return tab_buttons_[tab]; }
  // Null for a user who may not write.
  ui::Button* special_receipt_button() const { return special_; }

 private:
  QString cart_key() const;
  void keep_cart();
  QWidget* build_stats();
  QWidget* build_tabs();
  void build_history();
  void refresh_totals();
  void open_form(CashFormDialog* dialog);
  // After a stored save: reload, the message, then the receipt when there is one.
  void after_save(const cash::Outcome& outcome);
  void open_receipt(const foundation::Row& entry);
  foundation::Row card_by_id(qint64 id) const;
  bool listed(int index) const { return index >= 0 && index < store_.entry_count(); }

  foundation::SettingsMap settings_;
  CashStore store_;
  Tab tab_ = QuickSale;
  QByteArray needle_;
  ui::StatCard* stats_[4] = {};
  QPushButton* tab_buttons_[3] = {};
  QuickSaleTab* quick_sale_;
  TariffsTab* tariffs_;
  ui::Button* special_ = nullptr;
  // Tabs hidden at a reload are refreshed when shown.
  bool quick_sale_stale_ = false;
  bool tariffs_stale_ = false;
};

}  // namespace korindala::documents
