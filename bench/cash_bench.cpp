// The cash book of a busy office: 50 000 entries of every type over eight years, 60 service
// cards and the 30 000 residents of a large fokontany offered as payers.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>

#include <memory>

#include "bench_app.h"
#include "bench_data_dir.h"
#include "documents/builtin_templates.h"
#include "documents/cash_screen.h"
#include "documents/cash_store.h"
#include "documents/pdf/receipt_layout.h"
#include "foundation/components/data_table.h"
#include "foundation/components/search_box.h"
#include "foundation/session_user.h"
#include "foundation/settings.h"
#include "support/sample_cash.h"
#include "support/sample_census.h"
#include "support/sample_data.h"

namespace {
using namespace korindala;

void build_cash_book() {
  bench::application();  // the census builder paints photos
  testing::SampleData data(documents::builtin_templates());
  testing::add_large_census({.households = 6000, .residents = 30000, .photos = 0});
  testing::add_large_cash_book();
}

// Built once and kept between runs.
bool ensure_cash_book() {
  if (!bench::use_prebuilt_data_dir("korindala-bench-cash", "large-cash-book-1.done",
                                    "50000 cash entries, 60 cards, 30000 residents", build_cash_book))
    return false;
  bench::application();  // table cells carry pixmaps
  return true;
}

// The screen of a clerk, built once; each iteration reloads it as every stored change does.
std::unique_ptr<documents::CashScreen> make_screen(
    documents::CashScreen::Tab tab = documents::CashScreen::History) {
  foundation::SessionUser clerk;
  clerk.id = 1;
  clerk.role = QStringLiteral("SECRETAIRE");
  auto screen = std::make_unique<documents::CashScreen>(clerk, foundation::load_settings());
  screen->resize(1100, 820);
  screen->show_tab(tab);
  return screen;
}

void load_screen(benchmark::State& state, documents::CashScreen::Tab tab) {
  if (!ensure_cash_book()) return state.SkipWithError("the cash book could not be built");
  auto screen = make_screen(tab);
  for (auto _ : state) {
    // The four reads, the totals, the history model, the card tiles and the residents' choice.
    screen->reload();
    // The tiles replaced are deleted as the event loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::DataTable* table = screen->table();
    for (int r = 0; r < 14 && r < table->visible_row_count(); ++r)
      benchmark::DoNotOptimize(table->cell(r, documents::CashScreen::Label));
  }
  state.counters["entries"] = double(screen->store().entry_count());
  state.counters["cards"] = double(screen->store().cards().size());
  state.counters["residents"] = double(screen->store().resident_count());
}

// On the history tab (the other tabs are refreshed when shown)…
void BM_Cash_Load(benchmark::State& state) { load_screen(state, documents::CashScreen::History); }
// …and on the quick-sale tab the screen opens on, whose card tiles are rebuilt too.
void BM_Cash_Load_QuickSaleTab(benchmark::State& state) { load_screen(state, documents::CashScreen::QuickSale); }

void BM_Cash_FilterHistory(benchmark::State& state) {
  if (!ensure_cash_book()) return state.SkipWithError("the cash book could not be built");
  auto screen = make_screen();
  screen->search_box()->setText(QStringLiteral("rakot"));
  bool longer = true;
  for (auto _ : state) {
    // One key typed or erased in "Libellé, payeur, référence, reçu…"; the count follows.
    screen->search_box()->setText(longer ? QStringLiteral("rakoto") : QStringLiteral("rakot"));
    longer = !longer;
  }
  state.counters["shown"] = double(screen->table()->visible_row_count());
}

void BM_Cash_Checkout(benchmark::State& state) {
  if (!ensure_cash_book()) return state.SkipWithError("the cash book could not be built");
  documents::CashStore store;
  store.load();
  const foundation::SettingsMap settings = foundation::load_settings();
  const std::vector<int> cards = store.quick_sale_cards(documents::cash::kAllCategories, QString());
  documents::CheckoutForm form = documents::CashStore::new_checkout_form();
  form.payer_name = QStringLiteral("RAKOTOARISOA Hery");
  form.payer_address = QStringLiteral("Lot II A 12 — Ambohitsoa Nord");
  qint64 bytes = 0;
  for (auto _ : state) {
    store.cart().add(store.cards()[std::size_t(cards[0])]);
    store.cart().add(store.cards()[std::size_t(cards[0])]);
    store.cart().add(store.cards()[std::size_t(cards[1])]);
    store.cart().add(store.cards()[std::size_t(cards[2])]);
    const documents::cash::Outcome out = store.checkout(form, 1);
    if (!out.receipt.valid()) return state.SkipWithError(out.message.toStdString().c_str());
    bytes = pdf::render_receipt_pdf(pdf::receipt_entry_from_row(out.receipt), settings).size();
  }
  state.counters["pdf_bytes"] = double(bytes);
}

BENCHMARK(BM_Cash_Load)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Cash_Load_QuickSaleTab)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Cash_FilterHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cash_Checkout)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
