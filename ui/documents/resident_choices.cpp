/*
 * Fills a searchable select with residents read on demand by row number, placing the optional
 * extra record ahead of the list.
 */
#include "documents/resident_choices.h"

#include "documents/document_store.h"
#include "foundation/components/searchable_select.h"

namespace korindala::documents {

void offer_residents(ui::SearchableSelect& select, const foundation::Rows& residents, const foundation::Row& extra) {
  const int first = extra.valid() ? 1 : 0;
  // The rows are captured by value, so the callbacks never refer to the caller's arguments after
  // this function returns.
  const auto record = [residents, extra, first](int i) {
    return i < first ? extra : residents[std::size_t(i - first)];
  };
  select.choices()->set_none(QStringLiteral("Sans bénéficiaire recensé / document institutionnel"));
  select.choices()->set_records(
      first + int(residents.size()), [record](int i) { return record(i).text("id"); },
      [record](int i) { return DocumentStore::resident_label(record(i)); });
}

}  // namespace korindala::documents
