#pragma once

#include <QWidget>

#include "documents/cash_store.h"

class QLabel;
class QVBoxLayout;

namespace korindala::ui {
class Badge;
class Button;
class EmptyState;
class Form;
class SearchBox;
class SearchableSelect;
class SelectInput;
}  // namespace korindala::ui

namespace korindala::documents {

class TileGrid;

// "ÉDITION REÇU": the card zone (category, search, count, tiles), the cart and the checkout
// form. Works on the store's cart; the screen does the checkout.
class QuickSaleTab : public QWidget {
  Q_OBJECT
 public:
  QuickSaleTab(CashStore& store, bool can_write, QWidget* parent = nullptr);

  // After a load: the category list, the tiles and the residents.
  void refresh();
  void refresh_cards();
  void refresh_cart();

  CheckoutForm checkout_form() const;
  // The payer and the paper of a sale that comes from an issued paper; the next checkout
  // stores the paper's number.
  void set_paper_sale(qint64 resident_id, const QString& payer_name, const QString& document_number);
  QLabel* paper_label() const { return paper_label_; }
  // A refused checkout: its one message just above the pay button, and the cursor in the
  // field to fill ('' clears it).
  void show_refusal(const QString& message);
  QLabel* refusal_label() const { return refusal_; }
  // The form after a checkout (or a fresh one).
  void set_checkout_form(const CheckoutForm& form);

  ui::SelectInput* category_select() const { return category_; }
  ui::SearchBox* search_box() const { return search_; }
  ui::Badge* count_badge() const { return count_; }
  TileGrid* tiles() const { return tiles_; }
  QWidget* cart_lines() const { return lines_; }
  ui::Form* form() const { return form_; }
  ui::SearchableSelect* resident_box() const { return resident_; }
  ui::Button* checkout_button() const { return checkout_; }
  QLabel* total_label() const { return total_; }

 signals:
  void cart_changed();
  void edit_card(qint64 id);
  void delete_card(qint64 id);
  void checkout_requested();

 private:
  QWidget* build_cards();
  QWidget* build_cart();
  void build_form(QVBoxLayout* column);
  void resident_chosen();
  void method_changed();

  CashStore& store_;
  bool can_write_;
  QWidget* cards_panel_ = nullptr;
  QWidget* cart_panel_ = nullptr;
  ui::SelectInput* category_ = nullptr;
  ui::SearchBox* search_ = nullptr;
  ui::Badge* count_ = nullptr;
  TileGrid* tiles_ = nullptr;
  ui::EmptyState* no_cards_ = nullptr;
  QWidget* lines_ = nullptr;
  QVBoxLayout* lines_layout_ = nullptr;
  ui::EmptyState* empty_cart_ = nullptr;
  QLabel* total_ = nullptr;
  ui::Form* form_ = nullptr;
  ui::SearchableSelect* resident_ = nullptr;
  ui::Button* checkout_ = nullptr;
  qint64 resident_id_ = 0;
  QString document_number_;
  QLabel* paper_label_ = nullptr;
  QLabel* refusal_ = nullptr;
};

}  // namespace korindala::documents
