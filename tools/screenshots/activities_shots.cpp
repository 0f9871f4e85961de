// The community activities on sample records: social aid, meetings with the minutes editor,
// agenda, incidents, infrastructures, and the agenda's reminder banner over other screens.

#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "activities/activities_pages.h"
#include "activities/agenda_screen.h"
#include "activities/aid_screen.h"
#include "activities/incidents_screen.h"
#include "activities/infrastructures_screen.h"
#include "activities/meeting_dialog.h"
#include "activities/meetings_screen.h"
#include "activities/reminder_banner.h"
#include "dashboard/dashboard_pages.h"
#include "foundation/components/button.h"
#include "foundation/components/inputs.h"
#include "foundation/components/search_box.h"
#include "foundation/core_client.h"
#include "foundation/session_user.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "screenshots/shots.h"
#include "support/sample_activities.h"

namespace korindala::screenshots {
namespace {

// The shell on `page` for the stored session user, with the activities and their reminders.
struct ActivitiesWindow {
  // Owns the root: adding it to the window's layout makes it a child of the window, so deleting
  // the window deletes both. The destructor must not delete root as well.
  QWidget* window;
  ui::AppRoot* root;
  ActivitiesWindow(const std::vector<foundation::TemplateSeed>& templates, int width, const QString& page,
                   bool reminders = false) {
    // Pages and reminders are registered before the root is built, since the root receives the
    // configuration in its constructor.
    ui::AppConfig config;
    dashboard::register_dashboard_pages(config.pages);
    config.templates = templates;
    activities::register_activities_pages(config.pages);
    // Asked for only by the agenda and banner shots; the other windows are built without
    // reminders, so no banner is configured over their screens.
    if (reminders) config.reminders = activities::agenda_reminders();
    window = make_window(width);
    root = new ui::AppRoot(config);
    window->layout()->addWidget(root);
    window->show();
    // Startup is run at once and the page chosen after it; settle then lets the interface come to
    // rest before a caller looks for the screen or takes a picture.
    root->run_startup_now();
    root->set_page(page);
    settle();
  }
  ~ActivitiesWindow() { delete window; }
  template <typename Screen>
  Screen* screen() const {
    // Null when the shell is not there or when the page shown is of another class, for instance if
    // the user was not let in. Callers test for it before using the screen.
    return root->shell_view() ? qobject_cast<Screen*>(root->shell_view()->page_widget()) : nullptr;
  }
  activities::ReminderBanner* banner() const {
    return root->shell_view() ? qobject_cast<activities::ReminderBanner*>(root->shell_view()->reminder_banner())
                              : nullptr;
  }
};

// Shoots the confirmation `ask` opens, then declines it.
void shoot_question(Shots& shots, QWidget* window, const QString& name, const std::function<void()>& ask) {
  // The timer is set before the question is asked, because a confirmation that runs its own event
  // loop keeps `ask` from returning until it is answered. The timer then fires inside that loop.
  // With the window as context, it is dropped if the window goes first.
  QTimer::singleShot(150, window, [&shots, window, name] {
    shots.save(window, name);
    // Hidden dialogs may still hold a button with the same label, so only a visible one is
    // clicked.
    for (auto* b : window->findChildren<QPushButton*>())
      if (b->text() == QLatin1String("Annuler") && b->isVisible()) b->click();
  });
  ask();
}

void close_dialog(ui::RegisterPage* page) {
  // Does nothing when no dialog is open, so it can follow an action that may have closed the
  // dialog itself.
  if (page->dialog()) page->dialog()->close_modal();
}

using Templates = std::vector<foundation::TemplateSeed>;

void aid(Shots& shots, const Templates& templates, const QString& role) {
  // The administrator gets three widths and the reader only 1440. Each width builds a new window,
  // so whatever is left open or typed in one does not carry over to the next.
  for (int width : {1440, 900, 680}) {
    if (role != u"admin" && width != 1440) continue;
    ActivitiesWindow w(templates, width, QStringLiteral("aid"));
    auto* screen = w.screen<activities::AidScreen>();
    // Leaves the whole series, not just this width, when the screen did not open.
    if (!screen) return;
    shots.save(w.window, QStringLiteral("aid_%1_%2").arg(role).arg(width));
    if (width != 1440) continue;
    // Index 0 is the first program of the list. The reader is shown this form as well, which lets
    // the two roles be compared.
    screen->open_program(0);
    shots.save(w.window, QStringLiteral("aid_program_form_%1_%2").arg(role).arg(width));
    close_dialog(screen);
    if (role != u"admin") continue;
    // An index of -1 belongs to no program and opens the form for a new one.
    screen->open_program(-1);
    shots.save(w.window, QStringLiteral("aid_program_form_new_%1").arg(width));
    close_dialog(screen);
    screen->open_attribution();
    shots.save(w.window, QStringLiteral("aid_attribution_form_%1").arg(width));
    close_dialog(screen);
    // The question is declined, so the program stays in place. Capturing by reference is fine here
    // because shoot_question calls the function before it returns.
    shoot_question(shots, w.window, QStringLiteral("aid_delete_confirm_%1").arg(width), [&] { screen->remove(0); });
  }
}

void meetings(Shots& shots, const Templates& templates, const QString& role, const testing::SampleActivities& s) {
  for (int width : {1440, 900, 680}) {
    if (role != u"admin" && width != 1440) continue;
    ActivitiesWindow w(templates, width, QStringLiteral("meetings"));
    auto* screen = w.screen<activities::MeetingsScreen>();
    if (!screen) return;
    shots.save(w.window, QStringLiteral("meetings_%1_%2").arg(role).arg(width));
    // The narrow window gets one form, the edit form, which has the minutes editor in it; the
    // remaining forms are taken at 1440 only.
    if (width == 680 && role == u"admin") {
      // The meeting is known by its id while the screen works with positions in its list, so the
      // position is looked up each time.
      screen->open_edit(screen->store().index_of(s.general_assembly));
      shots.save(w.window, QStringLiteral("meetings_form_edit_%1").arg(width));
      close_dialog(screen);
    }
    if (width != 1440) continue;
    activities::MeetingDialog* dialog = screen->open_edit(screen->store().index_of(s.general_assembly));
    shots.save(w.window, QStringLiteral("meetings_form_edit_%1_%2").arg(role).arg(width));
    dialog->open_full_screen();
    shots.save(w.window, QStringLiteral("meetings_minutes_full_screen_%1_%2").arg(role).arg(width));
    // The full-screen editor is closed before going on, since the save button belongs to the
    // dialog underneath it.
    dialog->full_screen_dialog()->close_modal();
    if (role == u"admin") {
      // Really saves the meeting, so this is done for the administrator only. The dialog may or
      // may not stay open afterwards; close_dialog accepts both.
      dialog->save_button()->click();
      shots.save(w.window, QStringLiteral("meetings_form_saved_%1").arg(width));
    }
    close_dialog(screen);
    if (role != u"admin") continue;
    screen->open_edit(screen->store().index_of(s.planned_meeting));
    shots.save(w.window, QStringLiteral("meetings_form_other_type_%1").arg(width));
    close_dialog(screen);
    screen->open_new();
    shots.save(w.window, QStringLiteral("meetings_form_new_%1").arg(width));
    close_dialog(screen);
    // Comes last because the search narrows the list, which would shift the positions used by the
    // shots above.
    screen->search_box()->setText(QStringLiteral("bureau"));
    shots.save(w.window, QStringLiteral("meetings_search_%1").arg(width));
  }
}

void agenda(Shots& shots, const Templates& templates, const QString& role) {
  for (int width : {1440, 680}) {
    if (role != u"admin" && width != 1440) continue;
    // The only register screen here opened with the reminders switched on.
    ActivitiesWindow w(templates, width, QStringLiteral("agenda"), true);
    auto* screen = w.screen<activities::AgendaScreen>();
    if (!screen) return;
    shots.save(w.window, QStringLiteral("agenda_%1_%2").arg(role).arg(width));
    if (role != u"admin" || width != 1440) continue;
    screen->open_new();
    shots.save(w.window, QStringLiteral("agenda_form_new_%1").arg(width));
    close_dialog(screen);
    screen->open_edit(0);
    shots.save(w.window, QStringLiteral("agenda_form_edit_%1").arg(width));
    close_dialog(screen);
  }
}

// Shared by the incidents and infrastructures screens. Screen must be a RegisterPage with
// open_edit taking a position and open_new. The page is the key given to the shell, while name is
// only the start of the file names: "infrastructure" and "infrastructures" differ.
template <typename Screen>
void register_screen(Shots& shots, const Templates& templates, const QString& role, const QString& page,
                     const QString& name) {
  for (int width : {1440, 900, 680}) {
    if (role != u"admin" && width != 1440) continue;
    ActivitiesWindow w(templates, width, page);
    auto* screen = w.screen<Screen>();
    if (!screen) return;
    // Name and role are filled together and the width after them, giving for example
    // incidents_admin_1440.
    shots.save(w.window, QStringLiteral("%1_%2_%3").arg(name, role).arg(width));
    // The middle width shows the list alone; the edit form is taken at the widest and narrowest.
    if (width == 900) continue;
    screen->open_edit(0);
    shots.save(w.window, QStringLiteral("%1_form_edit_%2_%3").arg(name, role).arg(width));
    close_dialog(screen);
    if (role != u"admin" || width != 1440) continue;
    screen->open_new();
    shots.save(w.window, QStringLiteral("%1_form_new_%2").arg(name).arg(width));
    close_dialog(screen);
  }
}

void reminder_banner(Shots& shots, const Templates& templates, const QString& role) {
  for (int width : {1440, 900, 680}) {
    if (role != u"admin" && width != 1440) continue;
    // The dashboard is used to show that the banner belongs to the shell and stays above pages
    // other than the agenda.
    ActivitiesWindow w(templates, width, QStringLiteral("dashboard"), true);
    activities::ReminderBanner* banner = w.banner();
    if (!banner) return;
    shots.save(w.window, QStringLiteral("reminder_banner_%1_%2").arg(role).arg(width));
    // The snooze dialog is shot at 1440 and 680 for the administrator, and closed without choosing
    // a delay.
    if (role == u"admin" && width != 900) {
      banner->open_snooze_dialog();
      shots.save(w.window, QStringLiteral("reminder_banner_snooze_%1").arg(width));
      banner->snooze_dialog()->close_modal();
    }
  }
}

}  // namespace

void activities_screens(Shots& shots, const Templates& templates) {
  // Declared first so that the sample data outlives every window opened below.
  testing::SampleData data(templates);
  data.fokontany_identity();
  std::vector<qint64> residents;
  // Takes at most four active residents, in id order so that the same ones are picked on each run;
  // the sample activities are attached to them.
  for (const foundation::Row& r :
       foundation::CoreClient().query_rows("SELECT id FROM residents WHERE status='ACTIF' ORDER BY id LIMIT 4"))
    residents.push_back(r.integer("id"));
  const testing::SampleActivities s = testing::add_sample_activities(data, residents);
  for (const char* username : {"admin", "lecteur"}) {
    const foundation::Row row = foundation::CoreClient()
                                    .query_rows("SELECT id, username, full_name, role, active, must_change_password "
                                                "FROM users WHERE username=?",
                                                {QString::fromLatin1(username)})
                                    .first();
    // An account missing from the sample data is passed over, and the other one is still shot.
    if (!row.valid()) continue;
    const foundation::SessionUser user = foundation::session_user_from_row(row);
    // Has to come before the functions below, whose windows open for whichever user is stored at
    // that moment.
    ui::store_session_user(user);
    // These two words are both the role in the file names and the values the functions above
    // compare against. Changing "admin" here without changing them there would silently drop most
    // of the shots.
    const QString role = user.read_only() ? QStringLiteral("lecture") : QStringLiteral("admin");
    aid(shots, templates, role);
    meetings(shots, templates, role, s);
    agenda(shots, templates, role);
    register_screen<activities::IncidentsScreen>(shots, templates, role, QStringLiteral("incidents"),
                                                 QStringLiteral("incidents"));
    register_screen<activities::InfrastructuresScreen>(shots, templates, role, QStringLiteral("infrastructure"),
                                                       QStringLiteral("infrastructures"));
    reminder_banner(shots, templates, role);
  }
  // Clears the stored user so that later shots do not start with the reader's session.
  ui::forget_session_user();
}

}  // namespace korindala::screenshots
