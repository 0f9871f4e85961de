// What the clerk waits for at every start: from the window's creation to the login painted in
// it (splash, database opened on the worker, seeding checked, settings read, login drawn), on
// a register that already exists. The process start and the theme are measured once, apart.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "bench_data_dir.h"
#include "documents/builtin_templates.h"
#include "foundation/look/style.h"
#include "foundation/seeding.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/login_screen.h"
#include "large_census.h"

namespace {
using namespace korindala;

// Notes the first paint of a login screen anywhere in the window.
class LoginPaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && qobject_cast<ui::LoginScreen*>(watched)) painted = true;
    return false;
  }
};

ui::AppConfig login_config() {
  ui::AppConfig config;
  config.templates = documents::builtin_templates();
  return config;
}

void prepare_register() {
  static bool ready = false;
  if (ready) return;
  bench::use_temporary_data_dir("startup");
  qputenv(foundation::kInitialPasswordVariable, "bench-secret");
  bench::bench_app();
  QElapsedTimer theme;
  theme.start();
  ui::apply_theme(*qApp);
  std::fprintf(stderr, "theme applied in %lld ms\n", static_cast<long long>(theme.elapsed()));
  // The first start creates the register and its administrator.
  QWidget window;
  auto* root = new ui::AppRoot(login_config(), &window);
  root->run_startup_now();
  ready = true;
}

void BM_Startup_FirstPaintedLogin(benchmark::State& state) {
  prepare_register();
  for (auto _ : state) {
    LoginPaintWatch watch;
    qApp->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    {
      QWidget window;
      window.resize(1366, 728);
      auto* root = new ui::AppRoot(login_config(), &window);
      // The root fills the window as the main window's central widget does.
      auto* layout = new QVBoxLayout(&window);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(root);
      window.show();
      root->start();
      while (!watch.painted && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
      if (!watch.painted) state.SkipWithError("the login was never painted");
    }
    qApp->removeEventFilter(&watch);
    QCoreApplication::processEvents();
  }
}

BENCHMARK(BM_Startup_FirstPaintedLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
