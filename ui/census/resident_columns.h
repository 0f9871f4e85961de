#pragma once

#include <QString>
#include <QStringList>

#include "foundation/record_spec.h"

namespace korindala::census {

// The resident's field table: form, defaults, statements and profile labels.
const foundation::RecordSpec& resident_spec();
// `status`: ACTIF (success), PARTI (warning), DECEDE (neutral); filtered as "Actifs"…
const foundation::Vocabulary& resident_status();
// `sex`: "Masculin", "Féminin", "Autre / non précisé".
const foundation::Vocabulary& resident_sex();

// Lists of residents never read `photo`: a register holds thousands of photos of up to
// 2.5 MB each, and a list keeps its rows in memory. Nor do they read the columns stored after
// it (`notes`, `created_at`, `updated_at`): reaching those makes SQLite walk every photo's
// overflow pages, so the list would again cost the weight of all photos. A list selects
// resident_list_columns() plus photo_stored_expression() as `has_photo`, and draws thumbnails
// for the visible rows only (PhotoThumbnails); a form, a profile or a hand-over reads its one
// record (resident_record_columns(), or the photo alone) when it opens. Every screen that
// lists residents follows this rule; a test holds every listed column before `photo` in the
// table, so a field added to the table later is not listed unnoticed.

// What a list of residents shows, searches and checks for duplicates: id, code, household,
// names, sex, birth date, relation, CIN, profession and status (all stored before the photo).
// A profile or a form reads its one record whole. Fewer columns make a 30 000-row list load in
// half the time.
QStringList resident_list_column_names();
// `alias` prefixes each column ("r" gives "r.id, r.code, …").
QString resident_list_columns(const QString& alias = QString());
// Every column but `photo`, for reading one record.
QString resident_record_columns(const QString& alias = QString());

// 1 when the photo column holds text, read from the record header alone. A stored '' also
// gives 1 (telling it from a photo would mean reading every photo); reading the photo then
// finds it empty.
QString photo_stored_expression(const QString& alias = QString());

}  // namespace korindala::census
