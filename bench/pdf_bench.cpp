// Cost of one paper, from the laid-out values to the PDF bytes, with its size as a counter.
#include <benchmark/benchmark.h>

#include "documents/pdf/document_layout.h"
#include "documents/pdf/receipt_layout.h"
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

}  // namespace
