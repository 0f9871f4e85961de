/*
 * Builds a small census with aid data in a temporary data folder, loads it into a ReportStore and
 * passes each finished PDF or CSV to the caller's writer. XDG_DATA_HOME points at that folder
 * during the run and gets its former value back at the end.
 */
#include "report_samples.h"

#include <QTemporaryDir>

#include "admin/report_csv.h"
#include "admin/report_papers.h"
#include "admin/report_store.h"
#include "sample_papers.h"
#include "support/sample_census.h"
#include "support/sample_data.h"
#include "support/sample_reports.h"

namespace korindala::samples {

bool write_report_samples(const SampleWriter& write_file) {
  // Declared before the data that lives in it, so the folder is removed last.
  QTemporaryDir data_home;
  if (!data_home.isValid()) return false;
  const QByteArray previous = qgetenv("XDG_DATA_HOME");
  // Must be set before SampleData is created, so that its data goes to the temporary folder.
  qputenv("XDG_DATA_HOME", data_home.path().toLocal8Bit());

  bool ok = true;
  {
    testing::SampleData data;
    const testing::SmallCensus census = testing::add_small_census(data);
    testing::add_report_extras(data, census);  // a profession and an aid reference typed as "=…"
    admin::ReportStore store;
    store.load();
    const foundation::SettingsMap settings = sample_settings();
    const admin::ReportFigures& figures = store.figures();

    // The write stands to the left of `&& ok`, so later files are still attempted after a failure
    // while the result stays false.
    ok = write_file(admin::population_age_report_file_name(settings),
                    admin::render_population_age_report(settings, admin::age_report_of(figures))) && ok;
    for (const admin::TableReport& report :
         {admin::population_list_report(store.residents(), figures.households, settings, store.today()),
          admin::household_list_report(store.households(), settings)}) {
      const std::optional<QByteArray> pdf = admin::render_table_report(report, settings);
      // A report that could not be rendered counts as a failure and is not written.
      ok = pdf && write_file(admin::table_report_file_name(report.title), *pdf) && ok;
    }
    ok = write_file(admin::population_csv().file_name,
                    admin::build_csv(admin::population_csv(), store.residents())) && ok;
    ok = write_file(admin::households_csv().file_name,
                    admin::build_csv(admin::households_csv(), store.households())) && ok;
    ok = write_file(admin::aid_csv().file_name, admin::build_csv(admin::aid_csv(), store.aid())) && ok;
  }

  // qgetenv returns a null array for an unset variable and an empty one for an empty value; the
  // test keeps the two apart.
  if (previous.isNull()) qunsetenv("XDG_DATA_HOME");
  else qputenv("XDG_DATA_HOME", previous);
  return ok;
}

}  // namespace korindala::samples
