/*
 * Covers the very first start on an empty data folder, then the resources built into the
 * application. The first-start tests give AppRoot a way to obtain the administrator's password (a
 * callback, the real dialog or an environment variable), run the start-up and look at the state it
 * ends in: login, shell or error. The callback or variable has to be in place before
 * run_startup_now(), which asks during the call. The resource tests need only the application
 * object, with no database or window.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>
#include <QTextStream>
#include <filesystem>
#include <fstream>

#include "foundation/components/button.h"
#include "foundation/components/form.h"
#include "foundation/seeding.h"
#include "foundation/look/icons.h"
#include "foundation/shell/login_screen.h"
#include "foundation/look/style.h"
#include "foundation/shell/password_dialog.h"
#include "foundation/shell/startup_views.h"
#include "shell_fixture.h"

namespace korindala::ui {
namespace {

using testing::TestWindow;

// An empty data folder: the first start must ask for the administrator's password.
class FirstStartTest : public testing::TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    testing::widget_app();
    SessionStore::instance().clear();
    // A value inherited from the environment of the test run would answer the question that these
    // tests expect to be asked.
    qunsetenv(foundation::kInitialPasswordVariable);
  }
  void TearDown() override {
    // The variable belongs to the whole process, so one set by a test would otherwise reach the
    // next.
    qunsetenv(foundation::kInitialPasswordVariable);
    TempDataDir::TearDown();
  }
};

TEST_F(FirstStartTest, AsksThePasswordThenShowsTheLogin) {
  int asked = 0;
  AppConfig config;
  // Takes the place of the real dialog; an empty optional would mean that no password was given.
  config.ask_initial_password = [&asked](QWidget*) -> std::optional<QString> {
    ++asked;
    return QStringLiteral("choisi-au-clavier");
  };
  TestWindow w;
  auto* root = new AppRoot(config);
  w.add(root);
  root->run_startup_now();
  EXPECT_EQ(asked, 1);
  // An ASSERT, since the login screen is used right after.
  ASSERT_EQ(root->state(), AppRoot::State::Login);
  LoginScreen* login = root->login_screen();
  login->password_input()->setText(QStringLiteral("choisi-au-clavier"));
  login->submit();
  EXPECT_EQ(root->state(), AppRoot::State::Shell);

  // A second start finds the account and asks nothing.
  root->reload_interface();
  // The reload goes back to the shell without a new login, and the counter still at 1 shows that
  // the password was not asked again.
  QTRY_COMPARE(root->state(), AppRoot::State::Shell);
  EXPECT_EQ(asked, 1);
}

TEST_F(FirstStartTest, TheRealDialogWaitsForAValidPassword) {
  TestWindow w;
  auto* root = new AppRoot(AppConfig{});
  w.add(root);
  // The dialog runs inside start-up; answer it as a person would once it shows.
  QTimer::singleShot(0, [root] {
    // Queued before run_startup_now(), which does not return while the dialog waits; the timer
    // fires from the event loop running inside that call. Set afterwards, it would never get its
    // turn.
    auto* dialog = root->window()->findChild<PasswordDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->is_open());
    // Five letters, one short of the minimum of 6, so the dialog must still be there for the
    // second attempt.
    dialog->fill(QStringLiteral("court"), QStringLiteral("court"));
    dialog->save_button()->click();  // refused, the dialog stays
    dialog->fill(QStringLiteral("tres-secret"), QStringLiteral("tres-secret"));
    dialog->save_button()->click();
  });
  root->run_startup_now();
  ASSERT_EQ(root->state(), AppRoot::State::Login);
  // Logging in with the second password shows that this is the one stored.
  root->login_screen()->password_input()->setText(QStringLiteral("tres-secret"));
  root->login_screen()->submit();
  EXPECT_EQ(root->state(), AppRoot::State::Shell);
}

TEST_F(FirstStartTest, InstallationPasswordIsUsedWithoutAsking) {
  qputenv(foundation::kInitialPasswordVariable, "depuis-installation");
  AppConfig config;
  config.ask_initial_password = [](QWidget*) -> std::optional<QString> {
    ADD_FAILURE() << "asked although the installation gave a password";
    // Reached only if the test has already failed; it gives the start-up a refusal to work with.
    return std::nullopt;
  };
  TestWindow w;
  auto* root = new AppRoot(config);
  w.add(root);
  root->run_startup_now();
  EXPECT_EQ(root->state(), AppRoot::State::Login);
}

TEST_F(FirstStartTest, NoPasswordGivenMeansNothingIsReachable) {
  AppConfig config;
  config.ask_initial_password = [](QWidget*) -> std::optional<QString> { return std::nullopt; };
  TestWindow w;
  auto* root = new AppRoot(config);
  w.add(root);
  root->run_startup_now();
  EXPECT_EQ(root->state(), AppRoot::State::Error);
  // The login screen is not merely hidden but never created, so there is nothing to sign in to.
  EXPECT_EQ(root->login_screen(), nullptr);
}

TEST_F(FirstStartTest, FirstRunDialogValidatesAndCannotBeDismissed) {
  TestWindow w;
  auto* anchor = new QWidget;
  w.add(anchor);
  PasswordDialog* dialog = make_first_run_dialog(anchor);
  QStringList accepted;
  QObject::connect(dialog, &PasswordDialog::accepted, [&accepted](const QString& p) { accepted << p; });
  dialog->open();
  // A click near the corner and the Escape key are the usual ways to dismiss a dialog; neither may
  // close this one.
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog->is_open());
  EXPECT_TRUE(dialog->close_button()->isHidden());

  // Both entries agree, so only the length can be refused: 5 characters where 6 are needed.
  dialog->fill(QStringLiteral("abcde"), QStringLiteral("abcde"));
  dialog->save_button()->click();
  EXPECT_EQ(dialog->form()->error(), QStringLiteral("Le mot de passe doit avoir au moins 6 caractères."));
  // Six characters pass the length check, and the last letter alone differs, which isolates the
  // second message.
  dialog->fill(QStringLiteral("abcdef"), QStringLiteral("abcdeg"));
  dialog->save_button()->click();
  EXPECT_EQ(dialog->form()->error(), QStringLiteral("Les deux mots de passe ne correspondent pas."));
  // Neither refusal may have emitted accepted(); the list must hold exactly one entry after the
  // valid pair.
  EXPECT_TRUE(accepted.isEmpty());
  dialog->fill(QStringLiteral("abcdef"), QStringLiteral("abcdef"));
  dialog->save_button()->click();
  EXPECT_EQ(accepted, QStringList{"abcdef"});
}

TEST_F(FirstStartTest, UnopenableDatabaseShowsTheStartupCard) {
  // The data folder's place is taken by a file: the database cannot be created.
  std::ofstream(home() / "mg.korindala.app") << "pas un dossier";
  TestWindow w;
  auto* root = new AppRoot(AppConfig{});
  w.add(root);
  root->run_startup_now();
  ASSERT_EQ(root->state(), AppRoot::State::Error);
  EXPECT_FALSE(root->error_view()->error_text().isEmpty());
  // The exact wording is left open: it must only exist and be the same on the card and in the
  // root.
  EXPECT_EQ(root->error_view()->error_text(), root->startup_error());
  EXPECT_EQ(root->error_view()->title_text(), QStringLiteral("Démarrage impossible"));
  EXPECT_NE(root->error_view()->findChild<QLabel*>(QStringLiteral("startup-offline")), nullptr);
}

TEST(Resources, EveryListedIconAndTheStylesheetAreEmbedded) {
  // Qt pixmaps need a GUI application object, even without a window.
  testing::widget_app();
  QFile list(QStringLiteral(":/korindala/icons.txt"));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  int icons = 0;
  for (const QString& line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'))) {
    const QString name = line.trimmed();
    // Blank lines and lines starting with # do not name icons.
    if (name.isEmpty() || name.startsWith(QLatin1Char('#'))) continue;
    ++icons;
    EXPECT_FALSE(icon_pixmap(name, Qt::red, 16).isNull()) << name.toStdString();
  }
  // Guards the loop above, which would check nothing and pass if the list were empty.
  EXPECT_GT(icons, 16);
  // The icon takes the colour asked for, whatever the build renders it from.
  const QImage pencil = icon_pixmap(QStringLiteral("pencil"), QColor(0x12, 0x8a, 0x4b), 48).toImage();
  // One exact match is enough, because smoothed edges blend the colour with transparency; the scan
  // stops at the first.
  bool coloured = false;
  for (int y = 0; y < pencil.height() && !coloured; ++y)
    for (int x = 0; x < pencil.width() && !coloured; ++x)
      coloured = pencil.pixelColor(x, y) == QColor(0x12, 0x8a, 0x4b);
  EXPECT_TRUE(coloured);
  // The combo arrow the stylesheet names.
  EXPECT_FALSE(QImage(QStringLiteral(":/korindala/chevron-down.svg")).isNull());
  const QString qss = themed_stylesheet();
  EXPECT_TRUE(qss.contains(QLatin1String("#d71920")));
  // A $ followed by a lower-case letter would be a theme placeholder that was not replaced by its
  // value.
  EXPECT_FALSE(qss.contains(QRegularExpression(QStringLiteral("\\$[a-z]"))));
  EXPECT_FALSE(emblem_pixmap(64).isNull());
}

TEST(Resources, QtOwnTextsAreInFrench) {
  QApplication& app = testing::widget_app();
  ASSERT_TRUE(install_qt_translation(app));
  // translate() returns the English source text when no translator knows it, so a missing
  // translation shows up as "Cancel".
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Enregistrer sous"));
  // findChildren() returns its own list, so deleting the translators inside the loop does not
  // disturb the iteration.
  for (QTranslator* translator : app.findChildren<QTranslator*>()) {  // the other tests expect none
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

}  // namespace
}  // namespace korindala::ui
