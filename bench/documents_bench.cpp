// The documents screen on a large fokontany (6 000 households, 30 000 residents, 3 000 photos)
// whose register already holds 20 000 papers: the preview that follows the form, issuing one
// paper, and opening the screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <memory>

#include "bench_app.h"
#include "bench_data_dir.h"
#include "documents/builtin_templates.h"
#include "documents/document_issuing.h"
#include "documents/document_preview.h"
#include "documents/document_store.h"
#include "foundation/components/table_model.h"
#include "foundation/settings.h"
#include "sample_papers.h"
#include "support/sample_census.h"
#include "support/sample_data.h"
#include "support/sample_documents.h"

namespace {
using namespace korindala;

// The preview's page width, in pixels, in a 1440 px window.
constexpr int kPreviewWidth = 470;

int builder_arg_count = 1;
char builder_arg0[] = "korindala_bench";
char* builder_args[] = {builder_arg0, nullptr};

QApplication& documents_app() { return bench::application(); }

void build_register() {
  // Fonts and image plugins for the logos (the forked builder may hold its parent's already).
  std::unique_ptr<QGuiApplication> app;
  if (!QCoreApplication::instance()) app = std::make_unique<QGuiApplication>(builder_arg_count, builder_args);
  testing::SampleData data(documents::builtin_templates());
  data.settings(samples::sample_settings());
  testing::add_large_census();
  testing::add_issued_documents(20000);
}

bool ensure_register() {
  return bench::use_prebuilt_data_dir("korindala-bench-documents", "large-register-1.done",
                                      "6000 households, 30000 residents, 3000 photos, 20000 documents, three logos",
                                      build_register);
}

#define REQUIRE_REGISTER(state)                                          \
  if (!ensure_register()) {                                              \
    state.SkipWithError("the large register could not be built");        \
    return;                                                              \
  }                                                                      \
  documents_app()

// The form as a clerk leaves it: a residence certificate with the three logos, for a resident
// of the large fokontany.
documents::IssueRequest residence_request(const documents::DocumentStore& store) {
  documents::IssueRequest r;
  for (const documents::DocumentTemplate& t : store.templates())
    if (t.code == QLatin1String("RESIDENCE")) r.tmpl = t;
  r.sources = documents::DocumentStore::sources_for(store.residents()[store.residents().size() / 2].integer("id"));
  r.issue_date = QStringLiteral("2026-03-05");
  r.logo_layout = QStringLiteral("TROIS");
  return r;
}

// From a changed field to the first page drawn at the preview's size (no coalescing delay).
void BM_Documents_Preview(benchmark::State& state) {
  REQUIRE_REGISTER(state);
  documents::DocumentStore store;
  store.load();
  documents::IssueRequest request = residence_request(store);
  const foundation::SettingsMap settings = foundation::load_settings();
  int typed = 0;
  for (auto _ : state) {
    request.extras[QStringLiteral("MOTIF_DOCUMENT")] = QStringLiteral("Dossier %1").arg(++typed);
    const documents::Preview preview = documents::render_preview(request, settings, kPreviewWidth);
    benchmark::DoNotOptimize(preview.first_page.constBits());
  }
}
BENCHMARK(BM_Documents_Preview)->Unit(benchmark::kMillisecond);

// Numbering, laying out, writing and registering one paper, with its audit row (no dialog).
void BM_Documents_Issue(benchmark::State& state) {
  REQUIRE_REGISTER(state);
  documents::DocumentStore store;
  store.load();
  const documents::IssueRequest request = residence_request(store);
  const foundation::SettingsMap settings = foundation::load_settings();
  const QString path = QDir::temp().filePath(QStringLiteral("korindala-bench-paper.pdf"));
  const documents::ChoosePath chosen = [&](const QString&) -> std::optional<QString> { return path; };
  for (auto _ : state) {
    const documents::PaperOutcome out = documents::issue_document(request, settings, 1, chosen);
    if (!out.done()) state.SkipWithError(out.message.toStdString().c_str());
  }
  // Papers issued here are taken back out of the kept register.
  foundation::CoreClient().execute_sql("DELETE FROM documents WHERE id>20000");
  QFile::remove(path);
}
BENCHMARK(BM_Documents_Issue)->Unit(benchmark::kMillisecond);

// Opening the screen: the three reads, and the register's rows ready for the table.
void BM_Documents_LoadRegister(benchmark::State& state) {
  REQUIRE_REGISTER(state);
  ui::TableModel model;
  documents::DocumentStore store;
  for (auto _ : state) {
    store.load();
    model.set_source(store.register_size(), ui::row_text(store.register_rows()));
    benchmark::DoNotOptimize(model.rowCount());
  }
  state.counters["templates"] = double(store.templates().size());
  state.counters["residents"] = double(store.residents().size());
  state.counters["documents"] = double(store.register_size());
}
BENCHMARK(BM_Documents_LoadRegister)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
