// The till on a cash book of a few days in March 2026 ("today" is the 12th): the banner of
// past days left open, the closing dialog for one day and for every day up to a date, the
// closing paper, a closed day in the history with its locked entries and a counter-entry, the
// monthly report, and the verification, clean and after a row was changed behind the
// application's back (from the cash history and from the users screen).

#include <QDateTime>
#include <QLayout>
#include <QTemporaryDir>
#include <cstdio>

#include "admin/admin_pages.h"
#include "admin/users_screen.h"
#include "dashboard/dashboard_pages.h"
#include "documents/cash_screen.h"
#include "documents/documents_pages.h"
#include "documents/till_closing_dialog.h"
#include "documents/till_rules.h"
#include "documents/till_store.h"
#include "foundation/app_meta.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/modal.h"
#include "foundation/core_client.h"
#include "foundation/formatting.h"
#include "foundation/session_user.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "sample_papers.h"
#include "screenshots/shots.h"
#include "support/sample_data.h"

namespace korindala::screenshots {
namespace {

using documents::CashScreen;
using documents::CashStore;
using samples::sample_sale;

foundation::SessionUser till_account(const QString& username) {
  return foundation::session_user_from_row(
      foundation::CoreClient()
          .query_rows("SELECT id, username, full_name, role, active, must_change_password FROM users WHERE username=?",
                      {username})
          .first());
}

struct TillWindow {
  QWidget* window;
  ui::AppRoot* root;
  TillWindow(const std::vector<foundation::TemplateSeed>& templates, int width, int height, const QString& page) {
    ui::AppConfig config;
    dashboard::register_dashboard_pages(config.pages);
    config.templates = templates;
    documents::register_documents_pages(config.pages);
    admin::register_admin_pages(config.pages);
    window = make_window(width, height);
    root = new ui::AppRoot(config);
    window->layout()->addWidget(root);
    window->show();
    root->run_startup_now();
    root->set_page(page);
    settle(120);
  }
  ~TillWindow() { delete window; }
  TillWindow(const TillWindow&) = delete;
  TillWindow& operator=(const TillWindow&) = delete;
  template <typename Screen>
  Screen* screen() const {
    return root->shell_view() ? qobject_cast<Screen*>(root->shell_view()->page_widget()) : nullptr;
  }
};

qint64 till_spend(CashStore& store, const QString& date, const QString& label, const QString& amount) {
  foundation::FormValues v = CashStore::new_entry_values(documents::cash::kDepense);
  v[QStringLiteral("label")] = label;
  v[QStringLiteral("amount")] = amount;
  v[QStringLiteral("entry_date")] = date;
  v[QStringLiteral("payer_name")] = QStringLiteral("Librairie Mahasoa");
  return store.save_entry(v, 0, 1).id;
}

// Three days of sales: the 9th closed and one of its sales cancelled today, the 10th and the
// 11th left open (a sale of the 10th deleted, an expense between its receipts).
void fill_book(const foundation::SessionUser& keeper) {
  CashStore cash;
  cash.load();
  sample_sale(cash, QStringLiteral("2026-03-09"), QStringLiteral("DOC_RESIDENCE"), 2,
              QStringLiteral("RAKOTOARISOA Hery"));
  sample_sale(cash, QStringLiteral("2026-03-09"), QStringLiteral("SERVICE_PHOTOCOPIE"), 4,
              QStringLiteral("RASOA Lova"));
  till_spend(cash, QStringLiteral("2026-03-09"), QStringLiteral("Cahier du registre"), QStringLiteral("6500"));
  sample_sale(cash, QStringLiteral("2026-03-10"), QStringLiteral("DOC_RESIDENCE"), 1, QStringLiteral("RANDRIA Fidy"));
  sample_sale(cash, QStringLiteral("2026-03-10"), QStringLiteral("SERVICE_LEGALISATION"), 3,
              QStringLiteral("RABE Naina"), documents::cash::kMobileMoney);
  till_spend(cash, QStringLiteral("2026-03-10"), QStringLiteral("Rame de papier et encre"), QStringLiteral("18500"));
  sample_sale(cash, QStringLiteral("2026-03-10"), QStringLiteral("SERVICE_PHOTOCOPIE"), 2,
              QStringLiteral("RAVELO Tiana"));
  sample_sale(cash, QStringLiteral("2026-03-10"), QStringLiteral("SERVICE_FICHE_MENAGE"), 1,
              QStringLiteral("RAZAFY Soa"));
  cash.load();
  cash.delete_entry(cash.read_entry(7), keeper.id);
  sample_sale(cash, QStringLiteral("2026-03-11"), QStringLiteral("DOC_RESIDENCE"), 1,
              QStringLiteral("ANDRIAMASY Naina"));
  sample_sale(cash, QStringLiteral("2026-03-11"), QStringLiteral("SERVICE_PHOTOCOPIE"), 1,
              QStringLiteral("RAHARISOA Soa"));
  documents::TillStore().close_day(QStringLiteral("2026-03-09"), keeper);
  cash.counter_entry(2, keeper.id);
}

// The verification runs on the page's worker: its dialog comes back a moment later.
void wait_for_dialog(ui::Modal* (*dialog)(QWidget*), QWidget* screen) {
  for (int i = 0; i < 100 && !dialog(screen); ++i) settle(40);
  settle(80);
}

void cash_shots(Shots& shots, const std::vector<foundation::TemplateSeed>& templates, int width) {
  TillWindow w(templates, width, 900, QStringLiteral("cash"));
  CashScreen* screen = w.screen<CashScreen>();
  if (!screen) {
    std::fprintf(stderr, "screenshots: the cash screen did not open\n");
    return;
  }
  shots.save(w.window, QStringLiteral("till_banner_%1").arg(width));
  screen->open_closing();
  settle();
  shots.save(w.window, QStringLiteral("till_closing_day_%1").arg(width));
  if (auto* dialog = qobject_cast<documents::ClosingDialog*>(screen->dialog())) {
    dialog->set_mode(documents::ClosingDialog::UpTo);
    dialog->set_day(QStringLiteral("2026-03-11"));
    settle();
    shots.save(w.window, QStringLiteral("till_closing_up_to_%1").arg(width));
    dialog->close_modal();
  }
  {
    // Tall enough for the history to show the closed 9th below the totals.
    TillWindow tall(templates, width, width == 1440 ? 1750 : 2900, QStringLiteral("cash"));
    if (CashScreen* history = tall.screen<CashScreen>()) {
      history->show_tab(CashScreen::History);
      settle();
      shots.save(tall.window, QStringLiteral("till_history_closed_day_%1").arg(width));
    }
  }
  screen->show_tab(CashScreen::History);
  settle();
  if (width != 1440) return;
  ui::DataTable* table = screen->table();
  for (int r = 0; r < table->visible_row_count(); ++r) {
    const int source = table->source_row(r);
    if (screen->store().day_closed(screen->store().entry(source).text("entry_date")) &&
        screen->store().refusal(source, documents::till::EntryAction::CounterEntry).isEmpty()) {
      screen->explain_lock(source);
      break;
    }
  }
  settle();
  shots.save(w.window, QStringLiteral("till_locked_entry_%1").arg(width));
  if (screen->dialog()) screen->dialog()->close_modal();

  // The 10th closed: its paper at once.
  const documents::ClosingOutcome closed =
      documents::TillStore().close_day(QStringLiteral("2026-03-10"), till_account(QStringLiteral("admin")));
  screen->reload();
  screen->message()->show_success(closed.message);
  screen->open_closing_paper(closed.closings);
  settle();
  shots.save(w.window, QStringLiteral("till_closing_paper_%1").arg(width));
  screen->open_closing(QStringLiteral("2026-03-10"));
  settle();
  shots.save(w.window, QStringLiteral("till_closing_already_closed_%1").arg(width));
  screen->open_monthly_report();
  settle();
  shots.save(w.window, QStringLiteral("till_monthly_report_%1").arg(width));
  screen->dialog()->close_modal();

  const auto open_dialog = [](QWidget* s) -> ui::Modal* { return static_cast<CashScreen*>(s)->dialog(); };
  screen->verify_integrity();
  wait_for_dialog(open_dialog, screen);
  shots.save(w.window, QStringLiteral("till_verification_clean_%1").arg(width));
  screen->dialog()->close_modal();
  settle();  // the closed dialog goes
  // A sale of the closed 10th rewritten with another program.
  foundation::CoreClient().execute_sql("UPDATE cash_entries SET amount=amount-500 WHERE id=4");
  screen->verify_integrity();
  wait_for_dialog(open_dialog, screen);
  shots.save(w.window, QStringLiteral("till_verification_finding_%1").arg(width));
}

void users_shot(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  TillWindow w(templates, 1440, 900, QStringLiteral("users"));
  auto* screen = w.screen<admin::UsersScreen>();
  if (!screen) return;
  // A journal row rewritten with another program.
  foundation::CoreClient().execute_sql("UPDATE audit_logs SET details=details||' (corrigé)' WHERE id=5");
  screen->verify_integrity();
  wait_for_dialog([](QWidget* s) -> ui::Modal* { return static_cast<admin::UsersScreen*>(s)->dialog(); }, screen);
  shots.save(w.window, QStringLiteral("till_users_verification_1440"));
}

}  // namespace

void till_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  QTemporaryDir folder;
  if (!folder.isValid()) return;
  const QByteArray previous = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
  foundation::set_fixed_date_time(QDateTime(QDate(2026, 3, 12), QTime(9, 0), Qt::UTC));
  {
    testing::SampleData data(templates);
    data.fokontany_identity();
    foundation::CoreClient().execute_sql("UPDATE users SET must_change_password=0");
    foundation::record_backup_done();  // no reminder on these screens
    const foundation::SessionUser keeper = till_account(QStringLiteral("admin"));
    ui::store_session_user(keeper);
    // The cash shots before kept their cart for the run.
    ui::SessionStore::instance().remove(QStringLiteral("cash_cart/%1").arg(keeper.id));
    fill_book(keeper);
    for (int width : {680, 1440}) cash_shots(shots, templates, width);
    users_shot(shots, templates);
    ui::forget_session_user();
  }
  foundation::set_fixed_date_time(std::nullopt);
  if (previous.isNull()) qunsetenv("XDG_DATA_HOME");
  else qputenv("XDG_DATA_HOME", previous);
}

}  // namespace korindala::screenshots
