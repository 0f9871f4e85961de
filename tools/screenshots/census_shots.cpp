// The households and residents registers on the small census: lists at every width, both
// forms, the household detail and the resident profile, and what a reader sees.

#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdio>

#include "census/census_pages.h"
#include "census/households_screen.h"
#include "census/residents_screen.h"
#include "foundation/components/inputs.h"
#include "foundation/components/modal.h"
#include "foundation/components/record_form.h"
#include "foundation/components/search_box.h"
#include "foundation/core_client.h"
#include "foundation/session_user.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "screenshots/census_windows.h"
#include "screenshots/shots.h"
#include "support/sample_census.h"

namespace korindala::screenshots {
namespace {

// The end of a dialog's scrolling body (the last sections of long forms).
void scroll_to_end(QWidget* dialog) {
  // Moves every scroll area below the dialog, nested ones included. An area whose content fits has
  // a maximum of 0 and stays where it is.
  for (auto* area : dialog->findChildren<QScrollArea*>()) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
}

// The writer gets the list at four widths, the new form at 1440 and 680, and the remaining dialogs
// at 1440; any other role gets one list shot at 1440. The role text is both the test for a writer
// and a part of the file names.
void households(Shots& shots, const std::vector<foundation::TemplateSeed>& templates, const QString& role,
                const testing::SmallCensus& census) {
  const bool writer = role == QLatin1String("admin");
  for (int width : {1440, 1100, 900, 680}) {
    if (!writer && width != 1440) continue;
    CensusWindow w(templates, width, QStringLiteral("households"));
    auto* screen = w.screen<census::HouseholdsScreen>();
    if (!screen) return;
    shots.save(w.window, QStringLiteral("households_%1_%2").arg(role).arg(width));
    if (!writer) continue;
    if (width == 1440 || width == 680) {
      screen->open_new();
      shots.save(w.window, QStringLiteral("households_form_new_%1").arg(width));
      if (width == 1440) {
        // Something typed, then Esc: the form asks before losing it.
        auto* form = qobject_cast<ui::FormDialog*>(screen->dialog());
        form->form()->set_value(QStringLiteral("address"), QStringLiteral("Lot 12 Ivato"));
        // The timer is armed before request_close() so that it can fire while the question is
        // open, shoot it and press the button that answers it. The window is the timer's context,
        // so the callback is dropped if the window goes first.
        QTimer::singleShot(150, w.window, [&shots, &w] {
          shots.save(w.window, QStringLiteral("households_form_discard_question_1440"));
          for (auto* b : w.window->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Continuer la saisie") && b->isVisible()) b->click();
        });
        // The answer pressed by the timer keeps the form open, which is why the dialog is still
        // closed explicitly afterwards.
        form->request_close();
      }
      screen->dialog()->close_modal();
    }
    if (width == 1440) {
      // The census gives database ids while the screen's methods take positions in its store, so
      // each call goes through index_of() at the moment it is needed.
      screen->open_edit(screen->store().index_of(census.vulnerable_household));
      shots.save(w.window, QStringLiteral("households_form_edit_%1").arg(width));
      screen->dialog()->close_modal();
      screen->open_detail(screen->store().index_of(census.main_household));
      shots.save(w.window, QStringLiteral("households_detail_%1").arg(width));
      screen->open_detail(screen->store().index_of(census.two_heads_household));
      shots.save(w.window, QStringLiteral("households_detail_two_heads_%1").arg(width));
      screen->dialog()->close_modal();
      // The question is declined, so the household is not archived and stays available to the
      // shots that follow.
      shoot_confirmation(shots, w.window, QStringLiteral("households_archive_confirm_%1").arg(width),
                         [&] { screen->archive(screen->store().index_of(census.two_heads_household)); });
      // The search comes last at this width: the window is destroyed right after it, so the filter
      // needs no clearing.
      screen->search_box()->setText(QStringLiteral("ambohitsoa n"));
      shots.save(w.window, QStringLiteral("households_search_%1").arg(width));
    }
  }
}

// Same scheme as households(), except that the profile is also shot for a reader, at 1440 and 900.
// Editing, departures and new residents are left to the writer.
void residents(Shots& shots, const std::vector<foundation::TemplateSeed>& templates, const QString& role,
               const testing::SmallCensus& census) {
  const bool writer = role == QLatin1String("admin");
  for (int width : {1440, 1100, 900, 680}) {
    CensusWindow w(templates, width, QStringLiteral("residents"));
    auto* screen = w.screen<census::ResidentsScreen>();
    if (!screen) return;
    if (writer || width == 1440) shots.save(w.window, QStringLiteral("residents_%1_%2").arg(role).arg(width));
    if (width == 1440 || width == 900) {
      screen->open_profile(screen->store().index_of(census.head));
      shots.save(w.window, QStringLiteral("residents_profile_%1_%2").arg(role).arg(width));
      screen->dialog()->close_modal();
    }
    if (!writer) continue;
    if (width == 1440) {
      // The filter is changed for one shot, then set to ACTIF before the calls below look
      // residents up by their position in the store.
      screen->status_filter()->set_value(QString());
      shots.save(w.window, QStringLiteral("residents_all_statuses_%1").arg(width));
      screen->status_filter()->set_value(QStringLiteral("ACTIF"));
      // Declined like the archive question, so the departure is not recorded and the resident
      // keeps the same status for later shots.
      shoot_confirmation(shots, w.window, QStringLiteral("residents_departure_confirm_%1").arg(width),
                         [&] { screen->record_departure(screen->store().index_of(census.adult)); });
      screen->open_profile(screen->store().index_of(census.no_birth_date));
      shots.save(w.window, QStringLiteral("residents_profile_no_photo_%1").arg(width));
      screen->dialog()->close_modal();
      screen->open_edit(screen->store().index_of(census.head));
      shots.save(w.window, QStringLiteral("residents_form_edit_%1").arg(width));
      // The form is taller than its dialog, so a second shot is needed to show the part at its
      // end, where the photo is.
      scroll_to_end(screen->dialog());
      shots.save(w.window, QStringLiteral("residents_form_edit_photo_%1").arg(width));
      screen->dialog()->close_modal();
    }
    if (width == 1440 || width == 680) {
      screen->open_new();
      shots.save(w.window, QStringLiteral("residents_form_new_%1").arg(width));
      screen->dialog()->close_modal();
    }
  }
}

}  // namespace

// Fills the database once, then takes both registers for each account. The census ids are returned
// because movements_screens() takes the same census and adds its activity to those residents and
// households.
testing::SmallCensus census_screens(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  testing::SampleData data(templates);
  const testing::SmallCensus census = testing::add_small_census(data);
  for (const char* username : {"admin", "lecteur"}) {
    const std::optional<foundation::SessionUser> user = user_named(QString::fromLatin1(username));
    if (!user) {
      std::fprintf(stderr, "screenshots: user %s missing\n", username);
      continue;
    }
    ui::store_session_user(*user);
    // Reduces the stored role to the two words the functions above know; anything other than
    // LECTURE counts as admin.
    const QString role = user->role == QLatin1String("LECTURE") ? QStringLiteral("lecture") : QStringLiteral("admin");
    households(shots, templates, role, census);
    residents(shots, templates, role, census);
  }
  ui::forget_session_user();
  return census;
}

}  // namespace korindala::screenshots
