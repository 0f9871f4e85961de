#pragma once

// One field table per record: its columns, labels, kinds, options, defaults, spans and
// required marks are written once, and the store's column list, the form, the defaults and the
// read-only labels all come from it. One vocabulary per coded value (stored code → label →
// badge tone), shared by every list, filter and detail that shows it.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

#include "foundation/form_records.h"

namespace korindala::foundation {

// A coded value as stored, shown and coloured.
struct Choice {
  QString code{};
  QString label{};
  QString tone = QStringLiteral("neutral");  // a badge tone
  QString filter_label{};                     // in list filters ("Actifs"); '' → label
};

class Vocabulary {
 public:
  // `other_tone`: the badge tone of a value outside the vocabulary.
  Vocabulary(std::initializer_list<Choice> choices, QString other_tone = QStringLiteral("neutral"))
      : choices_(choices), other_tone_(std::move(other_tone)) {}
  // Plain texts: each is its own code and label.
  static Vocabulary plain(const QStringList& texts, const QString& tone = QStringLiteral("neutral"));

  const std::vector<Choice>& choices() const { return choices_; }
  // The label of `code`; an unknown code is shown as stored.
  QString label(const QString& code) const;
  // The tone of `code`; the other tone when unknown.
  QString tone(const QString& code) const;
  bool contains(const QString& code) const;
  QStringList codes() const;
  // value/label pairs for a select.
  std::vector<std::pair<QString, QString>> options() const;
  // A list filter: `all_label` (value '') first, then each choice by its filter label.
  std::vector<std::pair<QString, QString>> filter_options(const QString& all_label) const;

 private:
  Vocabulary() = default;
  std::vector<Choice> choices_;
  QString other_tone_ = QStringLiteral("neutral");
};

// Hidden: stored and kept as loaded, no control. Image: a data URL with a "Choisir" button
// and a preview (the screen decides what choosing does). Record: one of many records (a
// resident…) found by typing, whose records the screen gives (SearchableSelect).
enum class FieldKind { Text, Number, Decimal, Date, Time, Select, TextArea, Password, Hidden, Image, Record };

// The default that stands for the form's "today" (the UTC date taken when the form opens).
inline const QString kTodayDefault = QStringLiteral("{today}");

struct FieldSpec {
  const char* column = "";  // a fixed name of the program, never input
  QString label{};
  FieldKind kind = FieldKind::Text;
  // Select options: a vocabulary, or plain texts (value and label alike).
  const Vocabulary* vocabulary = nullptr;
  QStringList options{};
  QString default_value{};  // kTodayDefault for today's date
  int span = 1;
  bool required = false;
  QString placeholder{};
  bool stored = true;      // false: shown by the form, not written by the store
  bool secondary = false;  // in lists: hidden first on narrow windows
  int rows = 3;            // text areas: height in lines
  // Shown when a required field is blank ('' → "« label » est obligatoire.").
  QString required_message{};
  QString detail_label{};  // the shorter label of details, profiles and list columns ('' → label)
  bool read_only = false;  // shown, never typed into; a blank value shows default_value
  bool amount = false;     // an amount in ariary: readable, and below one billion
  bool spaces_count = false;  // required: a value of spaces is given (only '' is missing)
  // The id of another record: stored as a number, NULL when blank; a value that is not a
  // positive whole number counts as blank.
  bool reference = false;
};

// A select's value/label pairs: the vocabulary's, else the plain options.
std::vector<std::pair<QString, QString>> field_options(const FieldSpec& field);
// A value as details and lists show it: dates DD/MM/YYYY ("—" when blank; a stored non-date as
// it is), coded values by their vocabulary label, other texts as stored.
QString shown_value(const FieldSpec& field, const QString& value);

// Written with designated initializers, e.g.
//   {.column = "address", .label = "Adresse complète", .span = 2, .required = true}
struct FieldSection {
  QString title{};
  QString description{};
  int columns = 2;
  std::vector<FieldSpec> fields{};
};

// A record's field table, by sections in form order.
class RecordSpec {
 public:
  RecordSpec(const char* table, std::vector<FieldSection> sections)
      : table_(table), sections_(std::move(sections)) {}

  const char* table() const { return table_; }
  const std::vector<FieldSection>& sections() const { return sections_; }
  // Every field, in form order.
  std::vector<const FieldSpec*> fields() const;
  const FieldSpec* field(const QString& column) const;
  QString label(const QString& column) const;

  // The columns a whole-form INSERT or UPDATE writes, in form order.
  QStringList stored_columns() const;
  // Every field's default ('' when none), today's date for kTodayDefault.
  FormValues defaults() const;
  // The defaults overlaid by a stored row; an amount as amount_input_text shows it.
  FormValues form_values(const Row& row) const;

  // The first reason `values` cannot be saved, in form order: a required field left blank (or
  // white space only, unless spaces count; a reference that names no record), a date that is
  // not YYYY-MM-DD, a time that is not HH:MM, an amount that is unreadable or of one billion
  // ariary or more. '' when none.
  QString check(const FormValues& values) const;
  // shown_value() of field `column`; a value of another column as it is.
  QString shown(const QString& column, const QString& value) const;
  // A detail line: the field's detail label and its shown value, "—" when blank and `dash`.
  std::pair<QString, QString> line(const Row& row, const char* column, bool dash = false) const;

  // Whole-form statements over stored_columns(): the parameters, each value '' when missing,
  // references as numbers and an amount as the number it reads (parse_amount)…
  Params params(const FormValues& values) const;
  // …"INSERT INTO t(a, b, {extra columns}) VALUES(?, ?, {extra values})"…
  QString insert_sql(const QString& extra_columns = QString(), const QString& extra_values = QString()) const;
  // …and "UPDATE t SET a=?, b=?{, extra} WHERE id=?" (extra e.g. "updated_at=datetime('now')").
  QString update_sql(const QString& extra_assignments = QString()) const;

 private:
  const char* table_;
  std::vector<FieldSection> sections_;
};

}  // namespace korindala::foundation
