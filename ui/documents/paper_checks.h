#pragma once

#include <QString>
#include <vector>

#include "documents/template_catalog.h"

namespace korindala::documents {

// Where a placeholder's value is completed before the paper is issued.
enum class PlaceholderOrigin {
  Resident,   // the resident's record
  Household,  // the resident's household (its address, lot, members…)
  Settings,   // the fokontany's settings
  Document,   // the register: date and number
  Extra,      // a field typed on the issue form
};

struct EmptyPlaceholder {
  QString key;    // "DATE_NAISSANCE"
  QString label;  // "Date de naissance", as the template editor names it
  PlaceholderOrigin origin = PlaceholderOrigin::Extra;
};

// The placeholders that will print nothing (no value, or only spaces) on the paper of `tmpl`
// filled with `values`: those of its own header blocks when it has them, then those of its body,
// once each, in the order they print. The list of houses of "FILAZANA_MANJO" prints as its
// signature sheet and is not among them.
std::vector<EmptyPlaceholder> empty_placeholders(const DocumentTemplate& tmpl, const DocumentValues& values);

}  // namespace korindala::documents
