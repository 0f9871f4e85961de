#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace korindala::documents {

// Where an automatic placeholder's value is read.
enum class PlaceholderSource {
  Document,               // column kDocumentDate or kDocumentNumber
  Setting,                // column: the setting's key
  Resident,               // the person concerned
  Household,              // that person's household (kHeadName: its head's full name)
  HouseholdElseResident,  // the household's column, else the resident record's
  Members,                // the household's active members
};

// How the value read is written.
enum class PlaceholderTransform {
  Text,           // as stored ('' for null); numbers in their shortest form
  LongDate,       // "5 mars 2025"; '' stays ''
  FullName,       // last name and first names, each when not empty
  Civility,       // from the sex: "Mme", "M." or "M./Mme"
  SonOrDaughter,  // from the sex: "fille", "fils" or "fils/fille"
  Count,          // the number of members, '' when none
  MembersList,    // one line per member (members_list)
  Year,           // the setting, else the current year
};

inline constexpr const char* kDocumentDate = "date";
inline constexpr const char* kDocumentNumber = "number";
inline constexpr const char* kHeadName = "head_name";

// One row of the placeholder table: the catalogue and the document values both read it.
struct AutomaticPlaceholder {
  const char* key;
  PlaceholderSource source;
  const char* column;
  PlaceholderTransform transform;
  const char* label;  // shown beside the key in the editor; null for the computed extra fields
};

// The 75 automatic placeholders, in the editor's order.
std::span<const AutomaticPlaceholder> automatic_placeholder_table();
// The predefined extra fields that start from a computed value.
std::span<const AutomaticPlaceholder> computed_extra_fields();

// The keys of the table: filled from the settings, the document, the resident and the household.
const QStringList& automatic_placeholders();
// Those taken from the resident, the household or its members (62).
const QStringList& population_placeholders();
// The labels of automatic_placeholders(), in the same order.
const QStringList& automatic_placeholder_labels();
bool is_automatic_placeholder(const QString& key);
bool is_population_placeholder(const QString& key);

enum class FieldType { Text, TextArea, Date, Time, Select };
// "text", "textarea", "date", "time", "select".
QString field_type_name(FieldType type);

// A field typed in at issue time.
struct ExtraField {
  QString key;
  QString label;
  FieldType type = FieldType::Text;
  // For Select; the input also offers "Choisir…" with an empty value first.
  QStringList options;
};

// The 72 predefined extra fields, in the editor's order.
const std::vector<ExtraField>& extra_field_catalog();
// The catalogue entry, or a field guessed from the key's words.
ExtraField extra_field_for(const QString& key);

struct LogoLayout {
  QString value;
  QString label;
};
// The seven layouts a paper may be printed with, in the order they are offered.
const std::vector<LogoLayout>& logo_layouts();
// Code → layout for the templates that do not use "GAUCHE_DROITE".
const QMap<QString, QString>& default_logo_layouts();
QString default_logo_layout(const QString& template_code);

}  // namespace korindala::documents
