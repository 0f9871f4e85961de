#pragma once

#include <QString>
#include <vector>

namespace korindala::foundation {
class Row;
}

namespace korindala::documents {

// One cart line: a copy of a service card as it was when clicked, and a quantity ≥ 1.
struct CartLine {
  qint64 card_id = 0;
  QString code;
  QString name;
  QString category;
  QString service_type;
  double price = 0;
  int quantity = 1;

  double total() const { return price * quantity; }
};

// The quick-sale cart. It lives in memory, kept for the run (to_text/from_text) so that a clerk
// who leaves the cash screen in the middle of a sale finds the cart again.
class CashCart {
 public:
  QString to_text() const;
  // Lines that do not read whole are left out.
  static CashCart from_text(const QString& text);
  // A card already in the cart gets one more; otherwise a line of quantity 1 is appended.
  void add(const foundation::Row& card);
  void add(const CartLine& line);
  void increase(int line);
  // Never below 1.
  void decrease(int line);
  void remove(int line);
  // The line of a deleted card leaves the cart.
  void remove_card(qint64 card_id);
  void clear() { lines_.clear(); }

  const std::vector<CartLine>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }
  double total() const;
  // The sum of the quantities ("{n} article(s)").
  int article_count() const;

  // The names joined by ", ", each followed by " x{quantity}" above 1.
  QString label() const;
  // [{"id","code","name","category","price","quantity","total"}, …] in that member order.
  QString items_json() const;

 private:
  std::vector<CartLine> lines_;
};

}  // namespace korindala::documents
