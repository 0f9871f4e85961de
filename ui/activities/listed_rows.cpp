/*
 * Reads a list with one query and builds its search texts beside it. Rows and index are replaced
 * together, so entry i of the index belongs to row i.
 */
#include "activities/listed_rows.h"

namespace korindala::activities {

void ListedRows::load(const foundation::SqlText& sql,
                      const std::function<QStringList(const foundation::Row&)>& fields) {
  // Built in locals and moved into the members at the end: an exception on the way leaves the
  // previous pair whole.
  foundation::Rows fresh = foundation::CoreClient().query_rows(sql);
  ui::SearchIndex search;
  if (fields) search.build(int(fresh.size()), [&](int i) { return fields(fresh[std::size_t(i)]); });
  rows_ = std::move(fresh);
  search_ = std::move(search);
}

int ListedRows::index_of(qint64 id) const {
  // The column is resolved once, not for each row.
  const int column = rows_.column("id");
  for (int i = 0; i < size(); ++i)
    if (row(i).integer_at(column) == id) return i;
  return -1;
}

QString badge_tone(const foundation::Vocabulary& vocabulary, const QString& code, const QString& otherwise) {
  return vocabulary.contains(code) ? vocabulary.tone(code) : otherwise;
}

QString count_text(int n, const QString& noun) { return QStringLiteral("%1 %2(s)").arg(n).arg(noun); }

}  // namespace korindala::activities
