#pragma once

#include <QString>
#include <vector>

#include "foundation/components/table_model.h"

namespace korindala::documents {

class CashStore;

// Under the date of an entry whose day is closed.
inline const QString kClosedDayMark = QStringLiteral("Clôturée");

// The columns of the cash history over the store's entries (rows numbered newest first): "Date"
// ("Clôturée" below on a closed day), "Type" (badge), "Catégorie", "Libellé" (payer and address
// below), "Montant", "Paiement" (reference below), "Reçu" (the counter-entry that cancels it
// below). The store must outlive the columns.
std::vector<ui::TableColumn> history_columns(const CashStore& store);

// The receipt of an entry can be printed ("Reçu en deux exemplaires"): never for an expense.
bool has_receipt(const CashStore& store, int entry);

}  // namespace korindala::documents
