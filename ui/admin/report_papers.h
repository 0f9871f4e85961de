#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "admin/report_store.h"
#include "foundation/core_client.h"
#include "foundation/settings.h"

namespace korindala::pdf {
class PdfCanvas;
}

namespace korindala::admin {

// A table report: a title, an optional subtitle, the column headers, the rows (one text per
// column) and summary lines printed above the table.
struct TableReport {
  QString title;
  QString subtitle;
  QStringList columns;
  std::vector<QStringList> rows;
  std::vector<std::pair<QString, QString>> summary;
};

// The title with every space replaced by "_", then ".pdf".
QString table_report_file_name(const QString& title);

// "LISTE DE LA POPULATION" from the active residents (as ReportStore reads them).
TableReport population_list_report(const foundation::Rows& residents, int household_count,
                                   const foundation::SettingsMap& settings, const QDate& today);
// "LISTE DES MÉNAGES" from the active households with their member counts.
TableReport household_list_report(const foundation::Rows& households, const foundation::SettingsMap& settings);

// Told how many body rows are drawn out of how many; answering false stops the report.
using ReportProgress = std::function<bool(int done, int total)>;

// Landscape above six columns: letterhead, title, summary lines, then the red header row and
// banded rows of equal columns, each cell cut to one line; a table longer than a page goes on
// with the letterhead and the header row on every page and the footer at the foot of each.
// False when `progress` stopped it.
bool layout_table_report(pdf::PdfCanvas& canvas, const TableReport& report, const foundation::SettingsMap& settings,
                         const ReportProgress& progress = {});
// The PDF bytes; nothing when `progress` stopped it. Throws std::runtime_error when the PDF
// writer fails.
std::optional<QByteArray> render_table_report(const TableReport& report, const foundation::SettingsMap& settings,
                                              const ReportProgress& progress = {});

// The official one-page report of population, age groups, households and roofs.
struct AgeReport {
  int population = 0;
  int male = 0;
  int female = 0;
  AgeRows age_rows;
  int households = 0;
  int roofs = 0;
};
AgeReport age_report_of(const ReportFigures& figures);
// "POPULATION_TRANCHE_AGE_{year}.pdf", the year as report_year() gives it.
QString population_age_report_file_name(const foundation::SettingsMap& settings);

// Its own header (address block, one logo, four title lines), no page frame and no footer.
void layout_population_age_report(pdf::PdfCanvas& canvas, const foundation::SettingsMap& settings,
                                  const AgeReport& report);
QByteArray render_population_age_report(const foundation::SettingsMap& settings, const AgeReport& report);

}  // namespace korindala::admin
