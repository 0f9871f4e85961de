#include "documents/issue_form.h"

#include "documents/document_preview.h"
#include "foundation/formatting.h"
#include "foundation/shell/session.h"

namespace korindala::documents {
namespace {
// The template of the last paper issued in this run: the form starts on it, since a clerk
// often issues the same paper to several people.
const QString kLastIssuedKey = QStringLiteral("documents_last_template");
}  // namespace

void IssueForm::remember_template(qint64 template_id) {
  ui::SessionStore::instance().set(kLastIssuedKey, QString::number(template_id));
}

qint64 IssueForm::last_template() {
  return ui::SessionStore::instance().get(kLastIssuedKey).value_or(QString()).toLongLong();
}

IssueForm::IssueForm() : issue_date_(foundation::today_iso()), logo_layout_(default_logo_layout(QString())) {}

void IssueForm::adopt(const DocumentStore& store) {
  const DocumentTemplate* current = has_template() ? store.template_by_id(tmpl_.id) : nullptr;
  if (current && current->active) {
    // The template may have been edited meanwhile: take its current text, keep the form.
    tmpl_ = *current;
    extra_fields_ = template_extra_fields(tmpl_.body);
    return;
  }
  // A retired template is never kept: the form goes back to its starting choice.
  const DocumentTemplate* last = store.template_by_id(last_template());
  if (has_template() || (last && last->active)) choose_template(last && last->active ? last : nullptr, store);
}

void IssueForm::choose_template(const DocumentTemplate* tmpl, const DocumentStore& store) {
  tmpl_ = tmpl ? *tmpl : DocumentTemplate{};
  typed_.clear();
  logo_layout_ = default_logo_layout(tmpl_.code);
  extra_fields_ = template_extra_fields(tmpl_.body);
  (void)store;
  // A template that needs a resident leaves the beneficiary as it is (empty unless chosen):
  // issuing asks for one, rather than printing the paper for whoever is first in the list.
  if (has_template() && !needs_resident(tmpl_)) choose_resident(0);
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
