#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace korindala::documents {

// 75 keys filled from the settings, the document, the resident and the household.
const QStringList& automatic_placeholders();
// The 62 of them taken from the resident or household record.
const QStringList& population_placeholders();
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
