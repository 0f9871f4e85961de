#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/components/table_model.h"
#include "foundation/core_client.h"

namespace korindala::ui {

// A register's loaded rows with their search text: what a store lists and a RegisterPage
// shows. A store derives from it and adds its statements and rules.
class RecordList {
 public:
  // The texts a row is searched by (each field apart: a query never matches across two).
  using SearchedFields = std::function<QStringList(const foundation::Row& row)>;

  // Reads the list with `sql`; `searched` unset: nothing to search. Throws CoreError, the list
  // read before staying as it was.
  void load(const foundation::SqlText& sql, const SearchedFields& searched = {});
  // Takes rows read (or joined) otherwise.
  void adopt(foundation::Rows rows, const SearchedFields& searched = {});
  // The same with the search text already built, one entry per row.
  void adopt(foundation::Rows rows, SearchIndex search);

  const foundation::Rows& rows() const { return rows_; }
  int size() const { return int(rows_.size()); }
  bool has(int index) const { return index >= 0 && index < size(); }
  foundation::Row row(int index) const { return rows_[std::size_t(index)]; }
  // The index of the row whose `id` is `id`, -1 when none.
  int index_of(qint64 id) const;
  // Field access for DataTable and RegisterPage::show_rows.
  RowText row_text() const { return ui::row_text(rows_); }
  // `query` as the screen prepares it (folded, trimmed or not); empty keeps every row.
  bool matches(int index, const QString& query) const { return search_.matches(index, query); }

 private:
  foundation::Rows rows_;
  SearchIndex search_;
};

}  // namespace korindala::ui
