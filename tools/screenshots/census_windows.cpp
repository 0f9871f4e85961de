/*
 * Carries the steps the census shots have in common: reading an account as a session user,
 * shooting a question while it is open, and opening the shell on one page once its data has
 * arrived. The session user has to be stored by the caller before a window is built.
 */
#include "screenshots/census_windows.h"

#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "census/census_pages.h"
#include "foundation/core_client.h"
#include "screenshots/shots.h"

namespace korindala::screenshots {

std::optional<foundation::SessionUser> user_named(const QString& username) {
  const foundation::Row row = foundation::CoreClient()
                                  .query_rows("SELECT id, username, full_name, role, active, must_change_password "
                                              "FROM users WHERE username=?",
                                              {username})
                                  .first();
  if (!row.valid()) return std::nullopt;
  return foundation::session_user_from_row(row);
}

void shoot_confirmation(Shots& shots, QWidget* window, const QString& name, const std::function<void()>& ask) {
  // Armed before ask() runs, so that it fires while the question waits for an answer; pressing the
  // visible "Annuler" then lets ask() return. If ask() opened no question, the shot would show the
  // plain window.
  QTimer::singleShot(150, window, [&shots, window, name] {
    shots.save(window, name);
    for (auto* b : window->findChildren<QPushButton*>())
      if (b->text() == QLatin1String("Annuler") && b->isVisible()) b->click();
  });
  ask();
}

CensusWindow::CensusWindow(const std::vector<foundation::TemplateSeed>& templates, int width, const QString& page)
    : ShellWindow(templates, width, page, census::register_census_pages) {
  settle(150);  // the dashboard's reads come back
}

}  // namespace korindala::screenshots
