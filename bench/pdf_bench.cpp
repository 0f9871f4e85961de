// Cost of one paper, from the laid-out values to the PDF bytes, with its size as a counter; and
// of printing one.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include "bench_app.h"
#include "documents/pdf/document_layout.h"
#include "documents/pdf/receipt_layout.h"
#include "foundation/paper/paint_canvas.h"
#include "sample_papers.h"

namespace {
using namespace korindala;

// Renders the paper at each iteration and reports the size of the last file.
template <typename Render>
void measure_paper(benchmark::State& state, Render render) {
  qsizetype size = 0;
  for (auto _ : state) {
    const QByteArray bytes = render();
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.constData());
  }
  state.counters["bytes"] = static_cast<double>(size);
}

// A one-page residence certificate: three logos, signature, stamp and QR code.
void BM_Pdf_Document(benchmark::State& state) {
  const pdf::DocumentPaper paper =
      samples::sample_paper(samples::builtin_template(QStringLiteral("RESIDENCE")), QStringLiteral("TROIS"),
                            1, samples::sample_settings());
  measure_paper(state, [&] { return pdf::render_document_pdf(paper); });
}
BENCHMARK(BM_Pdf_Document)->Unit(benchmark::kMillisecond);

// The same paper when the settings hold no image (QR code only).
void BM_Pdf_DocumentWithoutImages(benchmark::State& state) {
  const pdf::DocumentPaper paper =
      samples::sample_paper(samples::builtin_template(QStringLiteral("RESIDENCE")), QStringLiteral("TROIS"),
                            1, samples::sample_settings_without_images());
  measure_paper(state, [&] { return pdf::render_document_pdf(paper); });
}
BENCHMARK(BM_Pdf_DocumentWithoutImages)->Unit(benchmark::kMillisecond);

// A two-copy cash receipt with the stamp.
void BM_Pdf_Receipt(benchmark::State& state) {
  const foundation::SettingsMap settings = samples::sample_settings();
  const pdf::ReceiptEntry entry = samples::cash_receipt();
  measure_paper(state, [&] { return pdf::render_receipt_pdf(entry, settings); });
}
BENCHMARK(BM_Pdf_Receipt)->Unit(benchmark::kMillisecond);

// "Imprimer" once the dialog is accepted: the laid-out certificate (three logos, signature, stamp,
// QR code) drawn on a printer that writes a PDF file, with the file's size as a counter.
void BM_Print_Certificate(benchmark::State& state) {
  bench::application();
  const pdf::LaidOutPaper paper = pdf::laid_out_document(samples::sample_paper(
      samples::builtin_template(QStringLiteral("RESIDENCE")), QStringLiteral("TROIS"), 1, samples::sample_settings()));
  const QString file = QDir::temp().filePath(QStringLiteral("korindala_bench_print.pdf"));
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setFullPage(true);
    const QString error = pdf::paint_pages(paper, printer, 0, -1);
    if (!error.isEmpty()) {
      state.SkipWithError(error.toStdString().c_str());
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(QFileInfo(file).size());
  QFile::remove(file);
}
BENCHMARK(BM_Print_Certificate)->Unit(benchmark::kMillisecond);

}  // namespace
