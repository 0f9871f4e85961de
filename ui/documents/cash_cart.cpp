/*
 * Holds a sale in progress as a list of lines and writes it out as text. Clicks feed add(), which
 * keeps one line per card, and the other edits change or drop lines by position or by card. Totals
 * and texts are computed again from the lines on demand, so no stored sum has to be kept in step.
 * to_text() and from_text() must agree on their member names; items_json() is a separate format.
 */
#include "documents/cash_cart.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <nlohmann/json.hpp>

#include <QStringList>
#include <cmath>

#include "foundation/core_client.h"

namespace korindala::documents {
namespace {

// Whole amounts as JSON integers (500, not 500.0), anything else as it is.
nlohmann::ordered_json json_number(double value) {
  // Below 9e15 a double holds whole numbers exactly (the limit is 2^53, about 9.007e15) and the
  // cast cannot overflow. So 500.0 is written as 500, while 12.5 stays a double.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9e15)
    return static_cast<std::int64_t>(value);
  return value;
}

}  // namespace

QString CashCart::to_text() const {
  QJsonArray lines;
  for (const CartLine& l : lines_)
    lines.append(QJsonObject{{QStringLiteral("card_id"), l.card_id},
                             {QStringLiteral("code"), l.code},
                             {QStringLiteral("name"), l.name},
                             {QStringLiteral("category"), l.category},
                             {QStringLiteral("service_type"), l.service_type},
                             {QStringLiteral("price"), l.price},
                             {QStringLiteral("quantity"), l.quantity}});
  return QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact));
}

// Text that does not parse as a JSON array gives an empty cart, because the document then yields
// an empty array.
CashCart CashCart::from_text(const QString& text) {
  CashCart cart;
  for (const QJsonValue v : QJsonDocument::fromJson(text.toUtf8()).array()) {
    const QJsonObject o = v.toObject();
    CartLine l;
    l.card_id = o.value(QStringLiteral("card_id")).toInteger();
    l.code = o.value(QStringLiteral("code")).toString();
    l.name = o.value(QStringLiteral("name")).toString();
    l.category = o.value(QStringLiteral("category")).toString();
    l.service_type = o.value(QStringLiteral("service_type")).toString();
    l.price = o.value(QStringLiteral("price")).toDouble();
    l.quantity = o.value(QStringLiteral("quantity")).toInt();
    // Missing or mistyped members read as 0 or as an empty text, so this one test catches them for
    // the id, name and quantity. A quantity of 2.5 also reads as 0 and drops the line.
    if (l.card_id <= 0 || l.name.isEmpty() || l.quantity < 1) continue;
    // Pushed directly, because add() would set the quantity back to 1.
    cart.lines_.push_back(l);
  }
  return cart;
}

void CashCart::add(const foundation::Row& card) {
  CartLine line;
  line.card_id = card.integer("id");
  line.code = card.text("code");
  line.name = card.text("name");
  line.category = card.text("category");
  line.service_type = card.text("service_type");
  line.price = card.number("price");
  add(line);
}

// Only card_id decides a match, and the line's first copy of the card wins: if a card added at 500
// now costs 600, a second click gives 2 x 500. The quantity of the argument is ignored.
void CashCart::add(const CartLine& line) {
  for (CartLine& l : lines_) {
    if (l.card_id == line.card_id) {
      ++l.quantity;
      return;
    }
  }
  CartLine added = line;
  added.quantity = 1;
  lines_.push_back(added);
}

void CashCart::increase(int line) {
  if (line >= 0 && line < int(lines_.size())) ++lines_[std::size_t(line)].quantity;
}

void CashCart::decrease(int line) {
  if (line >= 0 && line < int(lines_.size()) && lines_[std::size_t(line)].quantity > 1)
    --lines_[std::size_t(line)].quantity;
}

void CashCart::remove(int line) {
  // The lines after the removed one move down by one, so positions held by a caller are stale
  // afterwards.
  if (line >= 0 && line < int(lines_.size())) lines_.erase(lines_.begin() + line);
}

void CashCart::remove_card(qint64 card_id) {
  std::erase_if(lines_, [card_id](const CartLine& l) { return l.card_id == card_id; });
}

double CashCart::total() const {
  double sum = 0;
  for (const CartLine& l : lines_) sum += l.total();
  return sum;
}

int CashCart::article_count() const {
  int n = 0;
  for (const CartLine& l : lines_) n += l.quantity;
  return n;
}

QString CashCart::label() const {
  QStringList parts;
  for (const CartLine& l : lines_)
    parts << (l.quantity > 1 ? l.name + QStringLiteral(" x") + QString::number(l.quantity) : l.name);
  return parts.join(QStringLiteral(", "));
}

QString CashCart::items_json() const {
  // The ordered variant keeps members as inserted; plain nlohmann::json would sort them by name.
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const CartLine& l : lines_) {
    nlohmann::ordered_json item;
    item["id"] = l.card_id;
    item["code"] = l.code.toStdString();
    item["name"] = l.name.toStdString();
    item["category"] = l.category.toStdString();
    item["price"] = json_number(l.price);
    item["quantity"] = l.quantity;
    item["total"] = json_number(l.total());
    items.push_back(std::move(item));
  }
  return QString::fromStdString(items.dump());
}

}  // namespace korindala::documents
