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

// Lists of residents never select `photo`: a register holds thousands of photos of up to
// 2.5 MB each, and a list keeps its rows in memory. A list selects these columns plus
// `has_photo`, and draws its thumbnails for the visible rows only (PhotoThumbnails); the
// profile and the form read the one full photo when they open. Every screen that lists
// residents follows this rule.
// `alias` prefixes each column ("r" gives "r.id, r.code, …").
QString resident_list_columns(const QString& alias = QString());

// SQL giving 1 when the resident has a photo, 0 otherwise.
QString has_photo_expression(const QString& alias = QString());

}  // namespace korindala::census
