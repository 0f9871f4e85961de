/*
 * Builds the blank workbook from one table, model_columns(), which sets which columns appear and
 * in what order. blank_model_headers() and blank_model_xlsx() both walk that table through
 * header_of(), so the header list and the written sheet cannot drift apart. Labels and accepted
 * values are read from the field specs behind import_fields(), and write_xlsx() turns the two
 * sheets into bytes.
 */
#include "census/import/import_model.h"

#include "census/import/import_fields.h"
#include "census/import/sheet_xlsx_writer.h"

namespace korindala::census {
namespace {

using Record = ImportField::Record;
using Kind = XlsxColumn::Kind;

// An entry that gives only its record and column, such as "sector", gets the General kind and a
// width of 18.
struct ModelColumn {
  Record record;
  const char* column;
  Kind kind = Kind::General;
  double width = 18;
};

// The columns of the model, in the order a clerk copies a paper register.
const std::vector<ModelColumn>& model_columns() {
  static const std::vector<ModelColumn> columns{
      {Record::HouseholdKey, "", Kind::Text, 12},
      {Record::Household, "address", Kind::General, 28},
      {Record::Household, "sector"},
      {Record::Household, "locality"},
      {Record::Resident, "relation_to_head", Kind::General, 20},
      {Record::Resident, "last_name", Kind::General, 22},
      {Record::Resident, "first_names", Kind::General, 24},
      {Record::Resident, "sex", Kind::General, 10},
      {Record::Resident, "birth_date", Kind::Date, 14},
      {Record::Resident, "birth_place"},
      {Record::Resident, "marital_status"},
      {Record::Resident, "nationality", Kind::General, 14},
      {Record::Resident, "father_name", Kind::General, 24},
      {Record::Resident, "mother_name", Kind::General, 24},
      {Record::Resident, "cin_number", Kind::Text, 16},
      {Record::Resident, "cin_issue_date", Kind::Date, 14},
      {Record::Resident, "cin_issue_place"},
      {Record::Resident, "profession", Kind::General, 20},
      {Record::Resident, "phone", Kind::Text, 14},
      {Record::Resident, "notes", Kind::General, 28},
  };
  return columns;
}

// The household key has no spec, so its header is fixed here before any spec is read. For the
// others, the column must exist in import_fields(): a -1 from import_field_index() would be used
// as an index unchecked.
QString header_of(const ModelColumn& c) {
  if (c.record == Record::HouseholdKey) return QStringLiteral("N° ménage");
  const ImportField& f = import_fields()[std::size_t(import_field_index(c.record, QLatin1String(c.column)))];
  return f.spec->label;
}

}  // namespace

QString blank_model_file_name() { return QStringLiteral("modele_registre_fokontany.xlsx"); }

QStringList blank_model_headers() {
  QStringList headers;
  for (const ModelColumn& c : model_columns()) headers << header_of(c);
  return headers;
}

QByteArray blank_model_xlsx() {
  // No rows are given, so the sheet holds its headers alone.
  XlsxSheetData sheet{QStringLiteral("Registre"), {}, {}};
  for (const ModelColumn& c : model_columns()) sheet.columns.push_back({header_of(c), c.width, c.kind});

  XlsxSheetData values{QStringLiteral("Valeurs acceptées"),
                       {{QStringLiteral("Colonne"), 28, Kind::Text}, {QStringLiteral("Valeurs acceptées"), 90, Kind::Text}},
                       {}};
  values.rows.push_back({QStringLiteral("N° ménage"),
                         QStringLiteral("Le même numéro sur chaque ligne d’un ménage ; vide : la personne forme un ménage à elle seule.")});
  values.rows.push_back({QStringLiteral("Dates"),
                         QStringLiteral("JJ/MM/AAAA (05/03/1985), J/M/AA (5/3/85), AAAA-MM-JJ, ou une date du tableur.")});
  values.rows.push_back({QStringLiteral("Sexe"), QStringLiteral("M ou F, H ou F, Lahy ou Vavy, Masculin ou Féminin.")});
  for (const ModelColumn& c : model_columns()) {
    // The household key and the sex have their own hand-written rows above; the sex row lists the
    // short forms clerks type rather than the stored labels.
    if (c.record == Record::HouseholdKey || QLatin1String(c.column) == QLatin1String("sex")) continue;
    const ImportField& f = import_fields()[std::size_t(import_field_index(c.record, QLatin1String(c.column)))];
    const auto options = foundation::field_options(*f.spec);
    // A field without options takes free text or a date and gets no row.
    if (options.empty()) continue;
    QStringList labels;
    // An option with an empty code stands for no choice, so it is not listed as a value.
    for (const auto& [code, label] : options)
      if (!code.isEmpty()) labels << label;
    values.rows.push_back({f.spec->label, labels.join(QStringLiteral(", ")) + QLatin1Char('.')});
  }
  return write_xlsx({sheet, values});
}

}  // namespace korindala::census
