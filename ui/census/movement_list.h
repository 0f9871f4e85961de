#pragma once

#include <vector>

#include "foundation/core_client.h"

namespace korindala::census {

// The row of an id in rows read in id order.
class IdIndex {
 public:
  IdIndex() = default;
  explicit IdIndex(const foundation::Rows& rows);
  // -1 when no row has that id.
  int row_of(qint64 id) const;

 private:
  std::vector<qint64> ids_;
};

// The movements register as its list shows it, joined here rather than in SQLite (which would
// look each resident up in a table of photos, in random order): every column of `movements`
// (read in any order), then `household_code` (the movement's household), `resident_name`
// (last name, a space and first names, trimmed of spaces) and `resident_code`; newest
// `movement_date` first (a missing one last), then the highest id. `residents` and
// `households` are read in id order with their index.
foundation::Rows movement_list(const foundation::Rows& movements, const foundation::Rows& residents,
                               const IdIndex& resident_index, const foundation::Rows& households,
                               const IdIndex& household_index);

// The rows of `residents` by last name then first names, in byte order as SQLite's default
// collation compares them, in id order among equal names.
std::vector<int> name_order(const foundation::Rows& residents);

}  // namespace korindala::census
