#pragma once

#include <QString>

#include "documents/cash_records.h"
#include "foundation/core_client.h"
#include "foundation/form_records.h"

namespace korindala::documents::service_cards {

// A new card's form: code "SERVICE_{now_ms}", another service, category "Autres services",
// active and shown, no price.
foundation::FormValues new_values(qint64 now_ms);
foundation::FormValues values_of(const foundation::Row& card);
// Choosing a template copies its name, category and fee and sets the code "DOC_{template code}".
void link_template(foundation::FormValues& values, const foundation::Row& tmpl);
// Another service has no linked template.
void set_type(foundation::FormValues& values, const QString& service_type);

// "PAPIER ADMINISTRATIF" / "AUTRE SERVICE".
QString kind_label(const foundation::Row& card);

// Writes the card and, for a paper linked to a template, the template's name, category and fee
// in the same transaction, so that price and fee never disagree; then the audit row.
cash::Outcome save(const foundation::FormValues& values, qint64 id, qint64 user_id, qint64 now_ms);
// Throws CoreError.
void remove(const foundation::Row& card, qint64 user_id);

}  // namespace korindala::documents::service_cards
