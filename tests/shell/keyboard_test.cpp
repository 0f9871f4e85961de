// Working without the mouse: row actions, dialogs, forms, the sidebar and the screens' keys.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include "foundation/components/button.h"
#include "foundation/components/card.h"
#include "foundation/components/confirm_dialog.h"
#include "foundation/components/data_table.h"
#include "foundation/components/inputs.h"
#include "foundation/components/modal.h"
#include "foundation/components/record_form.h"
#include "foundation/components/register_page.h"
#include "foundation/components/search_box.h"
#include "foundation/components/tab_order.h"
#include "foundation/shell/login_screen.h"
#include "foundation/shell/shell_view.h"
#include "foundation/shell/sidebar.h"
#include "shell_fixture.h"
#include "support/scripted_dialogs.h"

namespace korindala::ui {
namespace {

using foundation::FieldKind;
using foundation::FormValues;
using foundation::SaveResult;
using testing::TestWindow;

QStringList menu_texts(const QMenu* menu) {
  QStringList out;
  for (const QAction* a : menu->actions()) out << a->text();
  return out;
}

// The open row menu, if any.
QMenu* open_menu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void close_menu() {
  if (QMenu* menu = open_menu()) menu->close();
  QCoreApplication::processEvents();
}

// A register of three rows: "Voir" on every row, the danger "Archiver" for writers only and
// never on the archived second row.
class Register : public RegisterPage {
 public:
  explicit Register(const foundation::SessionUser& user, bool row_handler = true)
      : RegisterPage(user, {.name = "things", .title = "Choses", .new_label = "Nouvelle chose"}) {
    set_columns({{"Nom", 0, "name", {}}});
    add_action(row_action("eye", "Voir", [this](int r) { log << QStringLiteral("Voir %1").arg(r); }));
    add_write_action(row_action(
        "archive", "Archiver", [this](int r) { log << QStringLiteral("Archiver %1").arg(r); }, true,
        [](int r) { return r != 1; }));
    if (row_handler) set_row_handler([this](int r) { log << QStringLiteral("Ouvrir %1").arg(r); });
    show_rows(3, [](int r, const QString&) { return QStringLiteral("Chose %1").arg(r); });
  }
  QStringList log;
};

struct RegisterWindow {
  TestWindow w;
  Register* page;
  explicit RegisterWindow(const QString& role, bool row_handler = true) {
    page = new Register(testing::user_with_role(role), row_handler);
    w.add(page);
    w.window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w.window));
  }
  QTableView* view() const { return page->table()->view(); }
  void go_to_row(int row) {
    view()->setFocus(Qt::TabFocusReason);
    view()->setCurrentIndex(view()->model()->index(row, 0));
  }
};

// The row menu opens from Shift+F10, the Menu key and a right-click, on the row in question,
// offers exactly the row's buttons (so what the role allows) and runs the chosen one.
TEST(RowActionsByKeyboard, MenuOffersTheRowsOwnActions) {
  RegisterWindow admin(QStringLiteral("ADMIN"));
  admin.go_to_row(0);
  QTest::keyClick(admin.view(), Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_NE(open_menu(), nullptr);
  EXPECT_EQ(menu_texts(open_menu()), (QStringList{"Voir", "Archiver"}));
  open_menu()->actions().at(1)->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(admin.page->log, QStringList{"Archiver 0"});
  close_menu();

  admin.go_to_row(1);  // archived: no "Archiver" button, no such menu item
  QTest::keyClick(admin.view(), Qt::Key_Menu);
  ASSERT_NE(open_menu(), nullptr);
  EXPECT_EQ(menu_texts(open_menu()), QStringList{"Voir"});
  close_menu();

  const QPoint third = admin.view()->visualRect(admin.view()->model()->index(2, 0)).center();
  QContextMenuEvent right_click(QContextMenuEvent::Mouse, third, admin.view()->viewport()->mapToGlobal(third));
  QApplication::sendEvent(admin.view()->viewport(), &right_click);
  ASSERT_NE(open_menu(), nullptr);
  open_menu()->actions().at(0)->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(admin.page->log.last(), "Voir 2");
  close_menu();

  RegisterWindow reader(QStringLiteral("LECTURE"));
  reader.go_to_row(0);
  QTest::keyClick(reader.view(), Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_NE(open_menu(), nullptr);
  EXPECT_EQ(menu_texts(open_menu()), QStringList{"Voir"});
  close_menu();
}

// Enter runs the main action (the row's own, else its first button); Delete runs the row's
// danger action, and nothing where the row or the role has none.
TEST(RowActionsByKeyboard, EnterOpensAndDeleteRunsTheDangerAction) {
  struct Case {
    const char* role;
    bool row_handler;
    int row;
    QStringList expected;
  };
  const Case cases[] = {
      {"ADMIN", true, 2, {"Ouvrir 2", "Archiver 2"}},
      {"ADMIN", false, 0, {"Voir 0", "Archiver 0"}},
      {"ADMIN", true, 1, {"Ouvrir 1"}},  // archived row: Delete does nothing
      {"LECTURE", true, 0, {"Ouvrir 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.role).arg(c.row_handler).arg(c.row).toStdString());
    RegisterWindow f(QString::fromLatin1(c.role), c.row_handler);
    f.go_to_row(c.row);
    QTest::keyClick(f.view(), Qt::Key_Return);
    QTest::keyClick(f.view(), Qt::Key_Delete);
    EXPECT_EQ(f.page->log, c.expected);
  }
}

// Tab moves on to the next control instead of walking the cells.
TEST(DataTableKeyboard, TabLeavesTheTable) {
  TestWindow w;
  auto* before = new QLineEdit;
  auto* table = new DataTable({{"Nom", 0, "name", {}}, {"Code", 100, "code", {}}});
  table->set_source(3, [](int r, const QString& key) { return key + QString::number(r); });
  auto* after = new QLineEdit;
  w.add(before);
  w.add(table);
  w.add(after);
  w.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  table->view()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(table->view(), Qt::Key_Tab);
  EXPECT_TRUE(after->hasFocus());
  QTest::keyClick(after, Qt::Key_Backtab);
  EXPECT_TRUE(table->view()->hasFocus());
  QTest::keyClick(table->view(), Qt::Key_Backtab);
  EXPECT_TRUE(before->hasFocus());
}

// A block placed above others but created after them (a screen's own panel over the frame's
// search) still comes first in Tab order; hidden controls are passed by.
TEST(DataTableKeyboard, TabOrderFollowsTheLayoutNotTheCreation) {
  TestWindow w;
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  auto* search = new QLineEdit;  // created first, laid out last
  auto* panel = new QWidget;
  auto* row = new QHBoxLayout(panel);
  auto* second = new Button(QStringLiteral("Délivrer"));  // created before the field left of it
  auto* hidden = new QLineEdit;
  auto* first = new QLineEdit;
  row->addWidget(first);
  row->addWidget(hidden);
  row->addWidget(second);
  hidden->hide();
  column->addWidget(panel);
  column->addWidget(search);
  w.add(page);
  w.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  order_tabs_by_layout(page);
  first->setFocus(Qt::TabFocusReason);
  QTest::keyClick(first, Qt::Key_Tab);
  EXPECT_TRUE(second->hasFocus());
  QTest::keyClick(second, Qt::Key_Tab);
  EXPECT_TRUE(search->hasFocus());
}

const foundation::RecordSpec& note_spec() {
  static const foundation::RecordSpec spec("notes", {
      {"Note", {}, 2, {
          {.column = "title", .label = "Titre", .required = true},
          {.column = "place", .label = "Lieu", .required = true},
          {.column = "text", .label = "Texte", .kind = FieldKind::TextArea, .span = 2},
      }},
  });
  return spec;
}

// Closing a dialog gives the focus back to what opened it; Enter on a focused button presses it;
// Ctrl+Enter saves from a text area that keeps Enter for its lines; a refused save puts the
// cursor in the first field in error.
TEST(DialogKeyboard, FocusReturnsAndFormsSaveFromTheKeyboard) {
  TestWindow w;
  auto* opener = new Button(QStringLiteral("Nouvelle note"));
  w.add(opener);
  w.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  QList<FormValues> saves;
  auto* dialog = new FormDialog(opener, note_spec(), QStringLiteral("Note"), QString(), QStringLiteral("Enregistrer"));
  dialog->set_save([&saves](const FormValues& v) {
    SaveResult r;
    if (v.value("place").trimmed().isEmpty()) r.error = QStringLiteral("Le lieu est obligatoire.");
    else saves << v;
    return r;
  });
  QObject::connect(opener, &QPushButton::clicked, dialog, [dialog] {
    dialog->load(note_spec().defaults());
    dialog->open();
  });
  opener->setFocus(Qt::TabFocusReason);
  QTest::keyClick(opener, Qt::Key_Return);
  ASSERT_TRUE(dialog->is_open());
  auto* title = dialog->form()->input("title");
  auto* text = qobject_cast<QPlainTextEdit*>(dialog->form()->input("text"));
  EXPECT_TRUE(title->hasFocus());

  QTest::keyClicks(title, "Reunion");
  text->setFocus();
  QTest::keyClicks(text, "ligne 1");
  QTest::keyClick(text, Qt::Key_Return);
  QTest::keyClicks(text, "ligne 2");
  QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(dialog->is_open());  // refused: the place is missing
  EXPECT_TRUE(saves.isEmpty());
  EXPECT_TRUE(dialog->form()->input("place")->hasFocus());

  QTest::keyClicks(dialog->form()->input("place"), "Bureau");
  text->setFocus();
  QTest::keyClick(text, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  ASSERT_EQ(saves.size(), 1);
  EXPECT_EQ(saves[0].value("text"), "ligne 1\nligne 2");
  EXPECT_FALSE(dialog->is_open());
  EXPECT_TRUE(opener->hasFocus());
  delete dialog;
}

// A destructive question starts on its safe answer: Enter by habit keeps things as they are;
// Tab then Enter confirms. A question that destroys nothing starts on its confirming answer.
TEST(DialogKeyboard, DestructiveQuestionStartsOnItsSafeAnswer) {
  TestWindow w;
  auto* row = new QLineEdit;
  w.add(row);
  w.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  row->setFocus();
  const auto answer_with = [](QList<Qt::Key> keys) {
    QTimer::singleShot(0, [keys] {
      for (Qt::Key key : keys) QTest::keyClick(QApplication::focusWidget(), key);
    });
  };
  answer_with({Qt::Key_Return});
  EXPECT_FALSE(confirm_in_window(row, QStringLiteral("Supprimer « Rakoto » ?")));
  EXPECT_TRUE(row->hasFocus());
  answer_with({Qt::Key_Tab, Qt::Key_Return});
  EXPECT_TRUE(confirm_in_window(row, QStringLiteral("Supprimer « Rakoto » ?")));
  EXPECT_TRUE(row->hasFocus());
  ConfirmOptions mild;
  mild.danger = false;
  answer_with({Qt::Key_Return});
  EXPECT_TRUE(confirm_in_window(row, QStringLiteral("Continuer ?"), mild));
}

// Ctrl+F reaches the search the clerk sees: on a tab that hides the register's own search, the
// tab's search takes it, never the hidden one.
TEST(RegisterKeyboard, FindGoesToTheVisibleSearch) {
  RegisterWindow f(QStringLiteral("ADMIN"));
  auto* tab_search = new SearchBox(QStringLiteral("Rechercher un service…"));
  f.page->column()->insertWidget(0, tab_search);
  f.page->card()->hide();
  QCoreApplication::processEvents();
  QTest::keyClick(&f.w.window, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(tab_search->hasFocus());
  f.page->card()->show();
  QTest::keyClick(tab_search, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(f.page->search_box()->hasFocus());
}

class ShellKeyboardTest : public testing::ShellTest {
 protected:
  // Every screen a field to type in, and longer than the window.
  AppRoot* shell_root(TestWindow& w) {
    data_->setting("require_login", "0");
    AppConfig config;
    const PageRegistry standard = PageRegistry::standard();
    for (const PageSpec& spec : standard.pages())
      config.pages.set_factory(spec.key, [](ShellServices&) -> QWidget* {
        auto* page = new QWidget;
        (new QVBoxLayout(page))->addWidget(new QLineEdit, 0, Qt::AlignTop);
        page->setMinimumHeight(3000);  // longer than the window: the content scrolls
        return page;
      });
    AppRoot* root = start_root(w, std::move(config));
    w.window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w.window));
    return root;
  }
};

// Ctrl+1…9 reach the sidebar's sections, the arrows walk its items and Enter opens one; F6
// goes back and forth between the sidebar and the screen; every screen opens at its top.
TEST_F(ShellKeyboardTest, SidebarByKeysAndScreensOpenAtTheirTop) {
  TestWindow w(1366, 768);
  AppRoot* root = shell_root(w);
  ShellView* shell = root->shell_view();
  ASSERT_NE(shell, nullptr);
  Sidebar* sidebar = shell->sidebar();
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shell, Qt::Key_2, Qt::ControlModifier);
  EXPECT_TRUE(sidebar->item("census")->hasFocus());
  EXPECT_TRUE(sidebar->item("census")->toolTip().contains("Ctrl+2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_TRUE(sidebar->item("households")->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_TRUE(sidebar->item("dashboard")->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::ControlModifier);
  EXPECT_TRUE(sidebar->item("documents")->hasFocus());

  // A long screen scrolled down, then another one chosen from the keyboard.
  auto* scroll = shell->findChild<QScrollArea*>("content-scroll");
  QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 1500);
  scroll->verticalScrollBar()->setValue(1500);
  ASSERT_GT(scroll->verticalScrollBar()->value(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(shell->current_page(), "documents");
  QCoreApplication::processEvents();
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_TRUE(shell->page_widget()->isAncestorOf(QApplication::focusWidget()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  EXPECT_TRUE(sidebar->item("documents")->hasFocus());
}

// Ctrl+P presses the "Imprimer" button of the open dialog, else of the screen, and never one
// that is out of sight.
TEST_F(ShellKeyboardTest, CtrlPPrintsWhatIsInSight) {
  TestWindow w;
  AppRoot* root = shell_root(w);
  ShellView* shell = root->shell_view();
  QWidget* page = shell->page_widget();
  int screen_prints = 0, hidden_prints = 0, dialog_prints = 0;
  auto* hidden = new Button(QStringLiteral("Imprimer le registre"), QStringLiteral("secondary"), page);
  hidden->hide();
  QObject::connect(hidden, &QPushButton::clicked, [&] { ++hidden_prints; });
  auto* print = new Button(QStringLiteral("Imprimer"), QStringLiteral("secondary"));
  page->layout()->addWidget(print);
  QObject::connect(print, &QPushButton::clicked, [&] { ++screen_prints; });
  QCoreApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shell, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(screen_prints, 1);
  EXPECT_EQ(hidden_prints, 0);

  Modal dialog(page, QStringLiteral("Aperçu"));
  auto* dialog_print = new Button(QStringLiteral("Imprimer…"));
  dialog.add_footer(dialog_print);
  QObject::connect(dialog_print, &QPushButton::clicked, [&] { ++dialog_prints; });
  dialog.open();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(dialog_prints, 1);
  EXPECT_EQ(screen_prints, 1);
}

// After the first-run dialog the identifier is already right: the cursor waits in the password.
// Every later start focuses the identifier.
TEST(LoginKeyboard, FirstRunStartsOnThePassword) {
  TestWindow w;
  auto* login = new LoginScreen({});
  login->start_on_password();
  w.add(login);
  w.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  EXPECT_TRUE(login->password_input()->hasFocus());

  TestWindow later;
  auto* usual = new LoginScreen({});
  later.add(usual);
  later.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&later.window));
  EXPECT_TRUE(usual->username_input()->hasFocus());
}

}  // namespace
}  // namespace korindala::ui
