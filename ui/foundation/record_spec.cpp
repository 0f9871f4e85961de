#include "foundation/record_spec.h"

#include "foundation/formatting.h"

namespace korindala::foundation {

Vocabulary Vocabulary::plain(const QStringList& texts, const QString& tone) {
  Vocabulary v;
  for (const QString& t : texts) v.choices_.push_back({t, t, tone});
  return v;
}

QString Vocabulary::label(const QString& code) const {
  for (const Choice& c : choices_)
    if (c.code == code) return c.label;
  return code;
}

QString Vocabulary::tone(const QString& code) const {
  for (const Choice& c : choices_)
    if (c.code == code) return c.tone;
  return QStringLiteral("neutral");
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

std::vector<const FieldSpec*> RecordSpec::fields() const {
  std::vector<const FieldSpec*> out;
  for (const FieldSection& s : sections_)
    for (const FieldSpec& f : s.fields) out.push_back(&f);
  return out;
}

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
  for (const FieldSection& s : sections_)
    for (const FieldSpec& f : s.fields)
      v.insert(QLatin1String(f.column), f.default_value == kTodayDefault ? today_iso() : f.default_value);
  return v;
}

Params RecordSpec::params(const FormValues& values) const {
  Params out;
  for (const QString& column : stored_columns()) out.emplace_back(values.value(column, QStringLiteral("")));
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
  return QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(QLatin1String(table_), names, values);
}

QString RecordSpec::update_sql(const QString& extra_assignments) const {
  QStringList sets;
  for (const QString& c : stored_columns()) sets << c + QStringLiteral("=?");
  if (!extra_assignments.isEmpty()) sets << extra_assignments;
  return QStringLiteral("UPDATE %1 SET %2 WHERE id=?").arg(QLatin1String(table_), sets.join(QStringLiteral(", ")));
}

}  // namespace korindala::foundation
