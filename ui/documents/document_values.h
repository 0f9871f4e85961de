#pragma once

#include <QString>
#include <vector>

#include "documents/template_catalog.h"
#include "foundation/core_client.h"
#include "foundation/settings.h"

namespace korindala::documents {

// What a paper is about; every part may be empty.
struct DocumentSources {
  // A `residents` row with household_code, address, sector, locality and lot joined in.
  foundation::Row resident;
  // The resident's `households` row; invalid when none.
  foundation::Row household;
  // Full name of the member whose relation is exactly "Chef de ménage"; '' when none.
  QString household_head_name;
  // Active members of the household, head first.
  std::vector<foundation::Row> members;
};

// Every automatic placeholder, the four computed extra fields and every extra. Pure; never
// fails: missing data give ''. `date` is ISO (today_iso() when empty).
DocumentValues build_document_values(const DocumentSources& sources,
                                     const foundation::SettingsMap& settings,
                                     const DocumentValues& extras = {},
                                     const QString& document_number = QString(),
                                     const QString& date = QString());

// Members list: "{n}. {name} — {relation} — né(e) le {birth date}", one line each.
QString members_list(const std::vector<foundation::Row>& members);

// Reading the inputs for the documents screen.
// Every column of `residents` but the photo, each prefixed with `alias` and a dot.
QString resident_columns(const QString& alias);
// The household `household_id` (0: none), its head's name and its active members (head first),
// with `resident` as the person concerned. Throws CoreError.
DocumentSources load_document_sources(const foundation::Row& resident, qint64 household_id);

}  // namespace korindala::documents
