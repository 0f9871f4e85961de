/*
 * Walks the application's real widgets through a fixed sequence of scenes and writes each as a
 * PNG. run_all first drives the startup, login, shell and dialog scenes, then hands itself to the
 * per-screen functions, which send their pictures back through save. The scenes share one data
 * folder and one stored session user, so order matters: the login scene replaces the
 * administrator's password, and later scenes sign in with the new one. Each scene builds a
 * top-level window, puts a root widget in its layout, shows it, lets the event loop run, grabs it
 * and deletes it.
 */
#include "screenshots/shots.h"

#include <QApplication>
#include <QEventLoop>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "dashboard/dashboard_pages.h"
#include "foundation/components/button.h"
#include "foundation/components/confirm_dialog.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/modal.h"
#include "foundation/core_client.h"
#include "foundation/passwords.h"
#include "foundation/settings.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/login_screen.h"
#include "foundation/shell/password_dialog.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "foundation/shell/startup_views.h"

namespace korindala::screenshots {
namespace {

// Valid until login_flow has changed it; shells and dialogs check the administrator against
// kNewAdminPassword instead.
constexpr char kAdminPassword[] = "premier-acces";
constexpr char kNewAdminPassword[] = "fokontany-2026";
const int kWidths[] = {1440, 1100, 900, 680};

// Builds a fresh configuration for each window of the login, shell and dialog scenes. The pages
// are registered here because the configuration has to be complete when AppRoot is constructed
// from it.
ui::AppConfig config_with(const std::vector<foundation::TemplateSeed>& templates) {
  ui::AppConfig config;
  dashboard::register_dashboard_pages(config.pages);
  config.templates = templates;
  return config;
}

}  // namespace

// Runs a nested event loop until the timer quits it, so timers, queued slots and repaints go on
// while the caller waits. Anything they trigger can change or delete widgets before this returns.
// The last processEvents handles what was queued as the loop ended.
void settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
  QApplication::processEvents();
}

// The window has no parent, so the caller must delete it. Callers reach the layout through
// window->layout(), and its zero margins give the content the full requested width.
QWidget* make_window(int width, int height) {
  auto* window = new QWidget;
  window->setAttribute(Qt::WA_DontShowOnScreen, false);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  window->resize(width, height);
  return window;
}

// A session user must be stored before this runs if the shell is to open. Pages are registered
// before AppRoot is built, and startup runs before set_page so that there is a shell to switch. An
// empty register_pages is skipped, since calling an empty std::function throws.
ShellWindow::ShellWindow(const std::vector<foundation::TemplateSeed>& templates, int width, const QString& page,
                         const std::function<void(ui::PageRegistry&)>& register_pages) {
  ui::AppConfig config;
  dashboard::register_dashboard_pages(config.pages);
  config.templates = templates;
  if (register_pages) register_pages(config.pages);
  window = make_window(width);
  root = new ui::AppRoot(config);
  window->layout()->addWidget(root);
  window->show();
  root->run_startup_now();
  root->set_page(page);
  settle();
}

// Adding root to the layout made it a child of window, so this one delete frees both.
ShellWindow::~ShellWindow() { delete window; }

Shots::Shots(QString output, std::vector<foundation::TemplateSeed> templates)
    : output_(std::move(output)), templates_(std::move(templates)) {}

// Settles before grabbing, so callers need no wait of their own unless an animation lasts longer
// than the default 80 ms. A failed write is reported on stderr and the run goes on; the picture is
// then missing from the count run_all returns.
void Shots::save(QWidget* widget, const QString& name) {
  settle();
  const QString path = output_ + QLatin1Char('/') + name + QStringLiteral(".png");
  if (widget->grab().save(path)) {
    ++written_;
  } else {
    std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
  }
}

int Shots::run_all() {
  // The installation supplies the first password, so the first login must change it.
  qputenv(foundation::kInitialPasswordVariable, kAdminPassword);
  // login_flow has to come before shells and dialogs, which check the administrator with the
  // password it sets.
  startup();
  login_flow();
  shells();
  dialogs();
  // Kept because movements_screens, several steps later, works on the census added here.
  const testing::SmallCensus census = census_screens(*this, templates_);
  settings_and_templates(*this, templates_);
  cash_screens(*this, templates_);
  till_screens(*this, templates_);
  documents_screens(*this, templates_);
  activities_screens(*this, templates_);
  report_screens(*this, templates_);
  movements_screens(*this, templates_, census);
  admin_screens(*this, templates_);
  import_screens(*this, templates_);
  component_sheets(*this);
  return written_;
}

// The error cards are built from hand-filled outcomes, so no database has to be locked or damaged
// to picture them.
void Shots::startup() {
  QWidget* window = make_window(1440);
  window->layout()->addWidget(new ui::SplashView);
  window->show();
  save(window, QStringLiteral("startup_splash"));
  delete window;

  // One card per cause of a failed start.
  struct Card {
    core::DatabaseFault fault;
    const char* name;
    const char* error;
  };
  const Card cards[] = {
      {core::DatabaseFault::Locked, "startup_error_locked", "database is locked"},
      {core::DatabaseFault::ReadOnly, "startup_error_read_only", "Initialisation de la base impossible : attempt to write a readonly database"},
      {core::DatabaseFault::Empty, "startup_error_empty", "Base de données vide : le fichier C:\\Users\\secretariat\\AppData\\Roaming\\mg.korindala.app\\fokontany.sqlite existe mais ne contient aucune donnée."},
      {core::DatabaseFault::NotKorindala, "startup_error_foreign", "Configuration SQLite impossible : file is not a database"},
      {core::DatabaseFault::Damaged, "startup_error_damaged", "Initialisation de la base impossible : database disk image is malformed"},
      {core::DatabaseFault::DiskFull, "startup_error_disk_full", "Initialisation de la base impossible : database or disk is full"},
      {core::DatabaseFault::Other, "startup_error", "Impossible d'ouvrir SQLite : unable to open database file"},
  };
  for (const Card& c : cards) {
    ui::StartupOutcome outcome;
    // The messages hold accented letters in UTF-8, which a Latin-1 conversion would garble.
    outcome.error = QString::fromUtf8(c.error);
    outcome.database_failed = true;
    outcome.fault = c.fault;
    outcome.database_path = QStringLiteral("C:\\Users\\secretariat\\AppData\\Roaming\\mg.korindala.app\\fokontany.sqlite");
    window = make_window(1440);
    window->layout()->addWidget(new ui::StartupErrorView(outcome));
    window->show();
    save(window, QString::fromUtf8(c.name));
    delete window;
  }

  window = make_window(1440);
  window->layout()->addWidget(new ui::SplashView);
  window->show();
  ui::PasswordDialog* first = ui::make_first_run_dialog(window);
  first->open();
  save(window, QStringLiteral("startup_first_run_dialog"));
  // Both fields get the same text, so the error pictured next is not about a mismatch.
  first->fill(QStringLiteral("abc"), QStringLiteral("abc"));
  first->save_button()->click();
  save(window, QStringLiteral("startup_first_run_dialog_error"));
  delete window;
}

// Pictures the login screen at each width, but signs in at 1440 alone: a wrong password, then the
// initial one, then the password change it demands. At the other widths the screen is left
// untouched.
void Shots::login_flow() {
  for (int width : kWidths) {
    QWidget* window = make_window(width);
    auto* root = new ui::AppRoot(config_with(templates_));
    window->layout()->addWidget(root);
    window->show();
    root->run_startup_now();
    if (ui::LoginScreen* login = root->login_screen()) {
      save(window, QStringLiteral("login_%1").arg(width));
      if (width == 1440) {
        login->password_input()->setText(QStringLiteral("mauvais"));
        login->submit();
        save(window, QStringLiteral("login_error_1440"));
        login->password_input()->setText(QString::fromLatin1(kAdminPassword));
        login->submit();
        // Without this dialog the password stays as it was. shells would then report the
        // administrator as missing and dialogs would return without a picture.
        if (ui::PasswordDialog* change = login->password_dialog()) {
          save(window, QStringLiteral("login_password_change_1440"));
          change->fill(QStringLiteral("court"), QStringLiteral("court"));
          change->save_button()->click();
          save(window, QStringLiteral("login_password_change_error_1440"));
          // From here on kNewAdminPassword is the administrator's password in the data folder.
          change->fill(QString::fromLatin1(kNewAdminPassword), QString::fromLatin1(kNewAdminPassword));
          change->save_button()->click();
        }
      }
    }
    delete window;
    // The 1440 pass signs in, and the session outlives its window. Forgetting it lets the next
    // width start at the login screen again.
    ui::forget_session_user();
  }
}

// Takes the shell for two accounts at four widths, eight base pictures, plus a second one with the
// menu open wherever the sidebar slides.
void Shots::shells() {
  const foundation::CoreClient core;
  const auto admin = foundation::check_credentials(QStringLiteral("admin"), QString::fromLatin1(kNewAdminPassword));
  // OR IGNORE skips the insert when the account already exists, as on a second run over the same
  // folder. must_change_password is 0 so that the reader is not stopped by a password change.
  core.execute_sql(
      "INSERT OR IGNORE INTO users(username, full_name, password_hash, role, active, must_change_password, created_at) "
      "VALUES(?, ?, ?, 'LECTURE', 1, 0, datetime('now'))",
      {"lecteur", "Rasoanirina Lalao", foundation::hash_password(QStringLiteral("lecture-2026"))});
  const auto reader = foundation::check_credentials(QStringLiteral("lecteur"), QStringLiteral("lecture-2026"));

  struct Variant {
    QString name;
    // Empty when the credentials were refused; that variant is then reported and skipped.
    std::optional<foundation::CredentialMatch> user;
    bool configured;
  };
  // The order counts: the administrator is pictured before any identity is saved here, the reader
  // after. save_settings writes to the shared data folder, so swapping them would put the identity
  // in both sets.
  const Variant variants[] = {{QStringLiteral("admin"), admin, false}, {QStringLiteral("lecture"), reader, true}};
  for (const Variant& v : variants) {
    if (!v.user) {
      std::fprintf(stderr, "screenshots: user %s missing\n", qPrintable(v.name));
      continue;
    }
    if (v.configured) {
      foundation::SettingsMap identity{{"fokontany", "Ambohitsoa Atsimo"}, {"commune", "Antananarivo Renivohitra"},
                                       {"district", "Antananarivo I"}, {"region", "Analamanga"},
                                       {"chief_name", "RAKOTOMALALA Jean"}};
      foundation::save_settings(identity);
    }
    // Stored before AppRoot is created, so that startup opens the shell rather than the login
    // screen.
    ui::store_session_user(v.user->user);
    for (int width : kWidths) {
      QWidget* window = make_window(width);
      auto* root = new ui::AppRoot(config_with(templates_));
      window->layout()->addWidget(root);
      window->show();
      root->run_startup_now();
      save(window, QStringLiteral("shell_%1_%2").arg(v.name).arg(width));
      if (ui::ShellView* shell = root->shell_view(); shell && shell->sidebar_slides()) {
        shell->open_sidebar();
        // The sliding menu gets 300 ms, and save adds its own 80, so the grab comes about 380 ms
        // after opening.
        settle(300);
        save(window, QStringLiteral("shell_%1_%2_menu").arg(v.name).arg(width));
      }
      delete window;
    }
  }
  ui::forget_session_user();
}

void Shots::dialogs() {
  const auto admin = foundation::check_credentials(QStringLiteral("admin"), QString::fromLatin1(kNewAdminPassword));
  // Leaves without a message, and no dialog picture is written.
  if (!admin) return;
  ui::store_session_user(admin->user);
  for (int width : {1440, 680}) {
    QWidget* window = make_window(width);
    auto* root = new ui::AppRoot(config_with(templates_));
    window->layout()->addWidget(root);
    window->show();
    root->run_startup_now();
    // Falls back to the bare window when no shell opened, so the dialogs still have a parent.
    QWidget* page = root->shell_view() ? root->shell_view()->page_widget() : window;

    auto* modal = new ui::Modal(page, QStringLiteral("Nouveau ménage"),
                                QStringLiteral("Les données d'habitation permettent des statistiques locales détaillées."));
    modal->set_max_width(1100);
    auto* form = new ui::Form;
    // Set by hand, as is the same message on the address field below: no validation runs, and the
    // picture shows both places where an error appears.
    form->set_error(QStringLiteral("L'adresse du ménage est obligatoire."));
    form->add_section(QStringLiteral("Identification et localisation"));
    ui::FormGrid* grid = form->add_grid(4);
    auto* code = new ui::TextInput;
    code->setText(QStringLiteral("Automatique"));
    code->setReadOnly(true);
    form->add_field(grid, QStringLiteral("code"), QStringLiteral("Code"), code);
    auto* date = new ui::DateInput;
    date->set_value(QStringLiteral("2026-03-05"));
    form->add_field(grid, QStringLiteral("registration_date"), QStringLiteral("Date d'enregistrement"), date);
    form->add_field(grid, QStringLiteral("sector"), QStringLiteral("Secteur / quartier"), new ui::TextInput);
    form->add_field(grid, QStringLiteral("lot"), QStringLiteral("Lot / repère"), new ui::TextInput);
    ui::Field* address = form->add_field(grid, QStringLiteral("address"), QStringLiteral("Adresse complète"),
                                         new ui::TextInput, 2, true);
    address->set_error(QStringLiteral("L'adresse du ménage est obligatoire."));
    form->add_field(grid, QStringLiteral("locality"), QStringLiteral("Localité / hameau"), new ui::TextInput);
    auto* housing = new ui::SelectInput(QStringList{"Maison individuelle", "Appartement", "Case traditionnelle"});
    form->add_field(grid, QStringLiteral("housing_type"), QStringLiteral("Type d'habitation"), housing);
    form->add_section(QStringLiteral("Activités agricoles et situation sociale"));
    ui::FormGrid* grid2 = form->add_grid(4);
    form->add_field(grid2, QStringLiteral("cattle_count"), QStringLiteral("Nombre de bovins"), new ui::NumberInput);
    auto* time = new ui::TimeInput;
    time->set_value(QStringLiteral("09:00"));
    form->add_field(grid2, QStringLiteral("time"), QStringLiteral("Heure"), time);
    ui::Field* reason = form->add_field(grid2, QStringLiteral("vulnerability_reason"),
                                        QStringLiteral("Motif de vulnérabilité"),
                                        new ui::TextInput(QStringLiteral("Personne âgée seule, handicap, sinistre…")), 2);
    reason->set_hint(QStringLiteral("Facultatif."));
    form->add_field(grid2, QStringLiteral("notes"), QStringLiteral("Observations"), new ui::TextArea(3), 4);
    modal->body()->addWidget(form);
    modal->add_footer(new ui::Button(QStringLiteral("Annuler"), QStringLiteral("ghost")));
    auto* save_button = new ui::Button(QStringLiteral("Créer le ménage"), QStringLiteral("primary"), QStringLiteral("check"));
    modal->add_footer(save_button);
    // Active, so the cursor's field shows its focus ring beside the field in error.
    window->activateWindow();
    modal->open();
    QCoreApplication::processEvents();
    save(window, QStringLiteral("modal_form_%1").arg(width));
    // Closed first so that the form does not appear behind the confirmation.
    modal->close_modal();

    // The confirmation names its record; answered by the timer once drawn.
    QTimer::singleShot(150, window, [this, window, width] {
      // Runs inside the event loop of the confirmation, which is why the timer is armed before
      // confirm_in_window is called. Passing window as the context cancels the timer if the window
      // is destroyed first.
      save(window, QStringLiteral("modal_confirm_%1").arg(width));
      // The form's footer had an "Annuler" button too; the visibility test passes over one that is
      // still around but hidden. Without a click here the confirmation would keep waiting.
      for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Annuler") && b->isVisible()) b->click();
    });
    // The answer is ignored and the record number is plain text, so nothing is archived.
    ui::confirm_in_window(page, QStringLiteral("Archiver le ménage MEN-2026-0001 ? Les habitants resteront dans l'historique."));
    delete window;
  }
  // The screens that follow store the user they need themselves.
  ui::forget_session_user();
}

}  // namespace korindala::screenshots
