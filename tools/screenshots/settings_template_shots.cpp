// The settings screen for each kind of role, and the template library with its editor in both
// header modes.

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdio>

#include "admin/admin_pages.h"
#include "admin/settings_image_picker.h"
#include "admin/settings_screen.h"
#include "dashboard/dashboard_pages.h"
#include "documents/documents_pages.h"
#include "documents/template_editor.h"
#include "documents/template_library.h"
#include "foundation/components/inputs.h"
#include "foundation/core_client.h"
#include "foundation/passwords.h"
#include "foundation/session_user.h"
#include "foundation/settings.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/session.h"
#include "foundation/shell/shell_view.h"
#include "sample_art.h"
#include "screenshots/shots.h"
#include "support/sample_data.h"

namespace korindala::screenshots {
namespace {

// The user `username`, created with `role` when missing.
foundation::SessionUser user_named(testing::SampleData& data, const QString& username, const QString& role,
                                   const QString& full_name) {
  // Kept as a lambda because the same query runs twice when the user has to be created first.
  const auto read = [&] {
    return foundation::CoreClient()
        .query_rows("SELECT id, username, full_name, role, active, must_change_password FROM users WHERE username=?",
                    {username})
        .first();
  };
  foundation::Row row = read();
  if (!row.valid()) {
    // The password is derived from the name, so `lecteur` gets `mot-de-passe-lecteur`. The row is
    // then read again, because the one in hand is still the invalid result of the first query.
    data.user(username, QStringLiteral("mot-de-passe-%1").arg(username), role, full_name);
    row = read();
  }
  return foundation::session_user_from_row(row);
}

// A running application opened on one page, deleted when it goes out of scope. The early returns
// and `continue` in the functions below rely on this to free the window. The session user must be
// stored before one is built.
struct Window {
  QWidget* window;
  ui::AppRoot* root;
  Window(const std::vector<foundation::TemplateSeed>& templates, int width, const QString& page) {
    ui::AppConfig config;
    dashboard::register_dashboard_pages(config.pages);
    config.templates = templates;
    admin::register_admin_pages(config.pages);
    documents::register_documents_pages(config.pages);
    window = make_window(width);
    root = new ui::AppRoot(config);
    window->layout()->addWidget(root);
    window->show();
    // Startup has to come before the page is chosen, and the wait comes last so that pending
    // events are handled before callers look for the page widget.
    root->run_startup_now();
    root->set_page(page);
    settle();
  }
  // `root` needs no delete of its own: it is a child of the window through the layout.
  ~Window() { delete window; }
  // Null when the shell did not come up, for instance when another view is showing. Callers test
  // the result, directly or through a cast, before going on.
  QWidget* page() const { return root->shell_view() ? root->shell_view()->page_widget() : nullptr; }
  // Scrolls the content so that `widget` comes into view, near the top.
  void scroll_to(QWidget* widget) const {
    // The shell is used here without a test, so call this only after `page()` has returned a
    // widget.
    auto* area = root->shell_view()->findChild<QScrollArea*>(QStringLiteral("content-scroll"));
    if (!area || !widget) return;
    // Layout has to be finished before the position is measured, or the offset would come from
    // stale geometry.
    settle();
    const QPoint at = widget->mapTo(area->widget(), QPoint(0, 0));
    // Leaves 12 pixels above the widget: one at y = 500 gives a scroll value of 488. The scroll
    // bar clamps values outside its range, so a widget near the top or bottom simply stops at the
    // end.
    area->verticalScrollBar()->setValue(at.y() - 12);
  }
};

// `role` is the lower-case shot name, such as `admin`, and not the role stored for the user. It
// selects the widths and becomes part of the file names. The session user must already match it.
void settings_shots(Shots& shots, const std::vector<foundation::TemplateSeed>& templates, const QString& role) {
  for (int width : {1440, 900, 680}) {
    // Roles other than admin are pictured at 1440 only.
    if (role != QLatin1String("admin") && width != 1440) continue;
    Window w(templates, width, QStringLiteral("settings"));
    auto* screen = qobject_cast<admin::SettingsScreen*>(w.page());
    if (!screen) return;
    // For the reader this gives `settings_lecture_1440`, to which the scrolled views add `_images`
    // and `_documents`.
    const QString name = QStringLiteral("settings_%1_%2").arg(role).arg(width);
    shots.save(w.window, name);
    // Scrolls to the parent of the picker, so that what surrounds the picker is in the picture
    // too.
    w.scroll_to(screen->picker(QStringLiteral("logo_left"))->parentWidget());
    shots.save(w.window, name + QStringLiteral("_images"));
    w.scroll_to(screen->input(QStringLiteral("document_prefix")));
    shots.save(w.window, name + QStringLiteral("_documents"));
    // The form is changed and saved after the three plain pictures of this width, so they show the
    // values as they were loaded.
    if (role == QLatin1String("admin") && width == 1440) {
      ui::set_input_value(screen->input(QStringLiteral("phone")), QStringLiteral("034 12 345 67"));
      screen->save();
      // Back to the top of the screen: the previous picture left the page scrolled down to the
      // document fields.
      w.scroll_to(screen);
      shots.save(w.window, QStringLiteral("settings_admin_saved_%1").arg(width));
      // Emits the signal of the picker directly, which brings up the refusal without a file dialog
      // or an unsuitable image.
      emit screen->picker(QStringLiteral("stamp_image"))
          ->refused(QStringLiteral("Utilisez une image PNG ou JPG pour garantir son insertion dans les PDF."));
      w.scroll_to(screen->picker(QStringLiteral("logo_left"))->parentWidget());
      shots.save(w.window, QStringLiteral("settings_admin_image_refused_%1").arg(width));
    }
  }
}

// Takes the same lower-case `role` as `settings_shots`. The library is pictured for each role and
// width that is kept; the editor only for admin, at 1440 and 680.
void template_shots(Shots& shots, const std::vector<foundation::TemplateSeed>& templates, const QString& role) {
  for (int width : {1440, 900, 680}) {
    if (role != QLatin1String("admin") && width != 1440) continue;
    Window w(templates, width, QStringLiteral("documents"));
    // The library is looked up inside the page, because the page widget itself is not cast to it.
    auto* library = w.page() ? w.page()->findChild<documents::TemplateLibrary*>() : nullptr;
    if (!library) return;
    shots.save(w.window, QStringLiteral("documents_templates_library_%1_%2").arg(role).arg(width));
    if (role != QLatin1String("admin") || width == 900) continue;

    // The automatic header, on a built-in template.
    for (const documents::DocumentTemplate& t : library->templates())
      if (t.code == QLatin1String("DEMENAGEMENT")) library->open_template(t.id);
    // Null when no template had the code searched for above, in which case the remaining widths
    // are given up as well.
    documents::TemplateEditor* editor = library->editor();
    if (!editor) return;
    shots.save(w.window, QStringLiteral("documents_templates_editor_auto_%1").arg(width));
    editor->close_modal();

    // A new template with its own header and a field that does not exist yet.
    library->open_new();
    // Fetched again after `open_new`, because the pointer held so far belongs to the editor that
    // was just closed.
    editor = library->editor();
    // The header mode is switched before the centre text is filled in, so the picture that follows
    // shows both.
    ui::set_input_value(editor->form()->input(QStringLiteral("header_mode")), QStringLiteral("CUSTOM"));
    ui::set_input_value(editor->form()->input(QStringLiteral("header_center")),
                        QStringLiteral("REPOBLIKAN'I MADAGASIKARA\nFitiavana - Tanindrazana - Fandrosoana"));
    shots.save(w.window, QStringLiteral("documents_templates_editor_custom_%1").arg(width));
    editor->new_field_input()->setText(QStringLiteral("Numéro du registre"));
    editor->add_custom_field();
    // Follows the custom field so that the body refers to a key while the extra fields are in
    // view.
    editor->append_key(QStringLiteral("DATE_EFFET"));
    editor->body_input()->setFocus();
    for (auto* area : editor->findChildren<QScrollArea*>()) {
      const QPoint at = editor->extra_fields_view()->mapTo(area->widget(), QPoint(0, 0));
      // Leaves 320 pixels of the form above the extra fields: a view at y = 900 gives 580. The
      // value is clamped by the scroll bar when the form is too short for it.
      area->verticalScrollBar()->setValue(at.y() - 320);
    }
    shots.save(w.window, QStringLiteral("documents_templates_editor_fields_%1").arg(width));
    // Moves to the very end of the form, below the fields pictured just before.
    for (auto* area : editor->findChildren<QScrollArea*>()) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    shots.save(w.window, QStringLiteral("documents_templates_editor_buttons_%1").arg(width));
    // The label is a lone dash, with neither a letter nor a digit in it. Adding it leads to the
    // state pictured as `empty_key`.
    editor->new_field_input()->setText(QStringLiteral("—"));
    editor->add_custom_field();
    for (auto* area : editor->findChildren<QScrollArea*>()) {
      const QPoint at = editor->new_field()->mapTo(area->widget(), QPoint(0, 0));
      // Measured again because the content has moved since the last scroll; 160 pixels stay
      // visible above the new field.
      area->verticalScrollBar()->setValue(at.y() - 160);
    }
    shots.save(w.window, QStringLiteral("documents_templates_editor_empty_key_%1").arg(width));
    editor->close_modal();
  }
}

}  // namespace

// One set of sample data serves the three users, and it must outlive each window opened in the
// loop. A user created in one pass therefore needs no second creation.
void settings_and_templates(Shots& shots, const std::vector<foundation::TemplateSeed>& templates) {
  testing::SampleData data(templates);
  data.fokontany_identity().settings({{"address", "Lot II A 12, Ambohitsoa"},
                                      {"phone", "034 00 000 00"},
                                      {"deputy_name", "RABE Hery"},
                                      {"appointment_reference", "Arrêté n° 045/2025"},
                                      {"logo_left", samples::left_logo_url()},
                                      {"logo_center", samples::center_logo_url()},
                                      {"logo_right", samples::right_logo_url()},
                                      {"signature_image", samples::signature_url()},
                                      {"document_prefix", ""}});
  // Done before the first window opens, so the library is pictured with an inactive template in
  // it.
  foundation::CoreClient().execute_sql("UPDATE document_templates SET active=0 WHERE code='CERTIFICAT_NON_EMPLOI'");
  // `role` is what is stored for a new user, while `shot` is what the functions above compare and
  // put in file names. Swapping them would make the tests against `admin` fail, since those
  // compare case.
  const struct {
    const char* username;
    const char* role;
    const char* name;
    const char* shot;
  } users[] = {{"admin", "ADMIN", "Administrateur", "admin"},
               {"secretaire", "SECRETAIRE", "Randria Fara", "secretaire"},
               {"lecteur", "LECTURE", "Rasoanirina Lalao", "lecture"}};
  for (const auto& u : users) {
    // The session user has to be in place before the windows below are built. The full name is
    // read as UTF-8, the other two columns as Latin-1, which is enough for plain ASCII.
    ui::store_session_user(user_named(data, QString::fromLatin1(u.username), QString::fromLatin1(u.role),
                                      QString::fromUtf8(u.name)));
    settings_shots(shots, templates, QString::fromLatin1(u.shot));
    // The secretary gets settings pictures but no template pictures.
    if (QLatin1String(u.shot) != QLatin1String("secretaire"))
      template_shots(shots, templates, QString::fromLatin1(u.shot));
  }
  // Clears the session so that the next set of pictures does not start as the last user of the
  // loop.
  ui::forget_session_user();
}

}  // namespace korindala::screenshots
