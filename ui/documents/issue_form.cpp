/*
 * Keeps the state of the issue form apart from its widgets. Choosing a template or resident
 * updates the sources and the starting values; typed extras are stored separately and win when
 * shown. request() copies the whole state for issuing or preview.
 */
#include "documents/issue_form.h"

#include "documents/document_preview.h"
#include "foundation/formatting.h"

namespace korindala::documents {

IssueForm::IssueForm() : issue_date_(foundation::today_iso()), logo_layout_(default_logo_layout(QString())) {}

void IssueForm::adopt(const DocumentStore& store) {
  if (const DocumentTemplate* current = has_template() ? store.template_by_id(tmpl_.id) : nullptr) {
    // The template may have been edited meanwhile: take its current text, keep the form.
    tmpl_ = *current;
    // The typed extras, layout and resident are left as they are.
    extra_fields_ = template_extra_fields(tmpl_.body);
    return;
  }
  choose_template(store.first_template(), store);
}

void IssueForm::choose_template(const DocumentTemplate* tmpl, const DocumentStore& store) {
  tmpl_ = tmpl ? *tmpl : DocumentTemplate{};
  typed_.clear();
  logo_layout_ = default_logo_layout(tmpl_.code);
  extra_fields_ = template_extra_fields(tmpl_.body);
  // The resident step comes last: if reading the record throws, the template, layout and fields
  // are already the new ones while the former resident remains.
  if (!has_template()) return;
  if (!needs_resident(tmpl_))
    choose_resident(0);
  else if (resident_id() == 0 && !store.residents().empty())
    choose_resident(store.residents().first().integer("id"));
}

void IssueForm::choose_resident(qint64 resident_id) {
  // If the read throws, the former sources and starting values both stay.
  sources_ = DocumentStore::sources_for(resident_id);
  refresh_defaults();
}

void IssueForm::set_settings(const foundation::SettingsMap& settings) {
  settings_ = settings;
  refresh_defaults();
}

void IssueForm::type_extra(const QString& key, const QString& value) { typed_.insert(key, value); }

QString IssueForm::extra_shown(const QString& key) const {
  // Presence decides, not content: a field the clerk emptied shows '' and does not fall back to
  // its starting value.
  return typed_.contains(key) ? typed_.value(key) : defaults_.value(key);
}

qint64 IssueForm::resident_id() const {
  return sources_.resident.valid() ? sources_.resident.integer("id") : 0;
}

IssueRequest IssueForm::request() const {
  IssueRequest r;
  r.tmpl = tmpl_;
  r.sources = sources_;
  r.issue_date = issue_date_;
  r.logo_layout = logo_layout_;
  r.extras = typed_;
  return r;
}

void IssueForm::refresh_defaults() {
  // Built without extras, so typed text never enters the starting values.
  defaults_ = build_document_values(sources_, settings_, {}, kPreviewNumber, issue_date_);
}

}  // namespace korindala::documents
