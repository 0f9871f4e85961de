/*
 * Sorts rows by text columns and searches them by folded text, working on UTF-8 bytes.
 * order_rows() yields row numbers, which Utf8SearchIndex::build() can take as its order, so that
 * index row i is the i-th row shown. The first search with a non-empty needle folds all the texts
 * into one buffer, and later searches only scan a slice of it. Needles must come from needle(), or
 * they would not be folded like the texts.
 */
#include "documents/cash_index.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "foundation/search_text.h"

namespace korindala::documents {
namespace {

constexpr char kFieldSeparator = '\x1f';

// A column that does not exist (-1) and a cell that is not text both read as empty, so callers
// need no check of their own.
std::string_view text_of(const core::RowSet& set, std::size_t row, int column) {
  if (column < 0) return {};
  const core::RowSet::Cell cell = set.cell(row, std::size_t(column));
  return cell.type() == core::ValueType::Text ? cell.text() : std::string_view();
}

// The first sixteen bytes, big-endian, so that most comparisons end on two integers (a date
// always does).
struct Prefix {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

// Shorter texts are padded with zero bytes, which sort before any other byte. "2024-05-01" gives
// high = "2024-05-" and low = "01" plus six zeros.
Prefix prefix_of(std::string_view text) {
  Prefix p;
  for (std::size_t i = 0; i < 16; ++i) {
    // The cast keeps bytes from 0x80 up positive; a signed char would be extended with ones and
    // spoil both the order and the bytes already shifted in.
    const std::uint64_t byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    (i < 8 ? p.high : p.low) = ((i < 8 ? p.high : p.low) << 8) | byte;
  }
  return p;
}

int compare_texts(const Prefix& pa, std::string_view a, const Prefix& pb, std::string_view b) {
  if (pa.high != pb.high) return pa.high < pb.high ? -1 : 1;
  if (pa.low != pb.low) return pa.low < pb.low ? -1 : 1;
  // With equal prefixes, two texts of at most 16 bytes can differ only by trailing zero bytes, so
  // the length decides. Longer ones need the full comparison.
  if (a.size() <= 16 && b.size() <= 16) return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

std::vector<int> order_rows(const foundation::Rows& rows, std::initializer_list<TextSortKey> keys) {
  const core::RowSet& set = rows.row_set();
  const std::size_t n = rows.size();
  // Two keys at most are needed here; NULL reads as '' (the columns sorted this way are
  // NOT NULL texts).
  struct Item {
    Prefix prefix[2];
    // These views point into the row set, so `rows` must stay alive until the sort is done; only
    // integers are returned.
    std::string_view text[2];
    qint64 id;
    int row;
  };
  const std::vector<TextSortKey> list(keys);
  const std::size_t key_count = std::min<std::size_t>(list.size(), 2);
  int columns[2] = {-1, -1};
  for (std::size_t k = 0; k < key_count; ++k) columns[k] = rows.column(list[k].column);
  const int id_column = rows.column("id");
  std::vector<Item> items(n);
  for (std::size_t r = 0; r < n; ++r) {
    Item& item = items[r];
    for (std::size_t k = 0; k < 2; ++k) {
      item.text[k] = k < key_count ? text_of(set, r, columns[k]) : std::string_view();
      item.prefix[k] = prefix_of(item.text[k]);
    }
    // Without an id column the row number breaks ties. std::sort is not stable, so some such last
    // key is needed for a fixed order.
    item.id = id_column < 0 ? qint64(r) : set.cell(r, std::size_t(id_column)).integer();
    item.row = int(r);
  }
  const bool descending[2] = {key_count > 0 && list[0].descending, key_count > 1 && list[1].descending};
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    for (std::size_t k = 0; k < key_count; ++k) {
      const int c = compare_texts(a.prefix[k], a.text[k], b.prefix[k], b.text[k]);
      if (c != 0) return descending[k] ? c > 0 : c < 0;
    }
    return descending[0] ? a.id > b.id : a.id < b.id;
  });
  std::vector<int> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = items[i].row;
  return order;
}

void Utf8SearchIndex::build(const foundation::Rows& rows, const std::vector<int>& order,
                            std::initializer_list<const char*> fields) {
  rows_ = rows;
  order_ = order;
  columns_.clear();
  for (const char* f : fields) columns_.push_back(rows.column(f));
  text_.clear();
  starts_.assign(1, 0);
  // The old buffer was emptied above, so this makes the next search fold the new rows.
  folded_ = false;
}

void Utf8SearchIndex::fold() const {
  if (folded_) return;
  folded_ = true;
  const core::RowSet& set = rows_.row_set();
  text_.reserve(rows_.size() * 96);
  starts_.reserve(order_.size() + 1);
  for (const int row : order_) {
    for (std::size_t f = 0; f < columns_.size(); ++f) {
      // The separator keeps a needle from matching over a field border: "ab" and "cd" are stored
      // apart, so "bc" is not found.
      if (f) text_.push_back(kFieldSeparator);
      foundation::append_folded_utf8(text_, text_of(set, std::size_t(row), columns_[f]));
    }
    // Each row adds its end, which is also the next start: texts of 5 and 3 bytes give 0, 5, 8.
    starts_.push_back(text_.size());
  }
}

QByteArray Utf8SearchIndex::needle(const QString& query) { return foundation::search_needle(query).toUtf8(); }

bool Utf8SearchIndex::matches(int row, const QByteArray& needle) const {
  if (needle.isEmpty()) return true;
  if (row < 0 || row >= size()) return false;
  // Folding writes mutable members although this method is const, so one index must not be
  // searched from several threads at once.
  fold();
  const std::string_view text(text_.data() + starts_[std::size_t(row)],
                              starts_[std::size_t(row) + 1] - starts_[std::size_t(row)]);
  return text.find(std::string_view(needle.constData(), std::size_t(needle.size()))) != std::string_view::npos;
}

}  // namespace korindala::documents
