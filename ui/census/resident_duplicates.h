#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "foundation/form_records.h"
#include "foundation/core_client.h"

namespace korindala::census {

using foundation::FormValues;
using foundation::SaveResult;

// A registered resident who may be the person about to be registered again.
struct DuplicateMatch {
  foundation::Row resident;    // its row of the residents list
  bool same_identity = false;  // same names and the same birth date
  bool same_cin = false;       // same CIN number
};

// Names compared without case, accents, or repeated and surrounding spaces.
QString folded_name(const QString& name);
// A CIN number reduced to its letters and digits, lower-cased ("101 211-045" → "101211045").
QString compact_cin(const QString& cin);

// The residents of `residents` (rows of the residents list, any status) that a new resident's
// form `values` may duplicate: the same last name and first names (folded_name) and the same
// birth date, when the form gives one and the resident has one; or the same CIN number
// (compact_cin), when the form gives one. The likeliest first (both, then the same identity,
// then the same CIN), otherwise in the order of `residents`.
std::vector<DuplicateMatch> resident_duplicates(const foundation::Rows& residents, const FormValues& values);

// The same rule for many forms at once (an import): people added once, found by their birth
// date and names and by their CIN number without going through everyone each time.
class DuplicateIndex {
 public:
  struct Hit {
    int entry = 0;  // the number the person was added with
    bool same_identity = false;
    bool same_cin = false;
  };
  // Every row of `residents` (rows of the residents list), numbered by its row.
  void add_rows(const foundation::Rows& residents);
  void add(int entry, const FormValues& values);
  // The people `values` may duplicate, in the order resident_duplicates() gives them.
  std::vector<Hit> find(const FormValues& values) const;

 private:
  void add(int entry, const QString& last, const QString& first, const QString& birth, const QString& cin);
  QHash<QString, std::vector<int>> by_identity_;  // birth date and folded names
  QHash<QString, std::vector<int>> by_cin_;       // compact_cin
};

}  // namespace korindala::census
