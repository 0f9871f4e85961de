#pragma once

#include "foundation/core_client.h"

namespace korindala::ui {
class SearchableSelect;
}

namespace korindala::documents {

// What "Bénéficiaire / personne concernée" offers: first "Sans bénéficiaire recensé / document
// institutionnel" (value ''), then `extra` when valid (a resident handed over who is no longer
// active), then `residents` (id, code, last_name, first_names, address), each as
// "{full name} — {code} — {address}" with its id as value.
void offer_residents(ui::SearchableSelect& select, const foundation::Rows& residents,
                     const foundation::Row& extra = {});

}  // namespace korindala::documents
