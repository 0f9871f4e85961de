/*
 * Matches the column headers of a register to the fields an import can fill. import_fields()
 * derives the targets from the household and resident specs, and the rest of the code names a
 * field by its position in that list, with -1 for none. header_key() reduces a header to a
 * comparable form, header_index() maps those forms to positions, and guess_mapping() applies this
 * to a row of headers. guess_header_row() tries that mapping on the top rows of a sheet to find
 * the one holding the headers.
 */
#include "census/import/import_fields.h"

#include <QHash>
#include <QSet>

#include "census/household_store.h"
#include "census/resident_columns.h"
#include "foundation/search_text.h"

namespace korindala::census {
namespace {

using Record = ImportField::Record;

// `record` and `column` name a field the way import_field_index() looks it up; the column is ""
// for the two targets that stand for no single stored column.
struct Alias {
  Record record;
  const char* column;
  std::vector<const char*> headers;
};

// Headers registers use that no label of the field tables holds.
const std::vector<Alias>& aliases() {
  // Two headers with the same key do no harm, as header_index() keeps the first. An alias whose
  // column is not among the import fields is skipped there, so a misspelt column name here fails
  // silently.
  static const std::vector<Alias> list{
      {Record::HouseholdKey, "", {"N° ménage", "Numéro de ménage", "Ménage", "Code ménage", "N° du ménage", "Ménage n°",
                                  "Id ménage", "Foyer", "N° foyer", "Tokantrano", "N° tokantrano"}},
      {Record::ResidentFullName, "", {"Nom et prénoms", "Noms et prénoms", "Nom et prénom", "Nom & prénoms", "Nom prénoms",
                                      "Nom complet", "Nom et prénoms de l’habitant", "Anarana sy fanampiny", "Anarana feno"}},
      {Record::Resident, "last_name", {"Nom de famille", "Noms", "Nom patronymique", "Anarana"}},
      {Record::Resident, "first_names", {"Prénom(s)", "Prénom", "Fanampiny", "Fanampin’anarana"}},
      {Record::Resident, "birth_date", {"Né(e) le", "Née le", "Naissance", "Date naissance", "DDN", "Daty nahaterahana"}},
      {Record::Resident, "birth_place", {"Né(e) à", "Née à", "Lieu naissance", "Toerana nahaterahana"}},
      {Record::Resident, "cin_number", {"CIN", "N° CIN", "CNI", "Carte d’identité", "N° carte d’identité", "Karapanondro"}},
      {Record::Resident, "cin_issue_date", {"Date CIN", "Date de délivrance", "Délivrée le", "CIN délivrée le", "Date délivrance CIN"}},
      {Record::Resident, "cin_issue_place", {"Lieu CIN", "Lieu de délivrance", "Délivrée à", "CIN délivrée à"}},
      {Record::Resident, "sex", {"Genre", "Lahy/Vavy", "Lahy na vavy", "M/F", "H/F", "Sexe (M/F)", "Sexe (H/F)"}},
      {Record::Resident, "relation_to_head", {"Lien avec le chef de ménage", "Lien de parenté", "Parenté", "Lien CM", "Relation"}},
      {Record::Resident, "profession", {"Activité", "Métier", "Occupation", "Asa"}},
      {Record::Resident, "father_name", {"Père", "Ray", "Anaran’ny ray"}},
      {Record::Resident, "mother_name", {"Mère", "Reny", "Anaran’ny reny"}},
      {Record::Resident, "marital_status", {"Situation familiale", "État civil"}},
      {Record::Resident, "phone", {"Tél", "Tel", "Portable", "Contact", "N° téléphone"}},
      {Record::Resident, "email", {"Email", "Courriel", "Mail"}},
      {Record::Resident, "education_level", {"Niveau d’études", "Niveau scolaire", "Études"}},
      {Record::Resident, "employment_status", {"Emploi"}},
      {Record::Resident, "residence_since", {"Date d’arrivée", "Arrivée", "Arrivé(e) le"}},
      {Record::Resident, "birth_certificate_number", {"N° acte de naissance", "Acte de naissance", "Bulletin de naissance"}},
      {Record::Resident, "notes", {"Observation", "Remarques", "Remarque", "Notes"}},
      {Record::Resident, "status", {"Statut"}},
      {Record::Resident, "voter_registered", {"Inscrit(e)", "Électeur", "Inscrit liste électorale"}},
      {Record::Household, "address", {"Adresse", "Adiresy", "Domicile"}},
      {Record::Household, "sector", {"Secteur", "Quartier"}},
      {Record::Household, "lot", {"Lot", "Repère"}},
      {Record::Household, "locality", {"Localité", "Hameau", "Village"}},
  };
  return list;
}

void add_fields(std::vector<ImportField>& out, Record record, const foundation::RecordSpec& spec, const QString& prefix) {
  for (const foundation::FieldSpec* f : spec.fields()) {
    // Only stored fields can be targets: the household's `code`, marked as not stored, drops out
    // here, as do references and images.
    if (!f->stored || f->reference || f->kind == foundation::FieldKind::Image) continue;
    out.push_back({record, QLatin1String(f->column), f, prefix + f->label});
  }
}

// header_key → field; the aliases first, then the residents' labels, then the households'
// (an "Observations" column is the person's).
const QHash<QString, int>& header_index() {
  static const QHash<QString, int> index = [] {
    QHash<QString, int> m;
    const auto add = [&m](const QString& header, int field) {
      const QString key = header_key(header);
      // The first header to claim a key keeps it: "Occupation" goes to `profession` through its
      // alias, although it is also the detail label of `tenure_status`. Empty keys are refused, or
      // a column with a blank header would match a field.
      if (!key.isEmpty() && field >= 0 && !m.contains(key)) m.insert(key, field);
    };
    for (const Alias& a : aliases())
      for (const char* h : a.headers) add(QString::fromUtf8(h), import_field_index(a.record, QLatin1String(a.column)));
    for (Record record : {Record::Resident, Record::Household}) {
      const std::vector<ImportField>& fields = import_fields();
      for (std::size_t i = 0; i < fields.size(); ++i) {
        // This also keeps out the two entries with a null spec, which the next lines would
        // dereference.
        if (fields[i].record != record) continue;
        add(fields[i].spec->label, int(i));
        add(fields[i].spec->detail_label, int(i));
        // header_key() turns the underscore into a space, so "birth_date" and "birth date" are
        // both recognised.
        add(fields[i].column, int(i));
      }
    }
    return m;
  }();
  return index;
}

}  // namespace

const std::vector<ImportField>& import_fields() {
  static const std::vector<ImportField> fields = [] {
    std::vector<ImportField> out;
    // This entry and the next have no spec and no column, so code that reads `spec` must test the
    // record or the pointer first.
    out.push_back({Record::HouseholdKey, QString(), nullptr, QStringLiteral("Ménage — N° de ménage du tableau")});
    out.push_back({Record::ResidentFullName, QString(), nullptr,
                   QStringLiteral("Habitant — Nom et prénoms")});
    add_fields(out, Record::Household, household_spec(), QStringLiteral("Ménage — "));
    add_fields(out, Record::Resident, resident_spec(), QStringLiteral("Habitant — "));
    return out;
  }();
  return fields;
}

// The record is part of the lookup because a column name alone can be ambiguous: `notes` is a
// household column and also appears among the residents' aliases.
int import_field_index(Record record, const QString& column) {
  const std::vector<ImportField>& fields = import_fields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].record == record && fields[i].column == column) return int(i);
  return -1;
}

QString header_key(const QString& header) {
  QString f = foundation::folded(header);
  // The endings go while their brackets are still there: "Inscrit(e)" becomes "inscrit", whereas
  // the punctuation pass below would leave "inscrit e". For the same reason "n°" is replaced
  // before any other "°"; the space added after it splits "N°CIN" into two words.
  f.replace(QLatin1String("(e)"), QString()).replace(QLatin1String("(s)"), QString());
  f.replace(QLatin1String("n°"), QLatin1String("numero ")).replace(u'°', u' ');
  for (QChar& c : f)
    if (!c.isLetterOrNumber()) c = u' ';
  // Dropping these gives "Date de naissance" and "Date naissance" the same key; "d" is what
  // remains of an elision such as "d’identité". "le" and "à" must stay out of the set, as they
  // alone tell "Né(e) le" from "Né(e) à".
  static const QSet<QString> small{"de", "du", "des", "d", "la", "l", "the"};
  QStringList words;
  for (const QString& w : f.split(u' ', Qt::SkipEmptyParts)) {
    if (small.contains(w)) continue;
    words << (w == QLatin1String("n") || w == QLatin1String("no") || w == QLatin1String("num") ? QStringLiteral("numero") : w);
  }
  return words.join(u' ');
}

FullName split_full_name(const QString& text) {
  const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
  // True for a word with at least one letter and no lowercase one. Other characters are ignored,
  // so "ABC-DEF" passes while "12" does not.
  const auto capitals = [](const QString& w) {
    bool letter = false;
    for (const QChar c : w) {
      if (!c.isLetter()) continue;
      if (c.isLower()) return false;
      letter = true;
    }
    return letter;
  };
  // The leading words in capitals form the family name: "ABC DEF Ghi Jkl" splits into "ABC DEF"
  // and "Ghi Jkl".
  qsizetype name_words = 0;
  while (name_words < words.size() && capitals(words[name_words])) ++name_words;
  // When no leading word or every word is in capitals, case says nothing, and the first word alone
  // is taken as the family name: "Abc Def" and "ABC DEF" both split after one word. The minimum
  // keeps 0 for an empty text, which gives two empty parts.
  if (name_words == 0 || name_words == words.size()) name_words = std::min<qsizetype>(1, words.size());
  return {words.mid(0, name_words).join(u' '), words.mid(name_words).join(u' ')};
}

int guess_field(const QString& header) { return header_index().value(header_key(header), -1); }

// The result has one entry per header, in the same order. A field goes to the leftmost column that
// matches it: with "CIN" then "N° CIN", the second stays at -1, so two columns never fill the same
// field.
ColumnMapping guess_mapping(const QStringList& headers) {
  ColumnMapping mapping(std::size_t(headers.size()), -1);
  QSet<int> taken;
  for (qsizetype c = 0; c < headers.size(); ++c) {
    const int field = guess_field(headers[c]);
    if (field < 0 || taken.contains(field)) continue;
    taken.insert(field);
    mapping[std::size_t(c)] = field;
  }
  return mapping;
}

// Scores each of the first 20 rows by the number of different fields its cells match, and the
// strict comparison keeps the earliest row on a tie. A title row matching 1 field loses to a
// header row matching 6. The result is also 0 when nothing matches or the sheet is empty, so it
// does not prove that row 0 exists.
int guess_header_row(const Sheet& sheet) {
  int best = 0, best_count = 0;
  for (int r = 0; r < int(sheet.rows.size()) && r < 20; ++r) {
    int count = 0;
    for (const int field : guess_mapping(sheet.rows[std::size_t(r)].cells)) count += field >= 0 ? 1 : 0;
    if (count > best_count) best = r, best_count = count;
  }
  return best;
}

}  // namespace korindala::census
