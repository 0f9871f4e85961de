#pragma once

#include <QString>
#include <vector>

#include "documents/template_catalog.h"
#include "foundation/form_records.h"
#include "foundation/record_spec.h"

namespace korindala::documents {

// The template library and the editor's save, without widgets.
class TemplateStore {
 public:
  // Every template, active or not, ordered by active first, then category and name.
  // Throws CoreError.
  void load();
  const std::vector<DocumentTemplate>& templates() const { return templates_; }

  // Why the template cannot be stored as it stands: the first missing field, or a code that
  // another template already uses; '' when it can. Throws CoreError.
  static QString validate(const DocumentTemplate& tmpl);

  // Validates, then writes the template and its service card ("DOC_" + code) in one batch,
  // so that the card's price always equals the fee; an existing card keeps `show_in_flash`.
  // When the code changes, the card of the old code is unlinked from this template (the card
  // of a code belongs to the template of that code). Then one journal row. `tmpl.id` 0 creates.
  foundation::SaveResult save(const DocumentTemplate& tmpl, qint64 user_id) const;

 private:
  std::vector<DocumentTemplate> templates_;
};

// The editor's field table: the row of fields, the header box, the body.
const foundation::RecordSpec& template_form_spec();
// "AUTO" → "En-tête automatique défini dans les paramètres", "CUSTOM" → "En-tête personnalisé pour ce papier".
const foundation::Vocabulary& header_modes();
// The editor's values of a template, and the template of the editor's values (validity read as
// a number, the fee as parse_amount reads it; '' gives 0, an unreadable fee NaN, which
// TemplateStore::validate refuses).
foundation::FormValues template_form_values(const DocumentTemplate& tmpl);
DocumentTemplate template_from_form(const foundation::FormValues& values, qint64 id);

// The library's line under a template's name: "500 Ar • validité indicative 30 j".
QString template_fee_line(const DocumentTemplate& tmpl, const QString& currency);

}  // namespace korindala::documents
