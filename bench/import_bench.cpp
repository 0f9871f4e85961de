// The register import of a 30 000-row workbook (6 000 households of five), as a clerk runs it
// into a new register: the file read, every row checked (against the register and against the
// other rows) and everything written in one transaction, commits flushed to the disk. Ten
// rows carry an impossible date and go to the report. The phases are counters too: the write
// alone is what must stay well inside SQLite's 8 s busy wait.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFile>

#include "bench_data_dir.h"
#include "census/import/import_plan.h"
#include "census/import/import_write.h"
#include "census/import/sheet_xlsx_writer.h"
#include "census/import/spreadsheet.h"
#include "core/bridge.h"
#include "core/database.h"

namespace {
using namespace korindala;

// Measures a whole register import in three phases (read, check, write) on a workbook made up in
// memory. The workbook is generated once and saved to a file. Each iteration then prepares its
// database outside the timing and runs that file through the reader, the planner and the writer,
// each working on the result of the one before. Phase times add up over the iterations and are
// reported as averages, while the row counts come from the last iteration alone.
constexpr int kRows = 30'000;

// Derives every cell from the row index, so each run imports the same people: row 23 is member 3
// of household 4, written as RAVELO4 Mialy Naina, F, Fille, under household number 5.
QByteArray large_workbook() {
  using Kind = census::XlsxColumn::Kind;
  census::XlsxSheetData sheet{QStringLiteral("Registre"),
                              {{"N° ménage", 10, Kind::Text}, {"Nom"}, {"Prénoms"}, {"Sexe"}, {"Date de naissance", 12, Kind::Date},
                               {"Lieu de naissance"}, {"CIN", 16, Kind::Text}, {"Lien avec le chef"}, {"Adresse"}, {"Secteur"},
                               {"Profession"}, {"Situation matrimoniale"}, {"Téléphone", 14, Kind::Text}},
                              {}};
  const char* const last[] = {"RAKOTO", "RABE", "RASOA", "RANDRIA", "RAVELO", "RAZAFY", "RAHARISOA", "ANDRIAMASY"};
  const char* const first[] = {"Jean", "Hery", "Naina", "Mialy", "Tiana", "Fidy", "Lova", "Voahangy", "Soa", "Andry"};
  const char* const relation[] = {"Chef de ménage", "Épouse", "Fils", "Fille", "Petit-fils"};
  // Indexed by the same member number as relation, so both arrays must keep the same order and
  // length.
  const char* const sex[] = {"M", "F", "M", "F", "M"};
  sheet.rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    const int household = i / 5, member = i % 5;
    // 7919 and 29000 share no factor, so the first 29 000 rows get different dates, from 1940 into
    // 2019. The largest product, 29999 * 7919, is about 238 million and fits an int.
    const QDate born = QDate(1940, 1, 1).addDays((i * 7919) % 29000);
    // The date test holds for rows 7, 3007 and so on up to 27007, ten in all, each of them member
    // 2 and so never a head. The CIN carries the row index, which keeps it unique: row 6 gets 101
    // 000000006.
    sheet.rows.push_back({QString::number(household + 1), QString::fromLatin1(last[household % 8]) + QString::number(household),
                          QString::fromLatin1(first[i % 10]) + QLatin1Char(' ') + QString::fromLatin1(first[(i / 10) % 10]),
                          QString::fromLatin1(sex[member]),
                          i % 3000 == 7 ? QStringLiteral("31/02/1990") : born.toString(Qt::ISODate),
                          QStringLiteral("Antananarivo"),
                          member < 2 ? QStringLiteral("101 %1").arg(i, 9, 10, QLatin1Char('0')) : QString(),
                          QString::fromUtf8(relation[member]), QStringLiteral("Lot %1 Ambohitsoa").arg(household),
                          QStringLiteral("Secteur %1").arg(household % 12), member < 2 ? QStringLiteral("Cultivateur") : QString(),
                          member < 2 ? QStringLiteral("Marié(e)") : QStringLiteral("Célibataire"),
                          member == 0 ? QStringLiteral("034 %1").arg(i, 7, 10, QLatin1Char('0')) : QString()});
  }
  return census::write_xlsx({sheet});
}

void BM_Import_30000Rows(benchmark::State& state) {
  static const QByteArray workbook = large_workbook();
  const std::filesystem::path dir = bench::use_temporary_data_dir("import-file");
  const QString path = QString::fromStdString((dir / "registre_30000.xlsx").string());
  {
    // The block closes the file before the loop opens it, which flushes what QFile still holds in
    // its buffer.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(workbook) != workbook.size()) {
      state.SkipWithError("the workbook could not be written");
      return;
    }
  }
  double read_s = 0, check_s = 0, write_s = 0;
  census::ImportOutcome outcome;
  for (auto _ : state) {
    state.PauseTiming();
    bench::use_temporary_data_dir("import");
    core::init_database();
    // User 1 must exist before write_import is given that id; OR IGNORE keeps a row already there.
    core::db_execute("INSERT OR IGNORE INTO users(id, username, full_name, password_hash) VALUES(1,'admin','A','x')", {});
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    const census::Spreadsheet file = census::Spreadsheet::open(path);
    const census::Sheet sheet = *file.read_sheet(0);
    read_s += t.nsecsElapsed() / 1e9;
    t.restart();
    const int header = census::guess_header_row(sheet);
    // The mapping is guessed from the header row's cells, so that row has to be found first.
    const census::ImportPlan plan = *census::plan_import(sheet, header, census::guess_mapping(sheet.rows[std::size_t(header)].cells));
    check_s += t.nsecsElapsed() / 1e9;
    t.restart();
    outcome = census::write_import(plan, census::RowsInError::Skip, 1, path);
    write_s += t.nsecsElapsed() / 1e9;
  }
  const double n = double(state.iterations());
  state.counters["read_s"] = read_s / n;
  state.counters["check_s"] = check_s / n;
  state.counters["write_s"] = write_s / n;
  state.counters["residents"] = outcome.residents;
  state.counters["households"] = outcome.households;
  state.counters["rows_in_error"] = outcome.rows_in_error;
  state.counters["workbook_mb"] = double(workbook.size()) / (1024.0 * 1024.0);
  state.counters["peak_rss_mb"] = bench::peak_rss_mb();
}
BENCHMARK(BM_Import_30000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
