/*
 * Converts the text of one cell into the value a field stores, or into an empty value with a
 * problem to show. import_value() picks the reading by the field's kind: dates go through a series
 * of patterns, choices through a table of accepted spellings built once per field, and the rest is
 * only tidied. An empty cell is not a problem here; whether a field may stay empty is left to the
 * caller.
 */
#include "census/import/import_values.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <map>
#include <mutex>

#include "census/import/sheet_xlsx.h"
#include "foundation/formatting.h"
#include "foundation/search_text.h"

namespace korindala::census {
namespace {

using foundation::FieldKind;
using foundation::FieldSpec;

// What two spellings of one word share: folded, letters and digits only.
QString choice_key(const QString& text) {
  const QString f = foundation::folded(text);
  QString out;
  out.reserve(f.size());
  for (const QChar c : f)
    if (c.isLetterOrNumber()) out += c;
  return out;
}

// The spellings a label stands for: itself, each part between "/", and "Marié(e)" with and
// without its ending.
QStringList label_variants(const QString& label) {
  // "Marié(e)" gives "Marié(e)", "Marié" and "Mariée"; "Fils / fille" gives its two halves, whose
  // spaces choice_key() drops later.
  QStringList out;
  static const QRegularExpression ending(QStringLiteral("\\(([^)]*)\\)"));
  for (const QString& part : label.split(u'/')) {
    out << part;
    if (part.contains(ending)) {
      out << QString(part).remove(ending);
      out << QString(part).replace(ending, QStringLiteral("\\1"));
    }
  }
  return out;
}

struct Synonyms {
  const char* code;
  std::vector<const char*> words;
};

// Words clerks type that no label holds. By the field's column; "yes/no" for every field
// whose only choices are "Non" and "Oui".
const std::vector<Synonyms>& synonyms_of(const QString& column, bool yes_no) {
  static const std::vector<Synonyms> sex{
      {"Masculin", {"M", "H", "Homme", "Lahy", "Male", "Masc", "Garçon"}},
      {"Féminin", {"F", "Femme", "Vavy", "Female", "Fém", "Fille"}},
      {"Autre / non précisé", {"Non précisé", "Autre", "Inconnu"}}};
  static const std::vector<Synonyms> relation{
      {"Chef de ménage", {"Chef", "CM", "Chef ménage", "Loham-pianakaviana"}},
      {"Conjoint(e)", {"Époux", "Épouse", "Mari", "Femme", "Vady"}},
      {"Fils / fille", {"Enfant", "Zanaka"}},
      {"Père / mère", {"Ray", "Reny", "Parent"}},
      {"Petit-enfant", {"Petit-fils", "Petite-fille", "Zafy"}},
      {"Frère / sœur", {"Rahalahy", "Anabavy", "Zoky", "Zandry"}},
      {"Sans lien de parenté", {"Sans lien", "Aucun lien"}}};
  static const std::vector<Synonyms> yes{{"Oui", {"O", "1", "Vrai", "Yes", "Eny", "X"}},
                                         {"Non", {"N", "0", "Faux", "No", "Tsia"}}};
  static const std::vector<Synonyms> none;
  if (column == QLatin1String("sex")) return sex;
  if (column == QLatin1String("relation_to_head")) return relation;
  return yes_no ? yes : none;
}

// Every spelling of a field's choices → its stored value. A part shared by two choices leads
// to neither.
QHash<QString, QString> build_choices(const FieldSpec& field) {
  // Full codes and labels go in `exact` and win over everything else; halves of labels and
  // synonyms wait in `parts` and are merged at the end only where `exact` has no such key.
  QHash<QString, QString> exact, parts;
  QSet<QString> shared;
  const auto options = foundation::field_options(field);
  QStringList codes;
  for (const auto& [code, label] : options) {
    if (code.isEmpty()) continue;
    codes << code;
    exact.insert(choice_key(code), code);
    exact.insert(choice_key(label), code);
    for (const QString& v : label_variants(label)) {
      const QString key = choice_key(v);
      if (key.isEmpty() || exact.contains(key)) continue;
      // With labels "A / B" and "B / C", B is ambiguous and is removed after the loop, once all
      // the options have been seen.
      if (parts.contains(key) && parts.value(key) != code) shared.insert(key);
      parts.insert(key, code);
    }
  }
  for (const QString& key : shared) parts.remove(key);
  const bool yes_no = codes.size() == 2 && codes.contains(QStringLiteral("Oui")) && codes.contains(QStringLiteral("Non"));
  for (const Synonyms& s : synonyms_of(QLatin1String(field.column), yes_no)) {
    const QString code = QString::fromUtf8(s.code);
    // A synonym counts only if its code is among the field's options, so a choice never yields a
    // value the field does not offer.
    if (!codes.contains(code)) continue;
    for (const char* w : s.words) {
      const QString key = choice_key(QString::fromUtf8(w));
      // Coming after the shared parts are removed, a synonym can settle a word that two labels
      // share, and it replaces a label part with the same key.
      if (!exact.contains(key)) parts.insert(key, code);
    }
  }
  for (auto it = parts.cbegin(); it != parts.cend(); ++it)
    if (!exact.contains(it.key())) exact.insert(it.key(), it.value());
  return exact;
}

// The cache is keyed by the spec's address, so a spec must outlive it and keep its options
// unchanged. The reference stays valid after the lock is released, because std::map does not move
// its entries and none is erased.
const QHash<QString, QString>& choices_of(const FieldSpec& field) {
  static std::mutex mutex;
  static std::map<const FieldSpec*, QHash<QString, QString>> cache;
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = cache.find(&field);
  if (it == cache.end()) it = cache.emplace(&field, build_choices(field)).first;
  return it->second;
}

// The word must already be folded, as the names here are in lower case without accents. An unknown
// word gives 0.
int month_of(const QString& word) {
  static const QHash<QString, int> months = [] {
    QHash<QString, int> m;
    const char* const french[] = {"janvier", "fevrier", "mars",      "avril",   "mai",      "juin",
                                  "juillet", "aout",    "septembre", "octobre", "novembre", "decembre"};
    const char* const malagasy[] = {"janoary", "febroary", "martsa",    "aprily",  "mey",      "jona",
                                    "jolay",   "aogositra", "septambra", "oktobra", "novambra", "desambra"};
    const char* const short_french[] = {"janv", "fevr", "mar", "avr", "mai", "juin",
                                        "juil", "aou",  "sept", "oct", "nov", "dec"};
    for (int i = 0; i < 12; ++i) {
      m.insert(QString::fromLatin1(french[i]), i + 1);
      m.insert(QString::fromLatin1(malagasy[i]), i + 1);
      m.insert(QString::fromLatin1(short_french[i]), i + 1);
    }
    m.insert(QStringLiteral("fev"), 2);
    m.insert(QStringLiteral("sep"), 9);
    return m;
  }();
  return months.value(word, 0);
}

// Two digits never give a year to come: in a year ending in 25, "25" is 2025 and "26" is 1926.
int full_year(int year, qsizetype digits) {
  if (digits != 2) return year;
  const int now = foundation::today_local().year() % 100;
  return year <= now ? 2000 + year : 1900 + year;
}

ImportValue day_of(int year, int month, int day, const QString& typed) {
  const QDate date(year, month, day);
  // QDate refuses days such as 31/02; the year limit also refuses four-digit years with a leading
  // zero, such as 0985.
  if (!date.isValid() || year < 1000) return {QString(), QStringLiteral("date impossible (%1)").arg(typed)};
  return {date.toString(Qt::ISODate), QString()};
}

}  // namespace

// The patterns are tried from the year-first form to the bare number, and a form that matches but
// names an impossible day is refused at once, not tried as another. "05/03/1985" is read day first
// and gives 1985-03-05.
ImportValue import_date(const QString& text) {
  const QString t = text.simplified();
  if (t.isEmpty()) return {};
  static const QRegularExpression iso(QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})(?:[T ]\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?Z?)?$"));
  static const QRegularExpression dmy(
      QStringLiteral("^(\\d{1,2})\\s*[-/.\\s]\\s*(\\d{1,2})\\s*[-/.\\s]\\s*(\\d{4}|\\d{2})(?: \\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
  static const QRegularExpression named(QStringLiteral("^(\\d{1,2})(?:er)? ([a-z]+)\\.? (\\d{4}|\\d{2})$"));
  // Seven digits at most: "05031985", typed without separators, is unreadable rather than a day
  // number.
  static const QRegularExpression serial(QStringLiteral("^\\d{1,7}(?:[.,]\\d+)?$"));
  if (const auto m = iso.match(t); m.hasMatch())
    return day_of(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), t);
  if (const auto m = dmy.match(t); m.hasMatch())
    return day_of(full_year(m.captured(3).toInt(), m.captured(3).size()), m.captured(2).toInt(), m.captured(1).toInt(), t);
  // Folding lets "1er Février 1985" match as day 1 of month 2. An unknown month name falls through
  // to the unreadable message at the end.
  if (const auto m = named.match(foundation::folded(t)); m.hasMatch()) {
    const int month = month_of(m.captured(2));
    if (month > 0) return day_of(full_year(m.captured(3).toInt(), m.captured(3).size()), month, m.captured(1).toInt(), t);
  }
  if (serial.match(t).hasMatch()) {
    const double number = QString(t).replace(u',', u'.').toDouble();
    // A bare "1985" is far more likely a year than a spreadsheet day number, which would give a
    // date in 1905, so it is refused as incomplete.
    if (t.size() == 4 && number >= 1800 && number <= 2100)
      return {QString(), QStringLiteral("date incomplète (l’année %1 seule)").arg(t)};
    if (const std::optional<QString> day = XlsxWorkbook::serial_date(number)) {
      // ISO dates are written with "-", so a "/" marks a day that cannot be stored, and its text
      // goes into the problem.
      if (day->contains(u'/')) return {QString(), QStringLiteral("date impossible (%1)").arg(*day)};
      return {*day, QString()};
    }
  }
  return {QString(), QStringLiteral("date illisible (« %1 »)").arg(t)};
}

ImportValue import_choice(const FieldSpec& field, const QString& text) {
  const QString t = import_text(text);
  if (t.isEmpty()) return {};
  const QHash<QString, QString>& choices = choices_of(field);
  const auto it = choices.constFind(choice_key(t));
  if (it != choices.constEnd()) return {*it, QString()};
  return {QString(), QStringLiteral("valeur inconnue (« %1 »)").arg(t)};
}

QString import_text(const QString& text, bool multiline) {
  if (!multiline) return text.simplified();
  // "\r\n" is replaced before a lone "\r", otherwise each Windows line end would become two. Blank
  // lines inside the text are kept, those at its ends trimmed.
  QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n').split(u'\n');
  for (QString& line : lines) line = line.simplified();
  return lines.join(u'\n').trimmed();
}

ImportValue import_value(const FieldSpec& field, const QString& text) {
  switch (field.kind) {
    case FieldKind::Date:
      return import_date(text);
    case FieldKind::Select:
      // A select field without options has nothing to match against, so its text is kept as typed,
      // apart from its spacing.
      if (!foundation::field_options(field).empty()) return import_choice(field, text);
      break;
    case FieldKind::TextArea:
      return {import_text(text, true), QString()};
    default:
      break;
  }
  return {import_text(text), QString()};
}

}  // namespace korindala::census
