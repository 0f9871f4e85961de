/*
 * Drives the settings screen through its own widgets, first alone in a test window and then inside
 * the application shell. Stored settings are prepared before a screen opens, because the screen
 * works on the map loaded at that moment. A save is checked on both sides: by loading the settings
 * again from the database, and by looking at the map handed to the callback or at what the shell
 * then displays. The shell tests follow a saved map into the title strip, the sidebar, the setup
 * banner and the choice between login and shell.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "admin/admin_pages.h"
#include "admin/settings_image_picker.h"
#include "admin/settings_screen.h"
#include "foundation/typography.h"
#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/shell/app_root.h"
#include "foundation/shell/session.h"
#include "foundation/shell/setup_banner.h"
#include "foundation/shell/shell_view.h"
#include "foundation/shell/sidebar.h"
#include "foundation/shell/top_strip.h"
#include "shell/shell_fixture.h"
#include "support/database_test.h"
#include "support/scripted_dialogs.h"

namespace korindala::admin {
namespace {

using foundation::SettingsMap;
using testing::user_with_role;

// Holds the map from the save callback, so a test can tell a completed save from a failed one.
// handed_ starts empty and is filled only through that callback.
class SettingsScreenTest : public testing::ShellTest {
 protected:
  // The screen on the stored settings, for a user of `role`; saves are counted.
  std::unique_ptr<testing::ScreenWindow<SettingsScreen>> open(const QString& role) {
    // The callback captures the fixture and overwrites handed_ on each call, so only the latest
    // saved map can be inspected.
    return std::make_unique<testing::ScreenWindow<SettingsScreen>>(
        foundation::load_settings(), user_with_role(role), [this](const SettingsMap& saved) { handed_ = saved; });
  }
  // Writes the given leading bytes followed by 500 filler bytes; kPng therefore gives a file of
  // 508 bytes. The name is independent of the content, which lets a test pair an extension with
  // bytes of another type. The file is closed when f goes out of scope, before the path is used.
  QString image(const QString& name, const QByteArray& magic) const {
    const QString path = QString::fromStdString(scratch().string()) + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(magic + QByteArray(500, '\x01'));
    return path;
  }
  // isVisibleTo() tells whether the widget would appear if its window were shown, so the answer
  // does not depend on the window being on screen. A null widget counts as not shown, which lets
  // callers pass a button that may not exist.
  static bool shown(QWidget* w) { return w && w->isVisibleTo(w->window()); }

  SettingsMap handed_;
};

// The length is passed explicitly so the array holds exactly the eight signature bytes.
const QByteArray kPng("\x89PNG\r\n\x1a\n", 8);

// What each role may do: LECTURE reads only, only ADMIN changes the login requirement.
TEST_F(SettingsScreenTest, RolesDecideWhatCanBeChanged) {
  // One logo must be stored before the screen opens, otherwise the remove button would be hidden
  // for lack of an image and not because of the role.
  data_->setting("logo_left", "data:image/png;base64,AAAA");
  struct Case {
    const char* role;
    bool saves;
    bool login_choice;
  };
  for (const Case& c : {Case{"ADMIN", true, true}, Case{"SECRETAIRE", true, false}, Case{"AGENT", true, false},
                        Case{"LECTURE", false, false}}) {
    SCOPED_TRACE(c.role);
    auto w = open(c.role);
    SettingsScreen* s = w->screen;
    // For LECTURE the save button does not exist at all, while the inputs exist but are disabled.
    // Code that reaches for the button has to allow for null.
    EXPECT_EQ(s->save_button() != nullptr, c.saves);
    EXPECT_EQ(s->input("fokontany")->isEnabled(), c.saves);
    EXPECT_EQ(s->input("footer_text")->isEnabled(), c.saves);
    EXPECT_EQ(s->input("require_login")->isEnabled(), c.login_choice);
    EXPECT_EQ(shown(s->picker("logo_left")->choose_button()), c.saves);
    EXPECT_EQ(shown(s->picker("logo_left")->remove_button()), c.saves);
    EXPECT_FALSE(shown(s->picker("logo_center")->remove_button()));  // no image, nothing to remove
  }
}

// Typing, then Enter in a field: the whole map is stored, the message says so and the shell
// is handed the map; the fallbacks shown were not stored.
TEST_F(SettingsScreenTest, EnterSavesTheFormAndHandsTheMapOver) {
  // The two empty values make the screen show its fallbacks, "FKT" and "Ar". The third key has no
  // field on the screen and has to survive the save unchanged.
  data_->setting("document_prefix", "").setting("default_currency", "").setting("cle_future", "gardée");
  auto w = open("SECRETAIRE");
  SettingsScreen* s = w->screen;
  auto* prefix = qobject_cast<QLineEdit*>(s->input("document_prefix"));
  EXPECT_EQ(prefix->text(), "FKT");
  // Shown with French spacing (a no-break space before the colon).
  EXPECT_EQ(foundation::plain_spacing(s->field("document_prefix")->findChildren<QLabel*>().last()->text()), kPrefixHint);
  EXPECT_EQ(ui::input_value(s->input("default_currency")), "Ar");
  EXPECT_EQ(ui::input_value(s->input("require_login")), "1");

  auto* fokontany = qobject_cast<QLineEdit*>(s->input("fokontany"));
  // Key clicks add to the text already in a field, so the exact value expected below also relies
  // on this field starting empty.
  QTest::keyClicks(fokontany, "Ambohitsoa");
  QTest::keyClick(fokontany, Qt::Key_Return);

  const SettingsMap stored = foundation::load_settings();
  EXPECT_EQ(stored.value("fokontany"), "Ambohitsoa");
  // The field displayed "FKT", yet the stored value is still empty: a displayed fallback counts as
  // an edit only when the user changes it.
  EXPECT_EQ(stored.value("document_prefix"), "");
  EXPECT_EQ(stored.value("default_currency"), "");
  EXPECT_EQ(stored.value("cle_future"), "gardée");
  // Comparing whole maps also covers the keys without a field, so the callback must receive the
  // merged map and not just the edited values.
  EXPECT_EQ(handed_, stored);
  EXPECT_EQ(s->message()->text(), kSettingsSaved);
  EXPECT_EQ(s->message()->tone(), "success");
  EXPECT_EQ(last_audit().text("details"), "Ambohitsoa");
}

// Choose, refuse, remove: nothing is stored before "Enregistrer"; a refused file leaves the
// image in place; "Retirer" then "Enregistrer" stores ''.
TEST_F(SettingsScreenTest, ImagePickersChooseRefuseAndRemove) {
  // The scripted answer must be set before each click, since the click is what asks for a file.
  testing::ScriptedFileDialogs dialogs;
  auto w = open("ADMIN");
  SettingsScreen* s = w->screen;
  SettingsImagePicker* stamp = s->picker("stamp_image");

  // PNG bytes under a .jpg name: the data URL must say image/png, so the type cannot have been
  // taken from the extension.
  dialogs.set_next_file_name(image("cachet.jpg", kPng));
  stamp->choose_button()->click();
  ASSERT_EQ(dialogs.opened().size(), 1u);
  EXPECT_EQ(dialogs.opened()[0].filter.extensions, (std::vector<std::string>{"png", "jpg", "jpeg"}));
  EXPECT_TRUE(stamp->value().startsWith("data:image/png;base64,"));
  EXPECT_TRUE(shown(stamp->remove_button()));
  // The picker already holds the new image while the database still has an empty value; only the
  // save button moves it across.
  EXPECT_EQ(foundation::load_settings().value("stamp_image"), "");

  // Kept as the reference for the two attempts that must leave the picker alone, a refused file
  // and a cancelled dialog.
  const QString chosen = stamp->value();
  // The name ends in .png but the bytes are those of a GIF, so the refusal has to come from
  // reading the content.
  dialogs.set_next_file_name(image("anime.png", "GIF89a"));
  stamp->choose_button()->click();
  EXPECT_EQ(stamp->value(), chosen);
  EXPECT_EQ(s->message()->text(), kImageWrongType);
  EXPECT_EQ(s->message()->tone(), "warning");
  EXPECT_EQ(s->field("stamp_image")->error(), kImageWrongType);

  dialogs.cancel();
  stamp->choose_button()->click();
  EXPECT_EQ(stamp->value(), chosen);

  s->save_button()->click();
  EXPECT_EQ(foundation::load_settings().value("stamp_image"), chosen);
  // Removing clears the picker alone. The second save is what replaces the stored image with an
  // empty string.
  stamp->remove_button()->click();
  EXPECT_FALSE(shown(stamp->remove_button()));
  s->save_button()->click();
  EXPECT_EQ(foundation::load_settings().value("stamp_image"), "");
}

TEST_F(SettingsScreenTest, FailedSaveShowsTheCoreTextAndKeepsTheForm) {
  // SQLite aborts an update of the phone row with this text, so the failure arises in the database
  // after the form has accepted the value.
  db_.execute_sql(
      "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.key = 'phone' "
      "BEGIN SELECT RAISE(ABORT, 'téléphone refusé'); END");
  auto w = open("ADMIN");
  SettingsScreen* s = w->screen;
  ui::set_input_value(s->input("phone"), "034 00 000 00");
  s->save_button()->click();
  EXPECT_TRUE(s->message()->text().contains("téléphone refusé"));
  EXPECT_EQ(s->message()->tone(), "warning");
  // The map is still the empty one the fixture began with: settings that were not stored must not
  // reach the shell.
  EXPECT_TRUE(handed_.isEmpty());
  EXPECT_EQ(ui::input_value(s->input("phone")), "034 00 000 00");
  // The button has to be usable again after a failure, so that the user can retry with the text
  // still in the form.
  EXPECT_TRUE(s->save_button()->isEnabled());
}

// The settings screen inside the shell: the new map takes effect at once.
class SettingsInShellTest : public SettingsScreenTest {
 protected:
  // Builds the shell in the given window and brings it to its first state. Pages are registered
  // before the config is moved into the root, because the moved-from config must not be relied on
  // afterwards. Startup is run directly and pending events are processed, so callers can check
  // state() at once. Settings and the stored session must be prepared before this call.
  ui::AppRoot* start(testing::TestWindow& window) {
    ui::AppConfig config;
    register_admin_pages(config.pages);
    auto* root = new ui::AppRoot(std::move(config));
    window.add(root);
    root->run_startup_now();
    QCoreApplication::processEvents();
    return root;
  }
  // Switches to the settings page and returns its widget, or null if the page is of another type.
  // Ask for it again after visiting another page instead of keeping the old pointer.
  SettingsScreen* settings_screen(ui::AppRoot* root) {
    root->set_page("settings");
    return qobject_cast<SettingsScreen*>(root->shell_view()->page_widget());
  }
};

TEST_F(SettingsInShellTest, SavedIdentityShowsAtOnceAndLoginBackOnAsksForLogin) {
  // With login not required, startup goes straight to the shell without a stored session.
  data_->setting("require_login", "0");
  testing::TestWindow w;
  ui::AppRoot* root = start(w);
  ASSERT_EQ(root->state(), ui::AppRoot::State::Shell);
  ui::ShellView* shell = root->shell_view();
  // isHidden() reads the widget's own hidden flag, so the check holds whether or not its parents
  // are on screen.
  EXPECT_FALSE(shell->setup_banner()->isHidden());
  shell->setup_banner()->findChild<QPushButton*>("setup-configure")->click();
  SettingsScreen* s = qobject_cast<SettingsScreen*>(shell->page_widget());
  ASSERT_NE(s, nullptr);

  ui::set_input_value(s->input("fokontany"), "Ambohitsoa");
  ui::set_input_value(s->input("district"), "Antananarivo I");
  s->save_button()->click();
  // One saved name feeds two displays: upper case in the strip, "Fokontany Ambohitsoa" in the
  // sidebar. Neither needs a restart.
  EXPECT_EQ(shell->top_strip()->title(), "FOKONTANY AMBOHITSOA");
  EXPECT_EQ(shell->top_strip()->subtitle(), "Antananarivo I");
  EXPECT_EQ(shell->sidebar()->findChild<QLabel*>("brand-place")->text(), "Fokontany Ambohitsoa");
  root->set_page("households");
  EXPECT_TRUE(shell->setup_banner()->isHidden());

  // Working as the local user, an administrator switches login back on: the login shows.
  s = settings_screen(root);
  ui::set_input_value(s->input("require_login"), "1");
  s->save_button()->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(root->state(), ui::AppRoot::State::Login);
}

// "Non" saved by an administrator: the logged-in user stays until logout, then the local user.
// An emptied "Fokontany" is saved too, and the other screens show the setup banner again.
TEST_F(SettingsInShellTest, LoginNoLongerRequiredFromTheNextLogout) {
  data_->setting("fokontany", "Ambohitsoa");
  // Login is still required at this point, so the shell is reached only because a session is
  // stored before start().
  foundation::SessionUser admin = user_with_role("ADMIN", 1);
  admin.username = "admin";
  ui::store_session_user(admin);
  testing::TestWindow w;
  ui::AppRoot* root = start(w);
  ASSERT_EQ(root->state(), ui::AppRoot::State::Shell);
  EXPECT_TRUE(root->shell_view()->setup_banner()->isHidden());
  SettingsScreen* s = settings_screen(root);
  ui::set_input_value(s->input("require_login"), "0");
  ui::set_input_value(s->input("fokontany"), "");
  s->save_button()->click();
  EXPECT_EQ(foundation::load_settings().value("require_login"), "0");
  EXPECT_EQ(foundation::load_settings().value("fokontany"), "");
  // Saving the new requirement must not replace the current session; the change of user comes with
  // the logout below.
  EXPECT_EQ(root->current_user().username, "admin");
  root->set_page("households");
  EXPECT_FALSE(root->shell_view()->setup_banner()->isHidden());

  // Logout reads the requirement as it now stands: with "0" stored it leads back to the shell as
  // "local", not to the login.
  root->logout();
  QCoreApplication::processEvents();
  EXPECT_EQ(root->state(), ui::AppRoot::State::Shell);
  EXPECT_EQ(root->current_user().username, "local");
}

}  // namespace
}  // namespace korindala::admin
