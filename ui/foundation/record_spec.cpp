/*
 * Walks the field table of a record to produce its defaults, its checks, its shown texts and its
 * SQL. A save calls check() first, then params() with insert_sql() or update_sql(). These agree
 * only because stored_columns() and params() visit sections and fields in the same order and skip
 * the same fields that are not stored. A change to one of those two loops must be made in the
 * other, or values land in the wrong columns.
 */
#include "foundation/record_spec.h"

#include <QDate>
#include <QTime>
#include <optional>

#include "foundation/formatting.h"

namespace korindala::foundation {
namespace {

// A reference as typed: the record's id, nothing when it names none.
std::optional<qint64> reference_id(const QString& value) {
  // toLongLong clears `ok` on empty text, stray characters and overflow. So " 12 " gives 12, while
  // "", "12a", "0" and "-3" give nothing.
  bool ok = false;
  const qint64 id = value.trimmed().toLongLong(&ok);
  return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// A reference is judged by the id it yields, so "abc" is as missing as ''. For other fields "  "
// is missing unless spaces_count is set.
bool missing(const FieldSpec& f, const QString& value) {
  if (f.reference) return !reference_id(value);
  return f.spaces_count ? value.isEmpty() : value.trimmed().isEmpty();
}

}  // namespace

// Starts from the private empty constructor, since the public one takes a fixed initializer list
// and the texts are known only at run time.
Vocabulary Vocabulary::plain(const QStringList& texts, const QString& tone) {
  Vocabulary v;
  for (const QString& t : texts) v.choices_.push_back({t, t, tone});
  return v;
}

// The scan stops at the first match, so if a code is listed twice the earlier choice gives the
// label; tone() follows the same rule.
QString Vocabulary::label(const QString& code) const {
  for (const Choice& c : choices_)
    if (c.code == code) return c.label;
  return code;
}

QString Vocabulary::tone(const QString& code) const {
  for (const Choice& c : choices_)
    if (c.code == code) return c.tone;
  return other_tone_;
}

bool Vocabulary::contains(const QString& code) const {
  for (const Choice& c : choices_)
    if (c.code == code) return true;
  return false;
}

QStringList Vocabulary::codes() const {
  QStringList out;
  for (const Choice& c : choices_) out << c.code;
  return out;
}

std::vector<std::pair<QString, QString>> Vocabulary::options() const {
  std::vector<std::pair<QString, QString>> out;
  out.reserve(choices_.size());
  for (const Choice& c : choices_) out.emplace_back(c.code, c.label);
  return out;
}

std::vector<std::pair<QString, QString>> Vocabulary::filter_options(const QString& all_label) const {
  // The empty value put first stands for "no filter chosen"; a choice whose own code is '' could
  // not be told apart from it.
  std::vector<std::pair<QString, QString>> out{{QString(), all_label}};
  for (const Choice& c : choices_) out.emplace_back(c.code, c.filter_label.isEmpty() ? c.label : c.filter_label);
  return out;
}

// A vocabulary takes precedence: when one is set, the plain options are not looked at.
std::vector<std::pair<QString, QString>> field_options(const FieldSpec& field) {
  if (field.vocabulary) return field.vocabulary->options();
  std::vector<std::pair<QString, QString>> out;
  out.reserve(std::size_t(field.options.size()));
  for (const QString& o : field.options) out.emplace_back(o, o);
  return out;
}

QString shown_value(const FieldSpec& field, const QString& value) {
  // The kind is tested before the vocabulary, so a vocabulary set on a date field has no effect
  // here.
  if (field.kind == FieldKind::Date) return format_date(value);
  if (field.vocabulary) return field.vocabulary->label(value);
  return value;
}

// The pointers lead into this spec's own sections: they hold only while the spec lives, and must
// not be kept beyond it.
std::vector<const FieldSpec*> RecordSpec::fields() const {
  std::vector<const FieldSpec*> out;
  for (const FieldSection& s : sections_)
    for (const FieldSpec& f : s.fields) out.push_back(&f);
  return out;
}

// Answers null for a column outside the table, which label(), shown() and line() each test for
// before falling back to the raw text.
const FieldSpec* RecordSpec::field(const QString& column) const {
  for (const FieldSection& s : sections_)
    for (const FieldSpec& f : s.fields)
      if (column == QLatin1String(f.column)) return &f;
  return nullptr;
}

QString RecordSpec::label(const QString& column) const {
  const FieldSpec* f = field(column);
  return f ? f->label : column;
}

QStringList RecordSpec::stored_columns() const {
  QStringList out;
  for (const FieldSection& s : sections_)
    for (const FieldSpec& f : s.fields)
      if (f.stored) out << QLatin1String(f.column);
  return out;
}

FormValues RecordSpec::defaults() const {
  FormValues v;
  // The marker is replaced at each call, so a form opened the next day gets the new date, and
  // "{today}" itself does not reach the form.
  for (const FieldSection& s : sections_)
    for (const FieldSpec& f : s.fields)
      v.insert(QLatin1String(f.column), f.default_value == kTodayDefault ? today_iso() : f.default_value);
  return v;
}

FormValues RecordSpec::form_values(const Row& row) const {
  // The row is laid over the defaults first and amounts are rewritten afterwards, so that a
  // default amount and a stored one both take the form used for typing.
  FormValues values = overlay(defaults(), row);
  for (const FieldSection& s : sections_)
    for (const FieldSpec& f : s.fields)
      if (f.amount) values[QLatin1String(f.column)] = amount_input_text(values.value(QLatin1String(f.column)));
  return values;
}

// Stops at the first refusal, so the user sees one message at a time. The required test comes
// before the format tests, and a blank required date is reported as missing rather than as
// invalid.
QString RecordSpec::check(const FormValues& values) const {
  for (const FieldSection& s : sections_)
    for (const FieldSpec& f : s.fields) {
      const QString value = values.value(QLatin1String(f.column));
      if (f.required && missing(f, value)) {
        return f.required_message.isEmpty() ? QStringLiteral("« %1 » est obligatoire.").arg(f.label)
                                            : f.required_message;
      }
      // Only '' skips the format tests. An optional date or time holding a single space is not
      // empty, goes on, and is refused as invalid.
      if (value.isEmpty()) continue;
      if (f.kind == FieldKind::Date && !QDate::fromString(value, Qt::ISODate).isValid())
        return QStringLiteral("%1 : date invalide (JJ/MM/AAAA).").arg(f.label);
      if (f.kind == FieldKind::Time && !QTime::fromString(value, QStringLiteral("HH:mm")).isValid())
        return QStringLiteral("%1 : heure invalide (HH:MM).").arg(f.label);
      if (f.amount)
        if (const QString refusal = amount_refusal(f.label, value); !refusal.isEmpty()) return refusal;
    }
  return QString();
}

QString RecordSpec::shown(const QString& column, const QString& value) const {
  const FieldSpec* f = field(column);
  return f ? shown_value(*f, value) : value;
}

std::pair<QString, QString> RecordSpec::line(const Row& row, const char* column, bool dash) const {
  const FieldSpec* f = field(QLatin1String(column));
  // Three cases for the label: an unknown column shows its own name, a field without a detail
  // label shows its form label, and otherwise the detail label is used.
  const QString label = !f ? QLatin1String(column) : f->detail_label.isEmpty() ? f->label : f->detail_label;
  const QString value = row.text(column);
  if (dash && value.trimmed().isEmpty()) return {label, QStringLiteral("—")};
  return {label, shown(QLatin1String(column), value)};
}

// Adds exactly one parameter per stored field, whatever the value. A branch that added none, or
// two, would shift all the following values against their "?".
Params RecordSpec::params(const FormValues& values) const {
  Params out;
  for (const FieldSection& s : sections_)
    for (const FieldSpec& f : s.fields) {
      if (!f.stored) continue;
      // A column absent from `values` becomes an empty text that is not a null string.
      const QString value = values.value(QLatin1String(f.column), QStringLiteral(""));
      if (f.reference) {
        // An id is passed as an integer, and anything else as SQL NULL rather than '': "7" gives 7
        // and "" gives NULL.
        if (const std::optional<qint64> id = reference_id(value))
          out.emplace_back(*id);
        else
          out.emplace_back(nullptr);
        continue;
      }
      // An amount travels as the number the clerk meant: "1.500" is 1500, not SQLite's 1.5.
      if (f.amount)
        if (const std::optional<double> amount = parse_amount(value)) {
          out.emplace_back(*amount);
          continue;
        }
      // Plain texts end here, and so does an amount from which no number could be read, such as
      // one left blank: it is passed as its text.
      out.emplace_back(value);
    }
  return out;
}

QString RecordSpec::insert_sql(const QString& extra_columns, const QString& extra_values) const {
  const QStringList columns = stored_columns();
  QStringList marks;
  for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  QString names = columns.join(QStringLiteral(", "));
  QString values = marks.join(QStringLiteral(", "));
  if (!extra_columns.isEmpty()) {
    names += QStringLiteral(", ") + extra_columns;
    values += QStringLiteral(", ") + extra_values;
  }
  // The three texts are filled in by one arg() call, so a "%" sequence inside a name or value list
  // is not taken for a placeholder. With stored columns a and b, and "code" with "?" as extras,
  // the result is INSERT INTO t(a, b, code) VALUES(?, ?, ?).
  return QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(QLatin1String(table_), names, values);
}

QString RecordSpec::update_sql(const QString& extra_assignments) const {
  QStringList sets;
  for (const QString& c : stored_columns()) sets << c + QStringLiteral("=?");
  // The extra text is added as one item, so it may itself hold several assignments separated by
  // commas. Its "?" come after those of the form columns and before the id.
  if (!extra_assignments.isEmpty()) sets << extra_assignments;
  return QStringLiteral("UPDATE %1 SET %2 WHERE id=?").arg(QLatin1String(table_), sets.join(QStringLiteral(", ")));
}

}  // namespace korindala::foundation
