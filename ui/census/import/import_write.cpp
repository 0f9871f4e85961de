/*
 * Turns an import plan into batched INSERTs run as one batch, with a French summary and a CSV of
 * the refused rows. write_import first picks the rows without errors and the households that still
 * hold one, then numbers both from the highest stored ids, so residents can point to households
 * not yet inserted. Every statement, the journal row included, is built before progress is asked;
 * until then the database is only read. Positions in the households and residents vectors fix the
 * ids, so neither vector may change once numbering begins.
 */
#include "census/import/import_write.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>

#include "census/household_store.h"
#include "census/resident_columns.h"
#include "census/resident_store.h"
#include "foundation/audit.h"
#include "foundation/core_client.h"
#include "foundation/csv_format.h"
#include "foundation/formatting.h"

namespace korindala::census {
namespace {

using foundation::BatchStatement;
using foundation::Params;

// Rows per INSERT: many rows in one statement keep a large import short, below SQLite's
// limit of 32 766 parameters per statement.
constexpr int kRowsPerStatement = 400;

QString count(qint64 n) { return QLocale(QLocale::French).toString(n); }

// French keeps the singular for 0 and 1: 0 gives "0 ligne", 2 gives "2 lignes". Both words are
// read as UTF-8, which "ménage" and "importé" need.
QString plural(qint64 n, const char* one, const char* many) {
  return count(n) + QLatin1Char(' ') + QString::fromUtf8(n > 1 ? many : one);
}

// "INSERT INTO t(columns) VALUES(row),(row)…" for `rows` rows.
QString insert_rows_sql(const char* table, const QStringList& columns, const QString& row, int rows) {
  QString sql = QStringLiteral("INSERT INTO %1(%2) VALUES").arg(QLatin1String(table), columns.join(QStringLiteral(", ")));
  sql.reserve(sql.size() + rows * (row.size() + 1));
  for (int i = 0; i < rows; ++i) {
    if (i) sql += QLatin1Char(',');
    sql += row;
  }
  return sql;
}

// One mark per bound value: 3 gives "?, ?, ?".
QString marks(qsizetype n) {
  QStringList m;
  for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
  return m.join(QStringLiteral(", "));
}

// Statements of `rows_count` rows at most each, the parameters of each row given by `params_of`.
template <class ParamsOf>
void add_inserts(std::vector<BatchStatement>& out, const char* table, const QStringList& columns, const QString& row,
                 int total, ParamsOf params_of) {
  // 1,000 rows make statements of 400, 400 and 200; a total of 0 makes none. With 400 rows a
  // statement, a row can bind at most 81 values (32,400 in all) before SQLite's limit is passed.
  for (int start = 0; start < total; start += kRowsPerStatement) {
    const int n = std::min(kRowsPerStatement, total - start);
    Params params;
    params.reserve(std::size_t(n) * std::size_t(columns.size()));
    // i counts over the whole set, not within one statement, so params_of can derive an id from
    // it. It must append exactly one value per mark of the row, in column order, or the values
    // after it shift.
    for (int i = start; i < start + n; ++i) params_of(i, params);
    out.push_back({insert_rows_sql(table, columns, row, n), std::move(params)});
  }
}

}  // namespace

QByteArray import_report_csv(const ImportPlan& plan) {
  if (plan.rows_in_error() == 0) return {};
  using foundation::CsvKind;
  using foundation::guard_formula;
  foundation::CsvWriter csv({QStringLiteral("Ligne"), QStringLiteral("Nom"), QStringLiteral("Prénoms"), QStringLiteral("Motif")});
  for (const ImportRow& r : plan.rows) {
    if (!r.in_error()) continue;
    // Names and reasons can carry text from the imported sheet, so they go through guard_formula;
    // the line is a plain number printed here.
    csv.add({QString::number(r.line), guard_formula(r.resident.value(QStringLiteral("last_name")), CsvKind::Text),
             guard_formula(r.resident.value(QStringLiteral("first_names")), CsvKind::Text),
             guard_formula(r.problems.join(QStringLiteral(" ; ")), CsvKind::Text)});
  }
  return csv.bytes();
}

QString import_report_file_name(const QString& file_name) {
  const QString base = QFileInfo(file_name).completeBaseName();
  // Only the last extension goes: "registre.2026.xlsx" gives "rapport_import_registre.2026.csv". A
  // name with nothing before its last dot, such as ".csv", falls back to "registre".
  return QStringLiteral("rapport_import_%1.csv").arg(base.isEmpty() ? QStringLiteral("registre") : base);
}

ImportOutcome write_import(const ImportPlan& plan, RowsInError rows_in_error, qint64 user_id, const QString& file_name,
                           const ImportProgress& progress) {
  ImportOutcome outcome;
  outcome.rows_in_error = plan.rows_in_error();
  outcome.report = import_report_csv(plan);
  if (rows_in_error == RowsInError::Stop && outcome.rows_in_error > 0) {
    outcome.summary = QStringLiteral("Import arrêté : %1 en erreur ; rien n’a été enregistré.")
                          .arg(plural(outcome.rows_in_error, "ligne", "lignes"));
    return outcome;
  }
  // Households that keep at least one row, and those rows.
  std::vector<int> households, residents;
  // Position of each plan household among the written ones, -1 when no row of it is kept. With
  // three households of which the second is dropped it holds 0, -1, 1; if ids start at 10, the
  // third household gets 11 and no gap is left.
  std::vector<int> written_household(plan.households.size(), -1);
  for (std::size_t h = 0; h < plan.households.size(); ++h) {
    bool kept = false;
    for (const int r : plan.households[h].rows)
      if (!plan.rows[std::size_t(r)].in_error()) {
        kept = true;
        residents.push_back(r);
      }
    if (kept) {
      written_household[h] = int(households.size());
      households.push_back(int(h));
    }
  }
  if (residents.empty()) {
    outcome.summary = QStringLiteral("Aucune ligne à importer : rien n’a été enregistré.");
    return outcome;
  }
  // The rows were gathered household by household; sorting their indexes makes the ids follow the
  // order of plan.rows.
  std::sort(residents.begin(), residents.end());

  // Ids are given here, each code from its own id as the registers' rule makes it (one more
  // than the highest id): one read, then one transaction.
  const foundation::CoreClient db;
  const std::vector<foundation::Rows> highest =
      db.query_all({{"SELECT COALESCE(MAX(id),0) AS id FROM households", {}}, {"SELECT COALESCE(MAX(id),0) AS id FROM residents", {}}});
  // COALESCE turns the NULL of an empty table into 0, so its first id is 1; with 41 as the
  // highest, numbering starts at 42.
  const qint64 first_household = highest[0].first().integer("id") + 1;
  const qint64 first_resident = highest[1].first().integer("id") + 1;

  const foundation::RecordSpec& hspec = household_spec();
  const foundation::RecordSpec& rspec = resident_spec();
  std::vector<BatchStatement> statements;
  QStringList hcolumns = QStringList{QStringLiteral("id"), QStringLiteral("code")} + hspec.stored_columns();
  hcolumns << QStringLiteral("active") << QStringLiteral("created_at") << QStringLiteral("updated_at");
  // The last three columns are filled by the literal 1 and datetime('now') and bind nothing, hence
  // the 3 taken off. Another column given a literal must change this count as well.
  const QString hrow = QStringLiteral("(%1, 1, datetime('now'), datetime('now'))").arg(marks(hcolumns.size() - 3));
  add_inserts(statements, "households", hcolumns, hrow, int(households.size()), [&](int i, Params& params) {
    const qint64 id = first_household + i;
    params.emplace_back(id);
    params.emplace_back(HouseholdStore::code_for(id));
    // Relies on params() giving its values in the order of stored_columns(), which named the
    // columns above.
    for (foundation::Param& p : hspec.params(plan.households[std::size_t(households[std::size_t(i)])].values))
      params.push_back(std::move(p));
  });
  QStringList rcolumns = QStringList{QStringLiteral("id"), QStringLiteral("code")} + rspec.stored_columns();
  rcolumns << QStringLiteral("created_at") << QStringLiteral("updated_at");
  // Counted with id and code included, the same base as `start` below, so start + photo lands on
  // the photo's own value.
  const qsizetype photo = rcolumns.indexOf(QStringLiteral("photo"));
  const QString rrow = QStringLiteral("(%1, datetime('now'), datetime('now'))").arg(marks(rcolumns.size() - 2));
  add_inserts(statements, "residents", rcolumns, rrow, int(residents.size()), [&](int i, Params& params) {
    const ImportRow& row = plan.rows[std::size_t(residents[std::size_t(i)])];
    const qint64 id = first_resident + i;
    foundation::FormValues values = row.resident;
    // Sets household_id on the copy, since the plan is const. row.household must be the household
    // that lists this row; its position is then never -1, because this very row made it kept.
    values[QStringLiteral("household_id")] = QString::number(first_household + written_household[std::size_t(row.household)]);
    const std::size_t start = params.size();
    params.emplace_back(id);
    params.emplace_back(ResidentStore::code_for(id));
    for (foundation::Param& p : rspec.params(values)) params.push_back(std::move(p));
    // No photo: NULL, so that lists know it without reading the column.
    if (photo >= 0) params[start + std::size_t(photo)] = foundation::Param(nullptr);
  });

  // Asked when everything is built and nothing is sent, so a stop leaves nothing to undo.
  if (!go_on(progress, 0, 1)) {
    outcome.cancelled = true;
    outcome.summary = QStringLiteral("Import annulé : rien n’a été enregistré.");
    return outcome;
  }
  const int household_count = int(households.size());
  const int resident_count = int(residents.size());
  const QString written = QStringLiteral("%1 dans %2").arg(plural(resident_count, "habitant importé", "habitants importés"),
                                                          plural(household_count, "ménage", "ménages"));
  const QString skipped = outcome.rows_in_error == 0
                              ? QString()
                              : QStringLiteral(" ; %1 (voir le rapport d’import)")
                                    .arg(plural(outcome.rows_in_error, "ligne en erreur ignorée", "lignes en erreur ignorées"));
  // The ids have no gaps and residents is not empty here, so the first and last codes describe the
  // whole range; a single resident shows the same code twice.
  const QString codes = QStringLiteral(" (%1 à %2)").arg(ResidentStore::code_for(first_resident),
                                                         ResidentStore::code_for(first_resident + resident_count - 1));
  // The journal keeps the file's name without its folder. The sentence below fills its markers in
  // one arg() call, so a name containing "%2" stays as it is, where chained calls would replace
  // it.
  const QString name = QFileInfo(file_name).fileName();
  // The journal's row goes with the rows it summarises: both are in, or neither.
  statements.push_back(foundation::journal_statement({user_id, QStringLiteral("IMPORT"), QStringLiteral("HABITANT"), name,
                                                      QStringLiteral("Import de « %1 » : %2%3%4.").arg(name, written, codes, skipped)}));
  db.execute_batch(statements);
  // The answer is ignored: the rows are stored by now, so a stop can no longer cancel them.
  go_on(progress, 1, 1);

  outcome.written = true;
  outcome.households = household_count;
  outcome.residents = resident_count;
  outcome.summary = written + skipped + QLatin1Char('.');
  return outcome;
}

}  // namespace korindala::census
