#pragma once

#include <QSet>
#include <QString>
#include <vector>

#include "documents/document_issuing.h"
#include "documents/document_store.h"
#include "documents/placeholder_catalog.h"
#include "foundation/settings.h"

namespace korindala::documents {

// The issue form without widgets: the chosen template, resident, date and logo layout, the
// extra fields with their starting values, and what the clerk has typed into them. Only the
// fields the clerk touched enter the extras, so an untouched one keeps its computed value.
class IssueForm {
 public:
  // Today's date, no template, no resident.
  IssueForm();

  // After the lists were (re)loaded: keeps the chosen template while it is there and active;
  // otherwise (a first load, or the template was retired) goes back to the starting choice:
  // the template last issued in this run when it is active, else none. Throws CoreError when a
  // resident's record has to be read.
  void adopt(const DocumentStore& store);
  // Empties the typed extras, sets the template's default layout, then clears the resident when
  // the template needs none; a template that needs one keeps the resident already chosen, or
  // none. Null: no template. Throws CoreError.
  void choose_template(const DocumentTemplate* tmpl, const DocumentStore& store);
  // The template of a paper just issued (or left to complete a record): the next form of this
  // run starts on it.
  static void remember_template(qint64 template_id);
  static qint64 last_template();
  // Reads the resident's whole record, household and members (any status); 0: nobody.
  // Throws CoreError.
  void choose_resident(qint64 resident_id);
  void set_issue_date(const QString& iso) { issue_date_ = iso; }
  void set_logo_layout(const QString& layout) { logo_layout_ = layout; }
  void set_settings(const foundation::SettingsMap& settings);

  // What the clerk types into an extra field; the field counts as touched from then on.
  void type_extra(const QString& key, const QString& value);
  // The typed value of a touched field, else its starting value (the computed value of the
  // same key, or '').
  QString extra_shown(const QString& key) const;
  bool touched(const QString& key) const { return typed_.contains(key); }

  bool has_template() const { return tmpl_.id != 0; }
  const DocumentTemplate& tmpl() const { return tmpl_; }
  qint64 resident_id() const;
  const DocumentSources& sources() const { return sources_; }
  const QString& issue_date() const { return issue_date_; }
  const QString& logo_layout() const { return logo_layout_; }
  const std::vector<ExtraField>& extra_fields() const { return extra_fields_; }
  const foundation::SettingsMap& settings() const { return settings_; }

  // The request issuing or the preview works from.
  IssueRequest request() const;

 private:
  void refresh_defaults();

  DocumentTemplate tmpl_;
  DocumentSources sources_;
  QString issue_date_;
  QString logo_layout_;
  foundation::SettingsMap settings_;
  std::vector<ExtraField> extra_fields_;
  DocumentValues typed_;
  DocumentValues defaults_;  // the values built without extras
};

}  // namespace korindala::documents
