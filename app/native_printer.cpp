#include "app/native_printer.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>

#include "foundation/core_client.h"
#include "app/file_dialogs.h"

namespace korindala::app {
namespace {

// Pages are rendered at most at this resolution: sharp on paper, and an A4 page stays near
// 35 MB in memory instead of half a gigabyte at a printer's 1200 dpi.
constexpr int kRenderDpi = 300;

[[noreturn]] void fail(const QString& reason) {
  throw foundation::CoreError(QStringLiteral("Impression impossible : ") + reason);
}

}  // namespace

bool NativePdfPrinter::print(const QByteArray& pdf, const QString& title) {
  QBuffer buffer;
  buffer.setData(pdf);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument document;
  document.load(&buffer);
  if (document.status() == QPdfDocument::Status::Loading) {
    QEventLoop wait;
    QObject::connect(&document, &QPdfDocument::statusChanged, &wait, &QEventLoop::quit);
    wait.exec();
  }
  const int pages = document.pageCount();
  if (document.status() != QPdfDocument::Status::Ready || pages == 0) fail(QStringLiteral("le document PDF est illisible."));

  QPrinter printer(QPrinter::HighResolution);
  // The name also proposes the file of "Print to File": a "/" (in a paper's number) would make it a path.
  printer.setDocName(QString(title).replace(QLatin1Char('/'), QLatin1Char('-')));
  printer.setCreator(QCoreApplication::applicationName());
  const QSizeF first = document.pagePointSize(0);
  // The paper's own size (an A5 receipt stays A5), which the dialog still lets the clerk change.
  printer.setPageSize(QPageSize(first, QPageSize::Point, QString(), QPageSize::FuzzyOrientationMatch));
  printer.setPageOrientation(first.width() > first.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setFromTo(1, pages);
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setWindowTitle(QStringLiteral("Imprimer — %1").arg(title));
  dialog.setMinMax(1, pages);
  if (dialog.exec() != QDialog::Accepted) return false;

  const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
  const int to = printer.toPage() > 0 ? qMin(printer.toPage(), pages) : pages;
  QPainter painter;
  if (!painter.begin(&printer)) fail(QStringLiteral("l’imprimante n’a pas pu démarrer."));
  for (int page = from; page <= to; ++page) {
    if (page > from && !printer.newPage()) fail(QStringLiteral("l’imprimante a refusé une page."));
    const QSizeF points = document.pagePointSize(page - 1);
    const QRect area = painter.viewport();
    const QSizeF fitted = points.scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
    const double dpi = qMin<double>(kRenderDpi, printer.resolution());
    const QSize pixels = (points * dpi / 72.0).toSize();
    const QImage image = document.render(page - 1, pixels);
    if (image.isNull()) fail(QStringLiteral("la page %1 n’a pas pu être préparée.").arg(page));
    const QRectF target(area.left() + (area.width() - fitted.width()) / 2,
                        area.top() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    painter.drawImage(target, image);
  }
  if (!painter.end()) fail(QStringLiteral("l’imprimante n’a pas terminé le travail."));
  return true;
}

namespace {
NativeFileDialogs g_dialogs;
NativePdfPrinter g_printer;
}  // namespace

NativeServices::NativeServices() {
  foundation::set_file_dialogs(&g_dialogs);
  foundation::set_pdf_printer(&g_printer);
}

NativeServices::~NativeServices() {
  foundation::set_file_dialogs(nullptr);
  foundation::set_pdf_printer(nullptr);
}

}  // namespace korindala::app
