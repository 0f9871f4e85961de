#include "documents/paper_checks.h"

#include <QSet>

#include "documents/pdf/document_layout.h"

namespace korindala::documents {
namespace {

// A computed extra field is still an extra field: the issue form shows it for the clerk to fill.
EmptyPlaceholder describe(const QString& key) {
  for (const AutomaticPlaceholder& p : automatic_placeholder_table()) {
    if (key != QLatin1String(p.key)) continue;
    PlaceholderOrigin origin = PlaceholderOrigin::Household;
    switch (p.source) {
      case PlaceholderSource::Document: origin = PlaceholderOrigin::Document; break;
      case PlaceholderSource::Setting: origin = PlaceholderOrigin::Settings; break;
      case PlaceholderSource::Resident: origin = PlaceholderOrigin::Resident; break;
      // The address is the household's; a resident's own address stands in only without one.
      case PlaceholderSource::HouseholdElseResident:
      case PlaceholderSource::Household:
      case PlaceholderSource::Members: origin = PlaceholderOrigin::Household; break;
    }
    return {key, QString::fromUtf8(p.label), origin};
  }
  return {key, extra_field_for(key).label, PlaceholderOrigin::Extra};
}

}  // namespace

std::vector<EmptyPlaceholder> empty_placeholders(const DocumentTemplate& tmpl, const DocumentValues& values) {
  QStringList texts;
  if (tmpl.custom_header()) texts << tmpl.header_left << tmpl.header_center << tmpl.header_right;
  texts << pdf::body_to_fill(tmpl);
  std::vector<EmptyPlaceholder> out;
  QSet<QString> seen;
  for (const QString& text : texts) {
    for (const QString& key : list_placeholders(text)) {
      if (seen.contains(key) || !values.value(key).trimmed().isEmpty()) continue;
      seen.insert(key);
      out.push_back(describe(key));
    }
  }
  return out;
}

}  // namespace korindala::documents
