#pragma once

#include <QString>
#include <array>

namespace korindala::census {

// The resident columns a form writes, in statement order.
inline constexpr std::array<const char*, 32> kResidentColumns = {
    "household_id",  "last_name",      "first_names",       "sex",
    "birth_date",    "birth_place",    "relation_to_head",  "marital_status",
    "nationality",   "father_name",    "mother_name",       "cin_number",
    "cin_issue_date", "cin_issue_place", "birth_certificate_number", "profession",
    "employment_status", "education_level", "school_attendance", "literacy",
    "disability",    "disability_details", "chronic_condition", "phone",
    "email",         "voter_registered", "voter_card_number", "military_status",
    "residence_since", "status",       "photo",             "notes"};

// Lists of residents never read `photo`: a register holds thousands of photos of up to
// 2.5 MB each, and a list keeps its rows in memory. Nor do they read the columns stored after
// it (`notes`, `created_at`, `updated_at`): reaching those makes SQLite walk every photo's
// overflow pages, so the list would again cost the weight of all photos. A list selects
// resident_list_columns() plus photo_stored_expression() as `has_photo`, and draws thumbnails
// for the visible rows only (PhotoThumbnails); a form, a profile or a hand-over reads its one
// record (resident_record_columns(), or the photo alone) when it opens. Every screen that
// lists residents follows this rule.

// `alias` prefixes each column ("r" gives "r.id, r.code, …").
QString resident_list_columns(const QString& alias = QString());
// Every column but `photo`, for reading one record.
QString resident_record_columns(const QString& alias = QString());

// 1 when the photo column holds text, read from the record header alone. A stored '' also
// gives 1 (telling it from a photo would mean reading every photo); reading the photo then
// finds it empty.
QString photo_stored_expression(const QString& alias = QString());

}  // namespace korindala::census
