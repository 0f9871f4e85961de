// The register import's dialog, step by step, at the widest and the narrowest window: the file,
// the columns, the rows with their problems, the outcome. The workbook imported is the import
// tests' own; the narrow pass imports it a second time, so its rows show as duplicates.

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "census/households_screen.h"
#include "census/import_dialog.h"
#include "census/import/sheet_xlsx_writer.h"
#include "census/import_preview.h"
#include "foundation/components/busy_strip.h"
#include "foundation/components/button.h"
#include "foundation/components/inputs.h"
#include "foundation/shell/session.h"
#include "foundation/task.h"
#include "screenshots/census_windows.h"
#include "screenshots/shots.h"

namespace korindala::screenshots {
namespace {

void wait_for(census::ImportDialog* dialog) {
  while (dialog->task()->running()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  settle();
}

// A workbook long enough for its reading to be seen under way.
QString long_workbook(const QTemporaryDir& folder) {
  census::XlsxSheetData sheet{QStringLiteral("Registre"), {{QStringLiteral("Nom")}, {QStringLiteral("Adresse")}}, {}};
  for (int i = 0; i < 60'000; ++i) sheet.rows.push_back({QStringLiteral("RAKOTO %1").arg(i), QStringLiteral("Lot %1").arg(i)});
  const QString path = folder.filePath(QStringLiteral("registre_long.xlsx"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(census::write_xlsx({sheet}));
  return path;
}

void import_at(Shots& shots, const std::vector<foundation::TemplateSeed>& templates, int width, bool stop_on_errors,
               const QString& long_file) {
  CensusWindow w(templates, width, QStringLiteral("households"));
  auto* screen = w.screen<census::HouseholdsScreen>();
  if (!screen) return;
  screen->open_import();
  auto* dialog = qobject_cast<census::ImportDialog*>(screen->dialog());
  if (!dialog) return;
  shots.save(w.window, QStringLiteral("import_file_%1").arg(width));
  // Read under way, then stopped.
  dialog->open_file(long_file);
  settle(200);
  shots.save(w.window, QStringLiteral("import_reading_%1").arg(width));
  dialog->busy_strip()->cancel_button()->click();
  wait_for(dialog);
  shots.save(w.window, QStringLiteral("import_cancelled_%1").arg(width));
  dialog->open_file(QStringLiteral(":/import/registre.xlsx"));
  wait_for(dialog);
  shots.save(w.window, QStringLiteral("import_columns_%1").arg(width));
  dialog->next();
  wait_for(dialog);
  shots.save(w.window, QStringLiteral("import_check_%1").arg(width));
  if (stop_on_errors) dialog->preview()->error_choice()->set_value(QStringLiteral("stop"));
  dialog->preview()->shown_rows()->set_value(QStringLiteral("errors"));
  shots.save(w.window, QStringLiteral("import_check_errors_%1").arg(width));
  dialog->next();
  shots.save(w.window, QStringLiteral("import_done_%1").arg(width));
  dialog->close_modal();
  settle();
  shots.save(w.window, QStringLiteral("import_households_after_%1").arg(width));
}

}  // namespace

void import_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  const std::optional<foundation::SessionUser> admin = user_named(QStringLiteral("admin"));
  if (!admin) {
    std::fprintf(stderr, "screenshots: user admin missing\n");
    return;
  }
  ui::store_session_user(*admin);
  const QTemporaryDir folder;
  const QString long_file = long_workbook(folder);
  import_at(shots, templates, 1440, false, long_file);
  import_at(shots, templates, 680, true, long_file);
  ui::forget_session_user();
}

}  // namespace korindala::screenshots
