// The users screen: refused to every role but ADMIN, the two tables, the account form typed
// as a clerk does, and the accounts it makes logging in.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "admin/users_screen.h"
#include "admin_fixture.h"
#include "foundation/components/button.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/audit.h"
#include "foundation/components/inputs.h"
#include "foundation/shell/login.h"

namespace korindala::testing {
namespace {

using admin::UsersScreen;
using UsersWindow = ScreenWindow<UsersScreen>;

// Adds nothing to AdminTest; it gives these tests a suite name of their own.
class UsersScreenTest : public AdminTest {};

TEST_F(UsersScreenTest, EveryOtherRoleIsRefusedByTheScreenItself) {
  for (const char* role : {"SECRETAIRE", "AGENT", "LECTURE"}) {
    SCOPED_TRACE(role);
    // Each role gets its own window, so nothing built for one user is left for the next.
    UsersWindow w(user_with_role(QString::fromLatin1(role), 2));
    UsersScreen& screen = *w.screen;
    ASSERT_NE(screen.refusal(), nullptr);
    EXPECT_TRUE(screen.refusal()->isVisible());
    EXPECT_EQ(screen.refusal()->title(), QStringLiteral("Accès réservé aux administrateurs"));
    EXPECT_EQ(screen.new_button(), nullptr);
    EXPECT_TRUE(screen.store().accounts().empty());  // nothing read
    EXPECT_EQ(screen.journal_table(), nullptr);
    // These calls go straight to the screen, past the missing button and table. They must still
    // open no dialog, so the refusal does not rest on hidden controls.
    screen.open_new();
    screen.open_edit(0);
    EXPECT_EQ(screen.dialog(), nullptr);
  }
}

TEST_F(UsersScreenTest, TablesShowAccountsAndJournal) {
  // The account and the journal row are written before the window is made, so the screen finds
  // them when it first reads. The last argument, 0, makes the account inactive, shown as "Non"
  // below.
  data_->user(QStringLiteral("lecteur"), QStringLiteral("secret1"), QStringLiteral("LECTURE"), QStringLiteral("Lova"), 0);
  foundation::write_audit(1, QStringLiteral("CREATION"), QStringLiteral("MENAGE"), QStringLiteral("7"),
                          QStringLiteral("Lot II"));
  UsersWindow w(admin());
  UsersScreen& screen = *w.screen;
  ModelChecker checker(screen.table());
  EXPECT_EQ(screen.refusal(), nullptr);
  // The seeded administrator and the reader added above.
  ASSERT_EQ(screen.table()->visible_row_count(), 2);
  // Rows are found by their text, so the test does not depend on the order of the accounts.
  const int admin_row = find_row(screen.table(), QStringLiteral("Utilisateur"), QStringLiteral("Administrateur"));
  const int reader = find_row(screen.table(), QStringLiteral("Utilisateur"), QStringLiteral("Lova"));
  ASSERT_GE(reader, 0);
  // The cell has two parts: the full name as its text, by which the row was found, and the
  // username as its detail.
  EXPECT_EQ(screen.table()->cell(reader, UsersScreen::User).detail, QStringLiteral("lecteur"));
  EXPECT_EQ(screen.table()->cell(reader, UsersScreen::Role).text, QStringLiteral("Lecture seule"));
  EXPECT_EQ(screen.table()->cell(reader, UsersScreen::Role).badge_tone, QStringLiteral("neutral"));
  EXPECT_EQ(screen.table()->cell(admin_row, UsersScreen::Role).badge_tone, QStringLiteral("red"));
  EXPECT_EQ(screen.table()->cell(reader, UsersScreen::Active).text, QStringLiteral("Non"));
  EXPECT_EQ(screen.table()->cell(reader, UsersScreen::Active).badge_tone, QStringLiteral("danger"));
  // This account has never logged in, and a dash stands in for the date.
  EXPECT_EQ(screen.table()->cell(reader, UsersScreen::LastLogin).text, QStringLiteral("—"));
  EXPECT_EQ(action_names(screen.table(), reader), QStringList{QStringLiteral("Modifier")});

  ui::DataTable* journal = screen.journal_table();
  // At least one row, not exactly one, so other journal entries do no harm. The checks below
  // expect the entry written above in row 0.
  ASSERT_GE(journal->visible_row_count(), 1);
  // The journal stores user id 1 and the screen shows that user's name. In the same way the codes
  // CREATION and MENAGE appear below as "Création" and "Ménage".
  EXPECT_EQ(journal->cell(0, UsersScreen::Who).text, QStringLiteral("Administrateur"));
  EXPECT_EQ(journal->cell(0, UsersScreen::Action).badge_tone, QStringLiteral("neutral"));
  EXPECT_EQ(journal->cell(0, UsersScreen::Action).text, QStringLiteral("Création"));  // the action's label
  EXPECT_EQ(journal->cell(0, UsersScreen::Module).text, QStringLiteral("Ménage"));
  EXPECT_EQ(journal->cell(0, UsersScreen::Reference).text, QStringLiteral("7"));
  EXPECT_EQ(journal->cell(0, UsersScreen::Details).text, QStringLiteral("Lot II"));
}

// A secretary and a reader created by typing, each then logging in; the list and the journal
// follow each save.
TEST_F(UsersScreenTest, AccountsCreatedThroughTheFormLogIn) {
  // One window serves both accounts, so the tables must refresh after each save without being
  // opened again.
  UsersWindow w(admin());
  UsersScreen& screen = *w.screen;
  struct Account {
    QString name, username, password, role;
  } accounts[] = {{"Rasoa Hanta", "secretaire", "bureau-26", "SECRETAIRE"},
                  {"Lova Rabe", "lecteur", "lecture-26", "LECTURE"}};
  for (const Account& a : accounts) {
    QTest::mouseClick(screen.new_button(), Qt::LeftButton);
    // The dialog is fetched again on each round, since every click on the button opens one for a
    // new account.
    auto* dialog = qobject_cast<admin::UserFormDialog*>(screen.dialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Nouvel utilisateur"));
    ui::Form* form = dialog->form();
    EXPECT_EQ(form->field(QStringLiteral("password"))->label(), QStringLiteral("Mot de passe"));
    // The form starts on AGENT with the password change required. Both accounts use another role,
    // so the role checked after login cannot be this default left in place.
    EXPECT_EQ(form->value(QStringLiteral("role")), QStringLiteral("AGENT"));
    EXPECT_EQ(form->value(QStringLiteral("must_change_password")), QStringLiteral("1"));
    QTest::keyClicks(form->input(QStringLiteral("full_name")), a.name);
    // A space is typed after the username, yet the journal and the login below use the name
    // without it: the save must trim it.
    QTest::keyClicks(form->input(QStringLiteral("username")), a.username + QStringLiteral(" "));
    form->set_value(QStringLiteral("role"), a.role);
    form->set_value(QStringLiteral("must_change_password"), QStringLiteral("0"));
    auto* password = form->input(QStringLiteral("password"));
    // Five characters, one short of the minimum of 6. Return submits the form just as the button
    // does, so the refusal is reached from the keyboard.
    QTest::keyClicks(password, QStringLiteral("12345"));
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(form->error(), QStringLiteral("Le mot de passe doit avoir au moins 6 caractères."));
    EXPECT_TRUE(dialog->is_open());
    // keyClicks adds to what the field holds, so without this the password would become
    // "12345bureau-26". The name and the username are not typed again: a refused save must leave
    // them in the form.
    qobject_cast<QLineEdit*>(password)->clear();
    QTest::keyClicks(password, a.password);
    QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
    // Accepts both outcomes of a finished dialog: gone, or still there but closed.
    EXPECT_FALSE(screen.dialog() && screen.dialog()->is_open());
    EXPECT_GE(find_row(screen.table(), QStringLiteral("Utilisateur"), a.name), 0);
    EXPECT_EQ(screen.journal_table()->cell(0, UsersScreen::Details).text, a.username);

    // Logs in with the password as it was typed, which proves that the stored account works and
    // not merely that a row appeared in the list.
    const ui::LoginOutcome login = ui::attempt_login(a.username, a.password);
    ASSERT_TRUE(login.user.has_value()) << login.error.toStdString();
    EXPECT_EQ(login.user->role, a.role);
  }
}

TEST_F(UsersScreenTest, EditFormSaysHowToKeepThePasswordAndShowsRefusals) {
  UsersWindow w(admin());
  UsersScreen& screen = *w.screen;
  // No account is added in this test, so row 0 is the administrator with id 1.
  screen.open_edit(0);
  auto* dialog = qobject_cast<admin::UserFormDialog*>(screen.dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), QStringLiteral("Modifier l’utilisateur"));
  ui::Form* form = dialog->form();
  EXPECT_EQ(form->field(QStringLiteral("password"))->label(),
            QStringLiteral("Nouveau mot de passe (laisser vide pour conserver)"));
  // The field starts empty even though the account has a password, since an empty field means that
  // the old one is kept.
  EXPECT_EQ(form->value(QStringLiteral("password")), QString());
  // Taking the ADMIN role from the only administrator would leave nobody able to open this screen,
  // so the save must refuse it.
  form->set_value(QStringLiteral("role"), QStringLiteral("SECRETAIRE"));
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  EXPECT_EQ(form->error(), admin::user_messages::kLastAdministrator);
  EXPECT_TRUE(dialog->is_open());
  // Read from the table itself: the refusal must have stopped the write, not just shown a message.
  EXPECT_EQ(one("SELECT role FROM users WHERE id=1").text("role"), QStringLiteral("ADMIN"));
}

}  // namespace
}  // namespace korindala::testing
