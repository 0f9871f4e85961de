#include "app/native_printer.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "foundation/core_client.h"
#include "foundation/paper/paint_canvas.h"
#include "app/file_dialogs.h"

namespace korindala::app {
namespace {

[[noreturn]] void fail(const QString& reason) {
  throw foundation::CoreError(QStringLiteral("Impression impossible : ") + reason);
}

}  // namespace

bool NativePaperPrinter::print(const pdf::LaidOutPaper& paper, const QString& title) {
  const int pages = paper.page_count();
  if (pages == 0) fail(QStringLiteral("le document n’a aucune page."));

  QPrinter printer(QPrinter::HighResolution);
  // The name also proposes the file of "Print to File": a "/" (in a paper's number) would make it a path.
  printer.setDocName(QString(title).replace(QLatin1Char('/'), QLatin1Char('-')));
  printer.setCreator(QCoreApplication::applicationName());
  // Drawn from the sheet's corner, so that everything lands where the PDF puts it.
  printer.setFullPage(true);
  // The dialog starts on the first page's sheet (an A5 receipt stays A5); the clerk may change it.
  const QPageLayout proposed = pdf::sheet_layout(paper.page(0));
  printer.setPageLayout(proposed);
  printer.setFromTo(1, pages);
  QPrintDialog dialog(&printer, nullptr);
  hold_above_active_window(dialog);
  dialog.setWindowTitle(QStringLiteral("Imprimer — %1").arg(title));
  dialog.setMinMax(1, pages);
  if (dialog.exec() != QDialog::Accepted) return false;

  const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
  const int to = printer.toPage() > 0 ? qMin(printer.toPage(), pages) : pages;
  const QPageLayout chosen = printer.pageLayout();
  const bool sheet_kept = chosen.pageSize().isEquivalentTo(proposed.pageSize()) &&
                          chosen.orientation() == proposed.orientation();
  const QString error = pdf::paint_pages(paper, printer, from - 1, to - 1,
                                         sheet_kept ? pdf::Sheets::PaperSizes : pdf::Sheets::DeviceSheet);
  if (!error.isEmpty()) fail(error);
  return true;
}

namespace {
NativeFileDialogs g_dialogs;
NativePaperPrinter g_printer;
}  // namespace

NativeServices::NativeServices() {
  foundation::set_file_dialogs(&g_dialogs);
  foundation::set_paper_printer(&g_printer);
}

NativeServices::~NativeServices() {
  foundation::set_file_dialogs(nullptr);
  foundation::set_paper_printer(nullptr);
}

}  // namespace korindala::app
