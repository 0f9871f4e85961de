// The documents screen on the small census with the office's identity, three logos, signature
// and stamp: the issue form with its preview at every width, the register, the large preview,
// the verification answers, a resident handed over by the residents screen, and what a reader
// sees.

#include <QEventLoop>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "census/census_pages.h"
#include "documents/document_issuing.h"
#include "documents/document_store.h"
#include "documents/documents_pages.h"
#include "documents/documents_screen.h"
#include "documents/issue_panel.h"
#include "foundation/components/searchable_select.h"
#include "documents/verification_dialog.h"
#include "foundation/components/card.h"
#include "foundation/components/inputs.h"
#include "foundation/components/modal.h"
#include "foundation/components/search_box.h"
#include "foundation/core_client.h"
#include "foundation/session_user.h"
#include "foundation/settings.h"
#include "foundation/shell/session.h"
#include "sample_papers.h"
#include "screenshots/shots.h"

namespace korindala::screenshots {
namespace {

// Both sets are needed: `handed_over` starts on the residents page and ends on the documents page.
void register_pages(ui::PageRegistry& pages) {
  census::register_census_pages(pages);
  documents::register_documents_pages(pages);
}

// Gives nothing when no account has this name, which callers must check before using the id or
// opening a session.
std::optional<foundation::SessionUser> stored_user(const QString& username) {
  const foundation::Row row = foundation::CoreClient()
                                  .query_rows("SELECT id, username, full_name, role, active, must_change_password "
                                              "FROM users WHERE username=?",
                                              {username})
                                  .first();
  if (!row.valid()) return std::nullopt;
  return foundation::session_user_from_row(row);
}

// `where` becomes part of the SQL text itself, so callers pass fixed conditions written in this
// file. The lowest id wins, which makes the same resident come back on each call.
qint64 resident_id(const char* where) {
  return foundation::CoreClient().query_total(
      QStringLiteral("SELECT id total FROM residents WHERE %1 ORDER BY id LIMIT 1").arg(QLatin1String(where)));
}

// The next preview drawn (or nothing after two seconds).
// Until the preview of the form as it stands is shown: a result delivered while a newer
// request waits is only a step on the way.
void wait_for_preview(documents::IssuePanel* panel) {
  // At most six rounds of 5 seconds, so a preview that doesn't arrive costs 30 seconds and the
  // shot is taken anyway. Each round ends on a result or on the timeout; the idle check then
  // decides whether a newer request is still under way. Call it right after the change that asks
  // for a preview: a result delivered before the connection is missed, and the first round then
  // runs its full time.
  for (int round = 0; round < 6; ++round) {
    QEventLoop loop;
    QObject::connect(&panel->renderer(), &documents::PreviewRenderer::ready, &loop, &QEventLoop::quit);
    // The loop is the timer's context, so a round ended early drops its timer with it and can't
    // cut a later round short.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    if (panel->renderer().idle()) break;
  }
  settle(40);
}

// Picks the first choice whose label starts with the text; without a match the current selection
// stays.
void choose_template(documents::IssuePanel* panel, const QString& name_start) {
  ui::SearchableSelect* select = panel->template_select();
  for (int i = 0; i < select->choices()->rowCount(); ++i) {
    if (!select->choices()->label_at(i).startsWith(name_start)) continue;
    select->choose(i);
    return;
  }
}

// A few papers in the register: issued, one cancelled, one institutional, one with its receipt.
void issue_papers(const foundation::SettingsMap& settings, qint64 user_id) {
  // The PDF files vanish with this folder when the function returns; the register's rows remain,
  // and those are what the screenshots show.
  QTemporaryDir folder;
  int n = 0;
  // Stands in for the save dialog: the proposed path is ignored and each paper gets the next name,
  // papier-1.pdf, then papier-2.pdf.
  const documents::ChoosePath to_folder = [&](const QString&) -> std::optional<QString> {
    return folder.filePath(QStringLiteral("papier-%1.pdf").arg(++n));
  };
  documents::DocumentStore store;
  store.load();
  // Looks the template up by its code in the loaded store, so `store.load()` must come first. A
  // code that isn't found leaves the request with a default template.
  const auto issue = [&](const QString& code, qint64 resident, const QString& date) {
    documents::IssueRequest r;
    for (const documents::DocumentTemplate& t : store.templates())
      if (t.code == code) r.tmpl = t;
    r.sources = documents::DocumentStore::sources_for(resident);
    r.issue_date = date;
    r.logo_layout = documents::default_logo_layout(code);
    return documents::issue_document(r, settings, user_id, to_folder);
  };
  const qint64 head = resident_id("relation_to_head='Chef de ménage' AND status='ACTIF'");
  const qint64 other = resident_id("relation_to_head<>'Chef de ménage' AND status='ACTIF'");
  issue(QStringLiteral("RESIDENCE"), head, QStringLiteral("2026-02-27"));
  const documents::PaperOutcome cancelled = issue(QStringLiteral("CELIBAT"), other, QStringLiteral("2026-03-02"));
  // Resident 0 stands for no beneficiary: this is the institutional paper.
  issue(QStringLiteral("PASSATION_SERVICE"), 0, QStringLiteral("2026-03-03"));
  const documents::PaperOutcome paid = issue(QStringLiteral("KARA_FOKONTANY"), head, QStringLiteral("2026-03-05"));
  // A paper that could not be issued has nothing to cancel or to pay for, so both follow-ups
  // depend on its outcome.
  if (cancelled.done()) store.cancel(cancelled.document_id, cancelled.number, user_id);
  // The cash entry is tied to the paper by its document number, the first bound value; the second
  // is the user who recorded it.
  if (paid.done())
    foundation::CoreClient().execute_sql(
        "INSERT INTO cash_entries(entry_type,entry_date,category,label,amount,payer_name,payment_method,"
        "receipt_number,document_number,items_json,created_by) VALUES('RECETTE','2026-03-05','Papiers administratifs',"
        "'Kara-pokontany / fiche de ménage',1000,'RAKOTOARISOA Jean','Espèces','REC/2026/00001',?,"
        "'[{\"name\":\"Kara-pokontany / fiche de ménage\",\"quantity\":1}]',?)",
        {paid.number, user_id});
}

// Climbs from the screen to the nearest enclosing scroll area and puts the target near its top, 12
// pixels down: a target at y = 500 gives a scroll value of 488. The scroll bar clamps values
// outside its range, so a target close to the bottom ends up lower in the view. `target` must be
// inside the area's widget for the mapping to hold.
void scroll_page_to(QWidget* screen, QWidget* target) {
  for (QWidget* w = screen; w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
      area->ensureWidgetVisible(target, 0, 0);
      area->verticalScrollBar()->setValue(target->mapTo(area->widget(), QPoint(0, 0)).y() - 12);
      return;
    }
}

// `role` is the label used in file names, "admin" or "lecture", and not the role stored with the
// account. The writer gets one shot at each of the four widths and the detailed series at 1440
// only; the reader is shot at 1440 alone.
void screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates, const QString& role) {
  const bool writer = role == QLatin1String("admin");
  for (int width : {1440, 1100, 900, 680}) {
    if (!writer && width != 1440) continue;
    ShellWindow w(templates, width, QStringLiteral("documents"), register_pages);
    auto* screen = w.screen<documents::DocumentsScreen>();
    if (!screen) return;
    documents::IssuePanel* panel = screen->issue_panel();
    choose_template(panel, QStringLiteral("Certificat de résidence"));
    panel->layout_select()->set_value(QStringLiteral("TROIS"));
    // QComboBox sends `activated` only for a choice made by the user, so it is emitted by hand
    // after setting the value in code.
    emit panel->layout_select()->activated(panel->layout_select()->currentIndex());
    wait_for_preview(panel);
    shots.save(w.window, QStringLiteral("documents_%1_%2").arg(role).arg(width));
    if (width != 1440) continue;

    scroll_page_to(screen, screen->card());
    shots.save(w.window, QStringLiteral("documents_register_%1_%2").arg(role).arg(width));
    // Typed without its accent, as a user might; the box is cleared afterwards so the filter
    // doesn't carry over to the next steps.
    screen->search_box()->setText(QStringLiteral("annule"));
    shots.save(w.window, QStringLiteral("documents_register_search_%1").arg(width));
    screen->search_box()->clear();
    if (!writer) {
      screen->open_verification();
      continue;
    }

    choose_template(panel, QStringLiteral("Certificat de déménagement"));
    // The input belongs to the template just chosen. If it is absent or of another kind, the cast
    // gives null and the shot is taken without an address.
    if (auto* address = qobject_cast<QPlainTextEdit*>(panel->extra_input(QStringLiteral("NOUVELLE_ADRESSE"))))
      address->setPlainText(QStringLiteral("Lot IVG 12, Fokontany Ankadifotsy, Antananarivo"));
    wait_for_preview(panel);
    scroll_page_to(screen, panel);
    shots.save(w.window, QStringLiteral("documents_extras_%1").arg(width));
    panel->open_large_preview();
    shots.save(w.window, QStringLiteral("documents_large_preview_%1").arg(width));
    // Both dialogs are reached through `screen->dialog()`, so the preview is closed before the
    // verification opens.
    screen->dialog()->close_modal();

    screen->open_verification();
    auto* verify = qobject_cast<documents::VerificationDialog*>(screen->dialog());
    if (!verify) continue;
    // The field is tried with two forms of input: here a JSON text holding the number under "n",
    // below a bare number. The same dialog serves all three checks, each setText replacing the
    // previous entry.
    verify->input()->setText(QStringLiteral(
        "{\"n\":\"FKT/2026/00001\",\"type\":\"RESIDENCE\",\"beneficiary\":\"—\",\"date\":\"2026-02-27\"}"));
    verify->verify();
    shots.save(w.window, QStringLiteral("documents_verification_cancelled_%1").arg(width));
    verify->input()->setText(QStringLiteral("FKT/2026/00002"));
    verify->verify();
    shots.save(w.window, QStringLiteral("documents_verification_%1").arg(width));
    verify->input()->setText(QStringLiteral("FKT/2026/00099"));
    verify->verify();
    shots.save(w.window, QStringLiteral("documents_verification_unknown_%1").arg(width));
    screen->dialog()->close_modal();
  }
}

// "Délivrer un document" on a resident's profile: the documents screen opens on that resident.
void handed_over(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  // Starts on the residents page so that the shot shows the real passage from one page to the
  // other. The documents screen is looked up only after open_documents has run and the window has
  // settled.
  ShellWindow w(templates, 1440, QStringLiteral("residents"), register_pages);
  const qint64 id = resident_id("relation_to_head<>'Chef de ménage' AND status='ACTIF'");
  const foundation::Row resident =
      foundation::CoreClient().query_rows("SELECT id, code, last_name, first_names FROM residents WHERE id=?", {id}).first();
  w.root->open_documents(resident);
  settle();
  if (auto* screen = w.screen<documents::DocumentsScreen>()) {
    wait_for_preview(screen->issue_panel());
    shots.save(w.window, QStringLiteral("documents_handed_resident_1440"));
  }
}

}  // namespace

// Prepares the identity, then the papers, then takes the shots: each window is opened after the
// settings are saved and the register is filled. Without the admin account no paper is issued and
// no shot is taken.
void documents_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  foundation::SettingsMap settings = foundation::load_settings();
  // The sample values are laid over the stored ones, so settings the sample doesn't name are kept.
  // The fokontany and the chief are then replaced once more, before the save.
  for (auto [key, value] : samples::sample_settings().asKeyValueRange()) settings[key] = value;
  settings[QStringLiteral("fokontany")] = QStringLiteral("Ambohitsoa");
  settings[QStringLiteral("chief_name")] = QStringLiteral("RAKOTOARISOA Jean");
  foundation::save_settings(settings);
  const std::optional<foundation::SessionUser> admin = stored_user(QStringLiteral("admin"));
  if (!admin) {
    std::fprintf(stderr, "screenshots: user admin missing\n");
    return;
  }
  issue_papers(settings, admin->id);
  // The session is stored before any window is built for that account. A missing account is
  // skipped, and only one whose role isn't LECTURE goes on to the resident handover.
  for (const char* username : {"admin", "lecteur"}) {
    const std::optional<foundation::SessionUser> user = stored_user(QString::fromLatin1(username));
    if (!user) continue;
    ui::store_session_user(*user);
    const bool reader = user->role == QLatin1String("LECTURE");
    screens(shots, templates, reader ? QStringLiteral("lecture") : QStringLiteral("admin"));
    if (!reader) handed_over(shots, templates);
  }
  // Leaves no session behind for the screenshots that follow; the early return above needs no such
  // step, as it comes before a session is stored.
  ui::forget_session_user();
}

}  // namespace korindala::screenshots
