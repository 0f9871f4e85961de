#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/components/table_model.h"
#include "foundation/core_client.h"
#include "foundation/record_spec.h"

namespace korindala::activities {

// A screen's whole list, read with one query, with its lower-cased search text per row.
class ListedRows {
 public:
  // Reads the list; `fields` gives the searched texts of a row. Throws CoreError (the list
  // read before stays).
  void load(const foundation::SqlText& sql, const std::function<QStringList(const foundation::Row&)>& fields = {});

  const foundation::Rows& rows() const { return rows_; }
  int size() const { return int(rows_.size()); }
  foundation::Row row(int index) const { return rows_[std::size_t(index)]; }
  int index_of(qint64 id) const;
  // `query` as the screen prepares it (lower-cased, trimmed or not); empty keeps every row.
  bool matches(int index, const QString& query) const { return search_.matches(index, query); }

 private:
  foundation::Rows rows_;
  ui::SearchIndex search_;
};

// The badge tone of a coded value; `otherwise` for a value outside the vocabulary.
QString badge_tone(const foundation::Vocabulary& vocabulary, const QString& code, const QString& otherwise);

// "{n} {noun}(s)", the counters of the toolbars.
QString count_text(int n, const QString& noun);

}  // namespace korindala::activities
