// Every screen opened on the large register (30 000 residents with 3 000 photos, 20 000
// movements and papers, 50 000 cash entries, 200 000 journal rows, and a year of the office's
// other records): from the click on its sidebar item to the screen painted in a 1366 × 728
// window, as the shell builds it (the screen's factory, its first reads, layout and paint).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>

#include "activities/activities_pages.h"
#include "admin/admin_pages.h"
#include "bench_app.h"
#include "bench_data_dir.h"
#include "census/census_pages.h"
#include "core/database.h"
#include "dashboard/dashboard_pages.h"
#include "documents/builtin_templates.h"
#include "documents/documents_pages.h"
#include "foundation/settings.h"
#include "foundation/shell/pages.h"
#include "foundation/shell/reminder_host.h"
#include "foundation/shell/shell_services.h"
#include "large_census.h"
#include "support/sample_census.h"
#include "support/sample_data.h"
#include "support/sample_large_activity.h"

namespace {
using namespace korindala;

// Times how long each screen takes from its factory call to its first paint, on a large register
// filled by sample helpers and bulk SQL. A minimal shell stands in for the real one and hands the
// screens a user and the loaded settings. For each screen, the benchmark looks its page up in the
// registry, builds it inside a plain window and pumps events until an application-wide filter has
// seen it paint. The register must be in place before the schema is updated, and the schema before
// the settings are loaded.
int arg_count = 1;
char arg0[] = "korindala_bench";
// Qt keeps references to the argument count and array for as long as the application object lives,
// so both are globals.
char* args[] = {arg0, nullptr};

// Stops the whole process on a failed statement, without running destructors or exit handlers, so
// control never returns to the builder's caller with a partly filled register.
void exec_or_exit(core::Connection& db, const std::string& sql) {
  if (db.exec(sql.c_str())) return;
  std::fprintf(stderr, "%s\n%s\n", db.last_error().c_str(), sql.c_str());
  std::_Exit(1);
}

void build_large_register() {
  // Lives only until the builder returns, since Qt allows one application object at a time.
  const QGuiApplication app(arg_count, args);  // the sample photos are drawn and encoded
  testing::SampleData data(documents::builtin_templates());
  data.fokontany_identity();
  testing::add_large_census();
  testing::add_large_movements();
  testing::add_large_documents();
  testing::add_large_cash_entries();
  // Opened after the sample helpers because the aid statement below joins the residents they add.
  core::Connection db = core::open_database();
  // The journal of years of work, and a year of the other registers.
  exec_or_exit(db,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200000) "
               "INSERT INTO audit_logs(user_id,action,entity,entity_id,details,created_at) "
               "SELECT 1, CASE i%3 WHEN 0 THEN 'CREATION' WHEN 1 THEN 'MODIFICATION' ELSE 'ARCHIVAGE' END, "
               "'HABITANT', i, 'POP-' || printf('%06d', i), datetime('2024-01-01', '+' || (i/50) || ' hours') FROM n");
  // Offsets run from -200 to +199 days around the build date, five events a day. The %+d writes
  // the sign that the date modifier takes. Past events are TERMINE and today's onward ACTIF: i=1
  // falls 199 days back and is finished, i=200 falls today and is active.
  exec_or_exit(db,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
               "INSERT INTO agenda_events(title,event_date,event_time,location,description,next_reminder_at,status) "
               "SELECT 'Rendez-vous ' || i, date('now', printf('%+d days', i%400 - 200)), '09:30', 'Bureau', "
               "'Suivi du dossier ' || i, date('now', printf('%+d days', i%400 - 200)) || 'T09:00', "
               "CASE WHEN i%400 < 200 THEN 'TERMINE' ELSE 'ACTIF' END FROM n");
  // The cycles of 3 and 4 share no factor, so every severity occurs both open and closed: i=4 is
  // MOYENNE and CLOTURE. One incident in four is closed, 375 of the 1500.
  exec_or_exit(db,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1500) "
               "INSERT INTO incidents(incident_date,incident_time,category,severity,location,persons_involved,"
               "description,reference,status) SELECT date('now', '-' || (i%365) || ' days'), '21:15', "
               "'Trouble de voisinage', CASE i%3 WHEN 0 THEN 'FAIBLE' WHEN 1 THEN 'MOYENNE' ELSE 'ELEVEE' END, "
               "'Secteur ' || (i%12), 'Voisins du lot ' || i, 'Dispute au sujet d''une clôture, lot ' || i, "
               "'PV-' || i, CASE WHEN i%4=0 THEN 'CLOTURE' ELSE 'OUVERT' END FROM n");
  exec_or_exit(db,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300) "
               "INSERT INTO infrastructures(name,category,location,owner,condition_status,capacity,manager,"
               "last_inspection_date) SELECT 'Borne-fontaine n° ' || i, 'Borne-fontaine', 'Secteur ' || (i%12), "
               "'Communautaire', 'BON', '200 ménages', 'Comité ' || (i%12), date('now', '-' || i || ' days') FROM n");
  // One meeting a day, going back 500 days from the build date.
  exec_or_exit(db,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<500) "
               "INSERT INTO meetings(meeting_type,title,meeting_date,start_time,location,attendees_count,"
               "eligible_count,quorum_status,minutes,status) SELECT 'Assemblée générale', 'Réunion du quartier n° ' || i, "
               "date('now', '-' || i || ' days'), '15:00', 'Bureau du Fokontany', 40, 60, 'ATTEINT', "
               "'Les habitants ont débattu de l''entretien des canaux.', 'TENUE' FROM n");
  // Each programme straddles the build date, in keeping with EN_COURS: number 3 began 90 days
  // before it and ends 30 days after. These rows come before the beneficiaries, which refer to
  // programmes 1 to 20.
  exec_or_exit(db,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<20) "
               "INSERT INTO aid_programs(name,provider,start_date,end_date,aid_type,amount,status) "
               "SELECT 'Programme ' || i, 'Commune', date('now', '-' || (i*30) || ' days'), "
               "date('now', '+' || (i*10) || ' days'), 'Aide alimentaire', 25000, 'EN_COURS' FROM n");
  // Gives each programme 300 beneficiaries. Stepping by 7 through 30 000 ids picks 6000 different
  // residents: i=1 is resident 8 in programme 2. The household is read from the resident's own
  // row, so the two agree; an id with no resident would simply yield no row.
  exec_or_exit(db,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<6000) "
               "INSERT INTO aid_beneficiaries(program_id,resident_id,household_id,benefit_date,quantity,amount,reference) "
               "SELECT 1 + i%20, r.id, r.household_id, date('now', '-' || (i%300) || ' days'), '1 sac', 25000, "
               "'BON-' || i FROM n JOIN residents r ON r.id = 1 + (i*7)%30000");
  // The parentheses around 2014+i are needed because || binds tighter than + in SQLite. Years run
  // from 2015 to 2026, and only the last campaign is open.
  exec_or_exit(db,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<12) "
               "INSERT INTO census_campaigns(name,start_date,end_date,status,enumerator,objective) "
               "SELECT 'Recensement ' || (2014+i), (2014+i) || '-02-01', (2014+i) || '-03-31', "
               "CASE WHEN i=12 THEN 'EN_COURS' ELSE 'CLOTUREE' END, 'Équipe ' || i, 'Mise à jour du registre' FROM n");
}

bool ensure_large_register() {
  // The folder name must stay distinct from the one in documents_bench.cpp, which uses the same
  // marker name for a different register.
  return bench::use_prebuilt_data_dir("korindala-bench-screens", "large-register-1.done",
                                      "the large register: census, papers, cash, a 200 000-row journal and the "
                                      "other registers",
                                      build_large_register);
}

// The shell as a screen sees it, with an administrator logged in.
class BenchShell : public ui::ShellServices {
 public:
  // Id 1 is also the user that the builder's journal rows name.
  BenchShell() : reminders_(nullptr) {
    user_.id = 1;
    user_.username = QStringLiteral("admin");
    user_.full_name = QStringLiteral("Administrateur");
    user_.role = QStringLiteral("ADMIN");
    user_.active = true;
  }
  const foundation::SessionUser& current_user() const override { return user_; }
  const foundation::SettingsMap& settings() const override { return settings_; }
  // Navigation and notifications go nowhere, so a screen that calls them while opening sets off no
  // other work in the measured time.
  void set_page(const QString&) override {}
  void open_documents(const foundation::Row&) override {}
  std::optional<foundation::Row> prefill_resident() const override { return std::nullopt; }
  void prefill_consumed() override {}
  void settings_saved(const foundation::SettingsMap&) override {}
  void agenda_changed() override {}
  void reload_interface() override {}
  void reload_after_restore() override {}
  void logout() override {}
  ui::ReminderHost& reminders() override { return reminders_; }
  // Public so that the benchmark can fill it after construction; it has to be set before a factory
  // runs, as screens read it through settings().
  foundation::SettingsMap settings_;

 private:
  foundation::SessionUser user_;
  ui::ReminderHost reminders_;
};

ui::PageRegistry& every_page() {
  // Built on the first call and kept for the whole process, because the benchmark goes on using
  // the page it finds here after this function has returned.
  static ui::PageRegistry pages = [] {
    ui::PageRegistry p = ui::PageRegistry::standard();
    dashboard::register_dashboard_pages(p);
    census::register_census_pages(p);
    documents::register_documents_pages(p);
    activities::register_activities_pages(p);
    admin::register_admin_pages(p);
    return p;
  }();
  return pages;
}

// Notes the first paint of the screen.
class PaintWatch : public QObject {
 public:
  // Null until the factory has returned, so no earlier paint can count.
  QWidget* screen = nullptr;
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only a paint of the screen itself counts, not one of its children or of the window.
    // Returning false lets the event go on to its widget.
    if (event->type() == QEvent::Paint && screen && watched == screen) painted = true;
    return false;
  }
};

void BM_Screens_Open(benchmark::State& state, const char* key) {
  if (!ensure_large_register()) {
    state.SkipWithError("the large register could not be built");
    return;
  }
  bench::bench_app();
  // As every start does: the register is brought to this version's schema and indexes.
  static const bool migrated = [] {
    // Runs once per process, however many screens are measured, and only after
    // ensure_large_register has chosen the data folder.
    core::init_database();
    return true;
  }();
  (void)migrated;
  BenchShell shell;
  shell.settings_ = foundation::load_settings();
  const ui::PageSpec* page = every_page().find(QString::fromLatin1(key));
  if (!page || !page->factory) {
    state.SkipWithError("no such screen");
    return;
  }
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  // Leaves 1080 px of width for the screen, which is alone in this window.
  window.resize(1366 - 286, 728);
  window.show();
  // Gets the empty window's own show and paint events out of the way before the first measurement.
  QCoreApplication::processEvents();
  for (auto _ : state) {
    PaintWatch watch;
    // The filter sits on the application because the screen to watch does not exist yet.
    qApp->installEventFilter(&watch);
    QElapsedTimer clock;
    // Started before the factory call, so construction and the reads made there are counted.
    clock.start();
    QWidget* screen = page->factory(shell);
    watch.screen = screen;
    layout->addWidget(screen);
    screen->show();
    while (!watch.painted && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The filter raises its flag before the widget handles the paint, but the clock is read once
    // processEvents has returned, so the painting is included. This value is what UseManualTime
    // reports.
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    qApp->removeEventFilter(&watch);
    // Reached after 20 s without a paint. SkipWithError does not leave the loop body, so the
    // screen is still deleted below.
    if (!watch.painted) state.SkipWithError("the screen was never painted");
    // Deleting the screen also takes it out of the window's layout, so the next one is laid out
    // alone; the time was recorded before this.
    delete screen;
    // Handles the events left by the removal now, so they do not fall into the next iteration's
    // time.
    QCoreApplication::processEvents();
  }
  state.counters["rss_mb"] = bench::rss_mb();
}

// One token serves as both benchmark name and page key: cash registers BM_Screens_Open/cash and
// passes "cash". It must match a registered page, or the run ends with "no such screen".
#define KORINDALA_SCREEN(key) \
  BENCHMARK_CAPTURE(BM_Screens_Open, key, #key)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)
// Each line gets its own call of BM_Screens_Open, with a new shell and window, while the
// application and the page registry are shared.
KORINDALA_SCREEN(dashboard);
KORINDALA_SCREEN(census);
KORINDALA_SCREEN(households);
KORINDALA_SCREEN(residents);
KORINDALA_SCREEN(movements);
KORINDALA_SCREEN(aid);
KORINDALA_SCREEN(incidents);
KORINDALA_SCREEN(infrastructure);
KORINDALA_SCREEN(documents);
KORINDALA_SCREEN(meetings);
KORINDALA_SCREEN(agenda);
KORINDALA_SCREEN(cash);
KORINDALA_SCREEN(reports);
KORINDALA_SCREEN(users);
KORINDALA_SCREEN(settings);
KORINDALA_SCREEN(backup);

}  // namespace
