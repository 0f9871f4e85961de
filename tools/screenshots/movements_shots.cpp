// The dashboard, the movements register, the census campaigns and the duplicate warning on the
// small census with a few papers, cash entries, aid distributions, movements and campaigns.

#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "census/campaigns_screen.h"
#include "census/census_pages.h"
#include "census/movements_screen.h"
#include "census/resident_form.h"
#include "census/residents_screen.h"
#include "foundation/components/form.h"
#include "foundation/components/modal.h"
#include "foundation/components/search_box.h"
#include "foundation/core_client.h"
#include "dashboard/dashboard_screen.h"
#include "foundation/formatting.h"
#include "foundation/session_user.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "screenshots/census_windows.h"
#include "screenshots/shots.h"

namespace korindala::screenshots {
namespace {

using Columns = std::vector<std::pair<QString, QVariant>>;

// Names, question marks and values are collected in the same order, so the n-th mark belongs to
// the n-th column. Two columns name and status give "(name,status) VALUES(?,?)". Values are bound,
// but table and column names become SQL text and must be literals from the code. The id of the new
// row is returned for rows that refer to it.
qint64 insert(const QString& table, const Columns& columns) {
  QStringList names, marks;
  foundation::Params params;
  for (const auto& [key, value] : columns) {
    names << key;
    marks << QStringLiteral("?");
    params.emplace_back(value);
  }
  return foundation::CoreClient().insert_row(
      QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(table, names.join(','), marks.join(',')), params);
}

// Counts back from today in ISO form. A negative number lies ahead: days_ago(-6) is six days from
// now, which the planned visit and the campaign in preparation rely on.
QString days_ago(int days) { return foundation::today_local().addDays(-days).toString(Qt::ISODate); }

// Papers, cash, aid, movements and campaigns around today.
void add_activity(const testing::SmallCensus& s) {
  // Inserts rows directly instead of going through the forms, so each row has to be consistent by
  // itself. Dates are relative to the day of the run, which keeps recent and planned items recent
  // and planned whenever the shots are taken. Nothing checks for earlier rows: a second call would
  // add everything again.
  const foundation::CoreClient db;
  // Four templates at most, in a fixed order; the loop below spreads the papers over them. At
  // least one must exist, because the sequence number is divided by their count.
  const foundation::Rows templates = db.query_rows("SELECT id, name FROM document_templates ORDER BY id LIMIT 4");
  // Nine papers from forty days ago up to today, four of them dated today and two cancelled.
  // Resident 0 marks the paper that has no resident.
  const struct {
    qint64 resident;
    int days;
    const char* status;
  } papers[] = {{s.head, 40, "DELIVRE"},   {s.sixty, 12, "DELIVRE"}, {s.adult, 5, "DELIVRE"},
                {s.first_head, 2, "DELIVRE"}, {s.minor, 1, "ANNULE"}, {s.elder, 0, "DELIVRE"},
                {0, 0, "DELIVRE"},          {s.second_head, 0, "ANNULE"}, {s.head, 0, "DELIVRE"}};
  // After the papers other shots may have issued this year.
  int sequence = static_cast<int>(db.query_rows("SELECT COALESCE(MAX(sequence_no), 0) AS last FROM documents WHERE document_year = ?",
                                                {foundation::current_year()})
                                      .first()
                                      .integer("last"));
  for (const auto& p : papers) {
    // Raised before use, so a highest stored number of 4 makes the first paper here number 5. In a
    // year without papers COALESCE gives 0 and the first is number 1.
    ++sequence;
    // The sequence is padded to five digits: number 7 in 2026 becomes FKT/2026/00007. With four
    // templates it takes the one at index 7 % 4 = 3, and number 8 starts again at index 0. A
    // resident of 0 is stored as NULL, so that the row does not point at a resident who does not
    // exist.
    insert("documents", {{"document_number", QStringLiteral("FKT/%1/%2").arg(foundation::current_year()).arg(sequence, 5, 10, QLatin1Char('0'))},
                         {"sequence_no", sequence}, {"document_year", foundation::current_year()},
                         {"template_id", templates[std::size_t(sequence) % templates.size()].integer("id")},
                         {"resident_id", p.resident ? QVariant(p.resident) : QVariant()},
                         {"issue_date", days_ago(p.days)}, {"status", p.status}, {"fee", 2000}});
  }
  // The first eight characters of an ISO date are the year and month with their dashes: 2026-03-17
  // gives "2026-03-", and adding "02" gives 2026-03-02. The entries thus always fall in the
  // current month, though early in the month some lie ahead of today.
  const QString month = foundation::today_iso().left(8);
  // Three receipts adding up to 19000 against one expense of 1500, so that both directions appear
  // in the month's figures.
  for (const auto& [type, day, amount, label] :
       {std::tuple{"RECETTE", "02", 5000, "Certificat de résidence"}, std::tuple{"RECETTE", "03", 12000, "Vente au guichet"},
        std::tuple{"RECETTE_PARTICULIERE", "04", 2000, "Location de la salle"},
        std::tuple{"DEPENSE", "05", 1500, "Fournitures de bureau"}})
    insert("cash_entries", {{"entry_type", type}, {"entry_date", month + day}, {"label", label}, {"amount", amount}});
  // Inserted before the beneficiaries, whose rows need its id.
  const qint64 program = insert("aid_programs", {{"name", "Vivres de soudure"}, {"status", "EN_COURS"}});
  for (qint64 r : {s.sixty, s.elder, s.no_birth_date})
    insert("aid_beneficiaries", {{"program_id", program}, {"resident_id", r}, {"benefit_date", days_ago(3)}});

  // One movement of each of seven types. The ages run from 400 days back to six days ahead, so the
  // register holds an entry more than a year old as well as one still to come. Places and
  // references that do not apply are empty texts, not NULL.
  const struct {
    qint64 resident;
    qint64 household;
    const char* type;
    int days;
    const char* origin;
    const char* destination;
    const char* reason;
    const char* reference;
  } moves[] = {
      {s.head, s.main_household, "ARRIVEE", 400, "Antsirabe", "Ambohitsoa Nord", "Mutation professionnelle", "ATT-2025-014"},
      {s.departed, s.main_household, "DEPART", 60, "Lot II A 12 Ambohitsoa", "Toamasina", "Études", ""},
      {s.deceased, s.vulnerable_household, "DECES", 40, "", "", "Maladie", "AD-2026-007"},
      {s.no_birth_date, s.vulnerable_household, "NAISSANCE", 25, "", "", "Naissance au CSB II", "AN-2026-031"},
      {s.first_head, s.two_heads_household, "TRANSFERT_INTERNE", 9, "Lot VI C 12 Ivato", "Lot VI C 45 Ivato", "Nouveau logement", ""},
      {s.archived_member, s.archived_household, "RETOUR", 3, "Mahajanga", "Anosy", "Retour en famille", "RET-2026-002"},
      {s.elder, s.elder_household, "AUTRE", -6, "", "", "Visite de contrôle prévue", ""},
  };
  // created_at is set to the movement's own date, so the rows do not all carry the moment of the
  // run.
  for (const auto& m : moves)
    insert("movements", {{"resident_id", m.resident}, {"household_id", m.household}, {"movement_type", m.type},
                         {"movement_date", days_ago(m.days)}, {"origin", m.origin}, {"destination", m.destination},
                         {"reason", m.reason}, {"reference", m.reference}, {"created_at", days_ago(m.days)}});

  const QString year = foundation::current_year();
  // The three campaigns cover three states: closed last year, open this year without an end date,
  // and in preparation. In a run in 2026 the closed one goes from 2025-02-01 to 2025-03-31.
  insert("census_campaigns", {{"name", QStringLiteral("Recensement général %1").arg(year.toInt() - 1)},
                              {"start_date", QStringLiteral("%1-02-01").arg(year.toInt() - 1)},
                              {"end_date", QStringLiteral("%1-03-31").arg(year.toInt() - 1)}, {"status", "CLOTUREE"},
                              {"enumerator", "RAKOTOARISOA Jean"}, {"objective", "Recensement exhaustif des ménages"}});
  insert("census_campaigns", {{"name", QStringLiteral("Mise à jour %1").arg(year)}, {"start_date", year + "-01-05"},
                              {"end_date", ""}, {"status", "EN_COURS"}, {"enumerator", "RAVELO Soa"},
                              {"objective", "Mise à jour du registre des ménages et de la population"}});
  // Both arguments are negative, so the campaign starts in five days and ends in twenty.
  insert("census_campaigns", {{"name", "Contrôle secteur Ivato"}, {"start_date", days_ago(-5)}, {"end_date", days_ago(-20)},
                              {"status", "EN_PREPARATION"}, {"enumerator", "RABE Naina"},
                              {"objective", "Vérifier les ménages de Ivato Ambony"}});
}

// Needs no steps of its own: the CensusWindow constructor returns only after waiting for the
// dashboard's reads. The admin role gets four widths, any other role just 1440.
void dashboard(Shots& shots, const std::vector<foundation::TemplateSeed>& templates, const QString& role) {
  for (int width : {1440, 1100, 900, 680}) {
    if (role != QLatin1String("admin") && width != 1440) continue;
    CensusWindow w(templates, width, QStringLiteral("dashboard"));
    shots.save(w.window, QStringLiteral("dashboard_%1_%2").arg(role).arg(width));
  }
}

// A reader gets the list alone. The writer also gets the new form at both widths, and the edit
// form, the delete question and the search at 1440.
void movements(Shots& shots, const std::vector<foundation::TemplateSeed>& templates, const QString& role) {
  const bool writer = role == QLatin1String("admin");
  for (int width : {1440, 680}) {
    if (!writer && width != 1440) continue;
    CensusWindow w(templates, width, QStringLiteral("movements"));
    auto* screen = w.screen<census::MovementsScreen>();
    if (!screen) return;
    shots.save(w.window, QStringLiteral("movements_%1_%2").arg(role).arg(width));
    if (!writer) continue;
    screen->open_new();
    shots.save(w.window, QStringLiteral("movements_form_new_%1").arg(width));
    screen->dialog()->close_modal();
    if (width != 1440) continue;
    // open_edit() and remove() are given positions in the list, not database ids, so what they
    // show depends on the order of the movements on screen.
    screen->open_edit(0);
    shots.save(w.window, QStringLiteral("movements_form_edit_%1").arg(width));
    screen->dialog()->close_modal();
    // The deletion is declined, so the movement is still there for the search shot and for the
    // other account's pass.
    shoot_confirmation(shots, w.window, QStringLiteral("movements_delete_confirm_%1").arg(width), [&] { screen->remove(1); });
    screen->search_box()->setText(QStringLiteral("ivato"));
    shots.save(w.window, QStringLiteral("movements_search_%1").arg(width));
  }
}

// Follows the pattern of movements(). Closing a campaign is asked but declined, so the campaigns
// keep their states for the account that comes next.
void campaigns(Shots& shots, const std::vector<foundation::TemplateSeed>& templates, const QString& role) {
  const bool writer = role == QLatin1String("admin");
  for (int width : {1440, 680}) {
    if (!writer && width != 1440) continue;
    CensusWindow w(templates, width, QStringLiteral("census"));
    auto* screen = w.screen<census::CampaignsScreen>();
    if (!screen) return;
    shots.save(w.window, QStringLiteral("campaigns_%1_%2").arg(role).arg(width));
    if (!writer) continue;
    screen->open_new();
    shots.save(w.window, QStringLiteral("campaigns_form_new_%1").arg(width));
    screen->dialog()->close_modal();
    if (width != 1440) continue;
    shoot_confirmation(shots, w.window, QStringLiteral("campaigns_close_confirm_%1").arg(width),
                       [&] { screen->close_campaign(1); });
  }
}

// A new resident typed as someone already registered.
void duplicate_warning(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  for (int width : {1440, 680}) {
    CensusWindow w(templates, width, QStringLiteral("residents"));
    auto* screen = w.screen<census::ResidentsScreen>();
    if (!screen) return;
    screen->open_new();
    auto* form = qobject_cast<census::ResidentFormDialog*>(screen->dialog());
    if (!form) return;
    // These values are meant to match a resident of the small census; if that sample changes, they
    // must change with it or the warning will not show. The double space in the first names is
    // part of what is typed, not a slip to tidy.
    form->form()->set_value(QStringLiteral("last_name"), QStringLiteral("Rakotomalala"));
    form->form()->set_value(QStringLiteral("first_names"), QStringLiteral("Jean  Claude"));
    form->form()->set_value(QStringLiteral("birth_date"), QStringLiteral("1978-03-14"));
    form->form()->set_value(QStringLiteral("cin_number"), QStringLiteral("117301554210"));
    // Saving goes through the form's own check, which is what brings up the warning. The dialog is
    // left open for the shot and disappears with the window at the end of the round.
    form->save_checked();
    shots.save(w.window, QStringLiteral("residents_duplicate_%1").arg(width));
  }
}

}  // namespace

void movements_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates,
                      const testing::SmallCensus& census) {
  // Runs once, before the loop over accounts, so that both see the same activity and no row is
  // doubled. It refers to residents and households by the ids in census, which must already be in
  // the database.
  add_activity(census);
  for (const char* username : {"admin", "lecteur"}) {
    const std::optional<foundation::SessionUser> user = user_named(QString::fromLatin1(username));
    if (!user) {
      std::fprintf(stderr, "screenshots: user %s missing\n", username);
      continue;
    }
    // Stored before any window is opened, since each function below builds its own shells and they
    // start up for the current session user.
    ui::store_session_user(*user);
    const QString role = user->role == QLatin1String("LECTURE") ? QStringLiteral("lecture") : QStringLiteral("admin");
    dashboard(shots, templates, role);
    movements(shots, templates, role);
    campaigns(shots, templates, role);
    // The warning comes up while registering a new resident, a form these shots open for the
    // writer only.
    if (role == QLatin1String("admin")) duplicate_warning(shots, templates);
  }
  ui::forget_session_user();
}

}  // namespace korindala::screenshots
