#pragma once

// Ordering and search over a long cash book, in memory and on the rows' own UTF-8 bytes: tens of
// thousands of entries are sorted and searched without converting every cell to a QString.

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/core_client.h"

namespace korindala::documents {

struct TextSortKey {
  const char* column;  // a text column (TEXT affinity: texts or NULL)
  bool descending = false;
};

// Row numbers in the order of "ORDER BY {keys}, id" with SQLite's binary collation (at most two
// keys); ties are broken on the integer column `id` in the direction of the first key.
std::vector<int> order_rows(const foundation::Rows& rows, std::initializer_list<TextSortKey> keys);

// Folded search text per row over fixed fields (foundation::folded; a query never matches
// across two fields).
class Utf8SearchIndex {
 public:
  // `rows[order[i]]` becomes row i of the index. The texts are folded at the first search, so
  // that opening a long cash book does not wait for them.
  void build(const foundation::Rows& rows, const std::vector<int>& order, std::initializer_list<const char*> fields);
  int size() const { return int(order_.size()); }
  // The needle for a query: foundation::search_needle, as UTF-8.
  static QByteArray needle(const QString& query);
  // An empty needle matches every row.
  bool matches(int row, const QByteArray& needle) const;

 private:
  void fold() const;
  foundation::Rows rows_;
  std::vector<int> order_;
  std::vector<int> columns_;
  mutable bool folded_ = true;
  mutable std::string text_;                   // every row's text, one after the other
  mutable std::vector<std::size_t> starts_{0};  // row i is [starts_[i], starts_[i + 1])
};

}  // namespace korindala::documents
