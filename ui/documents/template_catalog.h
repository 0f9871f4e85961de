#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

#include "documents/builtin_templates.h"
#include "documents/placeholder_catalog.h"

namespace korindala::foundation {
class Row;
}

namespace korindala::documents {

// Placeholder key → value text, as filled into bodies and header blocks.
using DocumentValues = QMap<QString, QString>;

// One row of `document_templates`.
struct DocumentTemplate {
  qint64 id = 0;  // 0 for a template not saved yet
  QString code;
  QString name;
  QString category;
  QString body;
  double fee = 0;
  int validity_days = 0;
  QString header_mode = QStringLiteral("AUTO");
  QString header_left;
  QString header_center;
  QString header_right;
  int active = 1;
  QString created_at;
  QString updated_at;

  // Anything but "CUSTOM" (any case) means the letterhead built from the settings.
  bool custom_header() const { return header_mode.toUpper() == QLatin1String("CUSTOM"); }
};

// Missing columns keep the values of new_template_defaults().
DocumentTemplate template_from_row(const foundation::Row& row);
// The editor's defaults; the code is "MODELE_" and the time in milliseconds since 1970.
DocumentTemplate new_template_defaults();
DocumentTemplate new_template_defaults(qint64 now_ms);

// The body's placeholders that are not automatic, once each, in order of first appearance.
std::vector<ExtraField> template_extra_fields(const QString& body);

// Every {{KEY}} replaced in one left-to-right pass; a missing key gives ''. Values are not
// scanned again. Anything else between braces stays as typed.
QString fill_placeholders(const QString& text, const DocumentValues& values);
// The keys of the placeholders, once each, in order of first appearance.
QStringList list_placeholders(const QString& text);
// True when the body uses a population placeholder (header blocks never count).
bool needs_resident(const DocumentTemplate& tmpl);
bool needs_resident(const QString& body);

// "NUMERO_DU_REGISTRE" → "Numero Du Registre".
QString humanize_key(const QString& key);
// "Numéro du registre" → "NUMERO_DU_REGISTRE"; '' when the label has no letter or digit.
QString normalize_field_code(const QString& label);
// The editor's "Code" field as typed: upper case (accents kept), white-space runs → "_".
QString typed_template_code(const QString& text);
// The editor's insert: appends a space (unless the body already ends with one), then {{KEY}}.
QString append_placeholder(const QString& body, const QString& key);

}  // namespace korindala::documents
