/*
 * Gathers the text that stands in for each placeholder of a paper. load_document_sources() reads
 * the household and its active members from the database; build_document_values() then turns those
 * rows, the settings, the number and the date into one map from key to text. It walks two
 * placeholder tables, has ValueReader read and transform one entry at a time, and applies the
 * extras last so that they win over computed values.
 */
#include "documents/document_values.h"

#include "foundation/formatting.h"

namespace korindala::documents {
namespace {

using foundation::Row;

// Resident and household dates: '' stays '' (no dash); a non-date prints as stored.
QString long_date_or_empty(const QString& value) {
  return value.isEmpty() ? QString() : foundation::format_date_long(value);
}

// A blank part is skipped, so a person with only a last name gets no stray space.
QString full_name(const Row& r) {
  QStringList parts;
  for (const char* key : {"last_name", "first_names"})
    if (!r.blank(key)) parts << r.text(key);
  return parts.join(QLatin1Char(' ')).trimmed();
}

// Civility words from the first letter of `sex`. With nobody concerned, every population key
// stays empty, these included.
QString by_sex(const Row& r, const char* female, const char* male, const char* other) {
  if (!r.valid()) return QString();
  // Upper-casing first lets "f" and "F" pick the same word. A blank value or any other first
  // letter gives the combined form, such as "M./Mme".
  const QString sex = r.text("sex").toUpper();
  if (sex.startsWith(QLatin1Char('F'))) return QString::fromUtf8(female);
  if (sex.startsWith(QLatin1Char('M'))) return QString::fromUtf8(male);
  return QString::fromUtf8(other);
}

// Only the first ten characters count: "2024-05-01T10:30" passes, and so does "2024-99-99", since
// the calendar is not checked. The length test comes first because the loop indexes up to position
// 9.
bool starts_with_iso_date(const QString& v) {
  if (v.size() < 10) return false;
  for (int i = 0; i < 10; ++i) {
    const bool dash = i == 4 || i == 7;
    // isDigit() also accepts the digits of other scripts, hence the limit to ASCII.
    if (dash ? v[i] != QLatin1Char('-') : !v[i].isDigit() || v[i].unicode() > 127) return false;
  }
  return true;
}

}  // namespace

QString members_list(const std::vector<Row>& members) {
  QStringList lines;
  int n = 0;
  for (const Row& m : members) {
    const QString relation = m.blank("relation_to_head") ? QStringLiteral("Membre") : m.text("relation_to_head");
    const QString birth = m.blank("birth_date") ? QStringLiteral("—") : m.text("birth_date");
    // The three texts go through a single arg() call, so a "%3" inside a name is not taken for a
    // place marker, as it would be with chained calls.
    lines << QStringLiteral("%1. %2 — %3 — né(e) le %4")
                 .arg(++n)
                 .arg(foundation::person_name(m), relation, birth);
  }
  return lines.join(QLatin1Char('\n'));
}

namespace {

// What one row of the placeholder table reads and writes, for one paper.
class ValueReader {
 public:
  // Sources, settings, number and date are held by reference, so the reader must not outlive them.
  // The members list is built once here, however many table rows ask for it.
  ValueReader(const DocumentSources& sources, const foundation::SettingsMap& settings, const QString& number,
              const QString& date)
      : s_(sources), settings_(settings), number_(number), date_(date), members_(members_list(sources.members)) {}

  QString value(const AutomaticPlaceholder& p) const {
    const Row& record = p.source == PlaceholderSource::Resident ? s_.resident : s_.household;
    switch (p.transform) {
      case PlaceholderTransform::Text: return read(p);
      case PlaceholderTransform::LongDate: return long_date_or_empty(read(p));
      case PlaceholderTransform::FullName: return full_name(record);
      case PlaceholderTransform::Civility: return by_sex(record, "Mme", "M.", "M./Mme");
      case PlaceholderTransform::SonOrDaughter: return by_sex(record, "fille", "fils", "fils/fille");
      case PlaceholderTransform::Count:
        // An empty household gives '' rather than "0", in line with the other missing data.
        return s_.members.empty() ? QString() : QString::number(s_.members.size());
      case PlaceholderTransform::MembersList: return members_;
      case PlaceholderTransform::Year: {
        const QString year = read(p);
        // The text is used whole, as read; only an empty one is replaced by the current year.
        return year.isEmpty() ? foundation::current_year() : year;
      }
    }
    return QString();
  }

 private:
  QString read(const AutomaticPlaceholder& p) const {
    const char* column = p.column;
    switch (p.source) {
      case PlaceholderSource::Document:
        // With the Document source, a column other than kDocumentNumber means the date. qstrcmp()
        // compares the characters, not the pointers.
        if (qstrcmp(column, kDocumentNumber) == 0) return number_;
        return date_.isEmpty() ? foundation::today_iso() : date_;
      case PlaceholderSource::Setting: return settings_.value(QLatin1String(column));
      case PlaceholderSource::Resident: return s_.resident.text(column);
      case PlaceholderSource::Household:
        return qstrcmp(column, kHeadName) == 0 ? s_.household_head_name : s_.household.text(column);
      case PlaceholderSource::HouseholdElseResident:
        // The fallback is decided column by column, so one paper can mix household and resident
        // values.
        return s_.household.blank(column) ? s_.resident.text(column) : s_.household.text(column);
      // Count and MembersList take the members directly, without passing through here.
      case PlaceholderSource::Members: return QString();
    }
    return QString();
  }

  const DocumentSources& s_;
  const foundation::SettingsMap& settings_;
  const QString& number_;
  const QString& date_;
  const QString members_;
};

}  // namespace

DocumentValues build_document_values(const DocumentSources& sources, const foundation::SettingsMap& settings,
                                     const DocumentValues& extras, const QString& document_number,
                                     const QString& date) {
  const ValueReader reader(sources, settings, document_number, date);
  DocumentValues v;
  for (const AutomaticPlaceholder& p : automatic_placeholder_table()) v.insert(p.key, reader.value(p));
  // Starting values of the predefined extra fields computed from the same sources.
  for (const AutomaticPlaceholder& p : computed_extra_fields()) v.insert(p.key, reader.value(p));

  // Running after both tables lets an extra replace a computed value of the same key. Only a
  // "DATE_" key holding an ISO date is put in long form; "2024-05-01" under another key stays as
  // typed.
  for (auto it = extras.cbegin(); it != extras.cend(); ++it) {
    const QString& value = it.value();
    const bool long_date = it.key().startsWith(QLatin1String("DATE_")) && starts_with_iso_date(value);
    v.insert(it.key(), long_date ? foundation::format_date_long(value) : (value.isNull() ? QString("") : value));
  }
  return v;
}

namespace {

// Every column of `residents` but the photo, in table order.
constexpr const char* kResidentColumns[] = {
    "id", "household_id", "code", "last_name", "first_names", "sex", "birth_date", "birth_place",
    "relation_to_head", "marital_status", "nationality", "father_name", "mother_name", "cin_number",
    "cin_issue_date", "cin_issue_place", "birth_certificate_number", "profession", "employment_status",
    "education_level", "school_attendance", "literacy", "disability", "disability_details",
    "chronic_condition", "phone", "email", "voter_registered", "voter_card_number", "military_status",
    "residence_since", "status", "notes", "created_at", "updated_at"};

}  // namespace

// With alias "r" this gives "r.id,r.household_id,r.code,…", ready to stand after SELECT.
QString resident_columns(const QString& alias) {
  QStringList names;
  for (const char* column : kResidentColumns) names << alias + QLatin1Char('.') + QLatin1String(column);
  return names.join(QLatin1Char(','));
}

DocumentSources load_document_sources(const Row& resident, qint64 household_id) {
  DocumentSources s;
  s.resident = resident;
  // Without a household, the household row stays invalid, the head's name empty and the members
  // list empty.
  if (household_id <= 0) return s;
  const foundation::CoreClient db;
  s.household = db.query_rows("SELECT * FROM households WHERE id=?", {household_id}).first();
  const foundation::Rows members = db.query_rows(
      QStringLiteral("SELECT %1 FROM residents r WHERE r.household_id=? AND r.status='ACTIF' ORDER BY CASE WHEN "
                     "r.relation_to_head='Chef de ménage' THEN 0 ELSE 1 END,r.last_name,r.first_names")
          .arg(resident_columns(QStringLiteral("r"))),
      {household_id});
  for (const Row& m : members) {
    s.members.push_back(m);
    // The first match wins if several members carry this relation, in last name then first name
    // order. A head who is not 'ACTIF' is absent from the rows, so the name then stays ''.
    if (s.household_head_name.isEmpty() && m.text("relation_to_head") == QStringLiteral("Chef de ménage"))
      s.household_head_name = foundation::person_name(m);
  }
  return s;
}

}  // namespace korindala::documents
