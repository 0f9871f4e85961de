/*
 * Fills a register's list from a query or from ready rows, replacing rows and search index
 * together so that one index serves both.
 */
#include "foundation/components/record_list.h"

namespace korindala::ui {

void RecordList::load(const foundation::SqlText& sql, const SearchedFields& searched) {
  adopt(foundation::CoreClient().query_rows(sql), searched);
}

void RecordList::adopt(foundation::Rows rows, const SearchedFields& searched) {
  SearchIndex search;
  // The callback captures its own copy of the rows, since `rows` itself is moved into the list
  // just after.
  if (searched)
    search.build_when_searched(int(rows.size()), [rows, searched](int i) { return searched(rows[std::size_t(i)]); });
  adopt(std::move(rows), std::move(search));
}

void RecordList::adopt(foundation::Rows rows, SearchIndex search) {
  rows_ = std::move(rows);
  search_ = std::move(search);
}

int RecordList::index_of(qint64 id) const {
  const int column = rows_.column("id");
  for (int i = 0; i < size(); ++i)
    if (row(i).integer_at(column) == id) return i;
  return -1;
}

}  // namespace korindala::ui
