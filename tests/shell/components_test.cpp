/*
 * Drives the dialogs, forms, inputs and tables with simulated mouse, key and wheel events, then
 * checks their state, their geometry and the callbacks they ran. The form and table fixtures place
 * their widgets in a TestWindow and record what happens in counters or row lists that the tests
 * read. Tests of single inputs without a window call widget_app() first, since Qt needs an
 * application object before any widget. Layout and focus changes may wait in the event queue, so
 * several tests process events before they measure. The search index and the breakpoints are
 * checked as plain functions, without widgets.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTableView>

#include "foundation/components/button.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "foundation/components/modal.h"
#include "foundation/look/responsive.h"
#include "shell_fixture.h"

namespace korindala::ui {
namespace {

using testing::TestWindow;

TEST(Modal, BackdropCloseButtonAndEscapeCloseButAPressOnTheCardDoesNot) {
  TestWindow w;
  auto* anchor = new QLabel(QStringLiteral("écran"));
  w.add(anchor);
  Modal modal(anchor, QStringLiteral("Titre"));
  modal.body()->addWidget(new TextInput);
  QSignalSpy closed(&modal, &Modal::closed);

  modal.open();
  // The press goes to the modal itself, at a point inside the card, so the modal has to tell the
  // card's area from the backdrop by position.
  QTest::mouseClick(&modal, Qt::LeftButton, {}, modal.card()->geometry().center());
  EXPECT_TRUE(modal.is_open());
  // A point near the window's corner, outside the centred card, counts as the backdrop.
  QTest::mouseClick(&modal, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(modal.is_open());

  modal.open();
  EXPECT_EQ(modal.close_button()->accessibleName(), QStringLiteral("Fermer"));
  modal.close_button()->click();
  EXPECT_FALSE(modal.is_open());

  modal.open();
  // Escape goes to the focused widget, as a real key press would, so it also has to get past the
  // text input. The modal receives it directly only if nothing has the focus.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &modal, Qt::Key_Escape);
  EXPECT_FALSE(modal.is_open());
  // One signal for each way of closing used so far: backdrop, close button and Escape.
  EXPECT_EQ(closed.count(), 3);

  // A dialog that may not be dismissed ignores both the backdrop and Escape, so it is still open
  // after the two attempts.
  modal.set_dismissable(false);
  modal.open();
  QTest::mouseClick(&modal, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::keyClick(&modal, Qt::Key_Escape);
  EXPECT_TRUE(modal.is_open());
}

TEST(Modal, KeyboardFocusStaysInsideTheOpenDialog) {
  TestWindow w;
  auto* behind = new TextInput;
  w.add(behind);
  // A widget reports the focus only while its window is active, so the checks below depend on
  // this.
  w.window.activateWindow();
  Modal modal(behind, QStringLiteral("Titre"));
  auto* inside = new TextInput;
  modal.body()->addWidget(inside);
  modal.open();
  QCoreApplication::processEvents();
  EXPECT_TRUE(inside->hasFocus());
  // Tries to move the focus to a field behind the dialog. The modal may react through the event
  // queue, hence the processing before the check.
  behind->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_FALSE(behind->hasFocus());
  // Once the dialog is closed the same request must succeed, which shows that the focus is no
  // longer held.
  modal.close_modal();
  behind->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(behind->hasFocus());
}

TEST(Modal, CoversTheWindowAndKeepsWithinWidthAndHeight) {
  TestWindow w(1440, 800);
  auto* anchor = new QLabel;
  w.add(anchor);
  Modal modal(anchor, QStringLiteral("Long"));
  // Sixty inputs are taller than the 800 pixel window, so the height limit really applies: the
  // card may take 94 % of it, 752 pixels.
  for (int i = 0; i < 60; ++i) modal.body()->addWidget(new TextInput);
  modal.open();
  QCoreApplication::processEvents();
  EXPECT_EQ(modal.geometry(), w.window.rect());
  EXPECT_LE(modal.card()->height(), int(800 * 0.94));
  EXPECT_EQ(modal.card()->width(), 900);
  modal.set_max_width(560);
  EXPECT_EQ(modal.card()->width(), 560);
  // Full screen overrides the width of 560 set just before; otherwise the card would stay narrow
  // in the 1440 pixel window.
  modal.set_full_screen(true);
  EXPECT_GT(modal.card()->width(), 1400);
}

TEST(Modal, GoesAwayWithTheScreenThatOpenedIt) {
  TestWindow w;
  auto* anchor = new QLabel;
  w.add(anchor);
  // On the heap, unlike in the tests above, because deleting the anchor is expected to destroy it.
  // The QPointer turns null when that happens.
  QPointer<Modal> modal = new Modal(anchor, QStringLiteral("x"));
  modal->open();
  delete anchor;
  // Delivers pending deleteLater() requests at once; they would otherwise wait for an event loop
  // that this test never enters.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(modal.isNull());
}

// A form with two fields, a text area and its main button.
struct FormFixture {
  // Declared first because members are initialised in order: the window has to exist before the
  // widgets created below it.
  TestWindow w;
  Form* form = new Form;
  TextInput* name = new TextInput;
  TextArea* notes = new TextArea(3);
  DateInput* date = new DateInput;
  Button* save = new Button(QStringLiteral("Enregistrer"));
  int saves = 0;
  FormFixture() {
    FormGrid* grid = form->add_grid(2);
    form->add_field(grid, QStringLiteral("name"), QStringLiteral("Nom"), name, 1, true);
    form->add_field(grid, QStringLiteral("date"), QStringLiteral("Date"), date);
    form->add_field(grid, QStringLiteral("notes"), QStringLiteral("Notes"), notes, 2);
    form->set_submit_button(save);
    // Counts clicks on the button, so a submit through the form is counted only if it really goes
    // through its main button. The lambda keeps a pointer to this fixture, which must therefore
    // stay where it is.
    QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
    w.add(form);
    w.add(save);
  }
};

TEST(Form, EnterInALineSubmitsLikeTheMainButtonButNotInATextArea) {
  FormFixture f;
  QTest::keyClick(f.name, Qt::Key_Return);
  EXPECT_EQ(f.saves, 1);
  // In a text area the key belongs to the text: the count stays at 1 and the area receives a line
  // break.
  QTest::keyClick(f.notes, Qt::Key_Return);
  EXPECT_EQ(f.saves, 1);
  EXPECT_EQ(f.notes->toPlainText(), QStringLiteral("\n"));

  f.save->set_loading(true);  // a save in progress is not started twice
  QTest::keyClick(f.name, Qt::Key_Enter);
  EXPECT_EQ(f.saves, 1);
  f.save->set_loading(false);
  QTest::keyClick(f.name, Qt::Key_Enter);
  EXPECT_EQ(f.saves, 2);
}

TEST(Form, UnreadableDateStopsTheSubmitWithItsMessage) {
  FormFixture f;
  // setText stands for what a user types, here a day that February does not have; set_value below
  // takes the stored form, year first.
  f.date->setText(QStringLiteral("31/02/2026"));
  EXPECT_FALSE(f.form->submit());
  EXPECT_EQ(f.saves, 0);
  EXPECT_FALSE(f.form->field(QStringLiteral("date"))->error().isEmpty());
  // The message from the failed attempt has to be gone after a valid submit, or the user would see
  // an error on a saved form.
  f.date->set_value(QStringLiteral("2026-02-28"));
  EXPECT_TRUE(f.form->submit());
  EXPECT_EQ(f.saves, 1);
  EXPECT_TRUE(f.form->field(QStringLiteral("date"))->error().isEmpty());
}

TEST(Form, ValuesRoundTripAndTheErrorBoxShowsOnlyWithAText) {
  FormFixture f;
  // The form has no field named "other", so that entry is dropped. The date field keeps only the
  // day of a full stamp, and the notes, which are not given, come back as an empty string and not
  // as a missing key.
  f.form->set_values({{"name", "Rasoa"}, {"date", "2026-03-05 14:22:10"}, {"other", "ignoré"}});
  EXPECT_EQ(f.form->values(), (QMap<QString, QString>{{"name", "Rasoa"}, {"date", "2026-03-05"}, {"notes", ""}}));
  auto* box = f.form->findChild<QLabel*>(QStringLiteral("form-error"));
  EXPECT_TRUE(box->isHidden());
  f.form->set_error(QStringLiteral("L'adresse du ménage est obligatoire."));
  EXPECT_FALSE(box->isHidden());
  EXPECT_EQ(box->text(), QStringLiteral("L'adresse du ménage est obligatoire."));
}

TEST(Inputs, TextValuesOfEveryControl) {
  testing::widget_app();
  SelectInput select(std::vector<SelectInput::Option>{{"ACTIF", "Actif"}, {"TERMINE", "Terminé"}});
  select.set_value(QStringLiteral("TERMINE"));
  EXPECT_EQ(input_value(&select), QStringLiteral("TERMINE"));
  select.set_value(QStringLiteral("ANCIEN"));  // a stored value outside the list is kept
  EXPECT_EQ(select.value(), QStringLiteral("ANCIEN"));

  DateInput date;
  // An empty date is valid in itself; it is not treated as an unreadable one.
  EXPECT_EQ(date.value(), QString());
  EXPECT_TRUE(date.is_valid());
  // A year of two digits is refused, not completed, so a half-typed date cannot pass for another
  // year.
  date.setText(QStringLiteral("05/03/20"));
  EXPECT_FALSE(date.is_valid());
  date.set_value(QStringLiteral("2026-03-05"));
  // The minimum also applies to a value set before it: 5 March is readable but falls one day short
  // of 6 March.
  date.set_minimum(QStringLiteral("2026-03-06"));
  EXPECT_FALSE(date.is_valid());

  TimeInput time;
  time.set_value(QStringLiteral("09:30"));
  EXPECT_EQ(time.value(), QStringLiteral("09:30"));
  time.setText(QStringLiteral("25:00"));
  EXPECT_FALSE(time.is_valid());

  NumberInput number;
  QTest::keyClicks(&number, QStringLiteral("-3a,5"));
  EXPECT_EQ(number.text(), QStringLiteral("35"));  // a minimum of 0 refuses the sign; whole numbers only
}

// A wheel notch over a select, focused or not, scrolls the page under it and never changes the
// choice: a notch over a movement's type once turned an arrival into a departure.
TEST(Inputs, WheelOverASelectScrollsThePageAndKeepsTheChoice) {
  TestWindow w(600, 300);
  auto* area = new QScrollArea;
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  auto* select = new SelectInput(std::vector<SelectInput::Option>{{"ARRIVEE", "Arrivée"}, {"DEPART", "Départ"}, {"DECES", "Décès"}});
  column->addWidget(select);
  // Makes the page far taller than the 300 pixel window; without it there would be nothing to
  // scroll.
  column->addSpacing(2000);
  area->setWidget(page);
  area->setWidgetResizable(true);
  w.add(area);
  select->set_value(QStringLiteral("ARRIVEE"));

  // The unfocused pass runs first because nothing in the loop takes the focus away again.
  for (const bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    if (focused) select->setFocus();
    // Back to the top, so that the second pass has to scroll by itself to satisfy the check.
    area->verticalScrollBar()->setValue(0);
    const QPoint at = select->rect().center();
    // An angle of -120 is one notch of an ordinary wheel, turned to scroll down.
    QWheelEvent notch(at, select->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // The select gets the event first; the page moves only if the notch is passed on to the scroll
    // area.
    QApplication::sendEvent(select, &notch);
    EXPECT_EQ(select->value(), QStringLiteral("ARRIVEE"));
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
  }
  // The arrow keys, while it has the focus, still choose.
  QTest::keyClick(select, Qt::Key_Down);
  EXPECT_EQ(select->value(), QStringLiteral("DEPART"));
}

TEST(ButtonLoading, DisablesAndRestoresTheFormerState) {
  testing::widget_app();
  Button b(QStringLiteral("Enregistrer"));
  b.set_loading(true);
  EXPECT_FALSE(b.isEnabled());
  b.set_loading(false);
  EXPECT_TRUE(b.isEnabled());
  // A button that was already disabled must stay so after loading: ending it restores the earlier
  // state and does not simply enable the button.
  b.setEnabled(false);
  b.set_loading(true);
  b.set_loading(false);
  EXPECT_FALSE(b.isEnabled());
}

// Three rows of two columns with one action per row.
struct TableFixture {
  TestWindow w;
  QStringList names{"RAKOTO", "RASOA", "RANDRIA"};
  DataTable* table;
  // Source rows passed to the handlers, in order: opened for clicks on a row, viewed for its
  // action.
  std::vector<int> opened, viewed;
  TableFixture(int width = 1440) : w(width) {
    table = new DataTable({{QStringLiteral("Nom"), 0, QStringLiteral("name"), {}},
                           {QStringLiteral("Code"), 120, QStringLiteral("code"), {}}});
    table->set_actions({{QStringLiteral("eye"), QStringLiteral("Voir"), [this](int r) { viewed.push_back(r); }, false, {}}});
    table->set_row_handler([this](int r) { opened.push_back(r); });
    // The table asks for its cells by row and column key, so the source reads names from this
    // fixture whenever it is called. The row count is fixed at this call.
    table->set_source(int(names.size()), [this](int r, const QString& key) {
      return key == u"name" ? names[r] : QStringLiteral("POP-%1").arg(r);
    });
    w.add(table);
  }
  // Takes a row as displayed, which differs from the source row once a filter is set. The point is
  // relative to the view's viewport, so clicks must be sent there and not to the table.
  QPoint cell_centre(int view_row, int column) const {
    return table->view()->visualRect(table->model()->index(view_row, column)).center();
  }
};

TEST(DataTable, RowActionsDoNotOpenTheRowAndRowClicksDo) {
  TableFixture f;
  // Row 1, action 0. Only the action's handler may run; opening the row as well would take the
  // user away from what was asked.
  QTest::mouseClick(f.table->view()->viewport(), Qt::LeftButton, {}, f.table->action_rect(1, 0).center());
  EXPECT_EQ(f.viewed, std::vector<int>{1});
  EXPECT_TRUE(f.opened.empty());
  QTest::mouseClick(f.table->view()->viewport(), Qt::LeftButton, {}, f.cell_centre(2, 0));
  EXPECT_EQ(f.opened, std::vector<int>{2});
  EXPECT_EQ(f.viewed.size(), 1u);
}

TEST(DataTable, FilterKeepsSourceRowsAndEmptyTableShowsItsText) {
  TableFixture f;
  EXPECT_EQ(f.table->model()->index(1, 1).data().toString(), QStringLiteral("POP-1"));
  EXPECT_TRUE(f.table->empty_state()->isHidden());
  QSignalSpy count(f.table, &DataTable::visible_count_changed);
  // The predicate receives source rows. Only RANDRIA, source row 2, begins with RAN, so it becomes
  // the single visible row 0.
  f.table->set_filter([&f](int r) { return f.names[r].startsWith(QLatin1String("RAN")); });
  EXPECT_EQ(f.table->visible_row_count(), 1);
  EXPECT_EQ(count.last().first().toInt(), 1);
  QTest::mouseClick(f.table->view()->viewport(), Qt::LeftButton, {}, f.cell_centre(0, 0));
  EXPECT_EQ(f.opened, std::vector<int>{2});  // the source row, not the view row

  // A filter that lets nothing through brings up the empty state with its default texts, although
  // the source still holds three rows.
  f.table->set_filter([](int) { return false; });
  EXPECT_FALSE(f.table->empty_state()->isHidden());
  EXPECT_EQ(f.table->empty_state()->title(), QStringLiteral("Aucune donnée"));
  EXPECT_EQ(f.table->empty_state()->text(), QStringLiteral("Aucun résultat"));
  f.table->set_empty_text(QStringLiteral("Aucun rendez-vous ou événement planifié."));
  EXPECT_EQ(f.table->empty_text(), QStringLiteral("Aucun rendez-vous ou événement planifié."));
}

// A register-like table: a stretching name column, two sampled columns, two secondary ones and
// three row actions.
struct WideTableFixture {
  TestWindow w;
  // Two long names that differ only near their end, so a cut name would make the two rows look the
  // same, and a short one.
  QStringList names{"RAKOTOMALALA Jean-Baptiste Andrianirina", "RAKOTOMALALA Jean-Baptiste Andrianina", "RABE"};
  DataTable* table;
  explicit WideTableFixture(int width) : w(width) {
    auto column = [](const char* label, int width, const char* key, bool secondary = false) {
      TableColumn c{QString::fromUtf8(label), width, QString::fromLatin1(key), {}};
      c.secondary = secondary;
      return c;
    };
    table = new DataTable({column("Nom", 0, "name"), column("Code", 145, "code"),
                           column("Lien", 130, "relation", true), column("CIN", 135, "cin"),
                           column("Profession", 160, "profession", true)});
    std::vector<RowAction> actions;
    for (const char* icon : {"eye", "pencil", "archive"}) actions.push_back(row_action(QString::fromLatin1(icon), {}, [](int) {}));
    table->set_actions(std::move(actions));
    table->set_source(int(names.size()), [this](int r, const QString& key) {
      if (key == u"name") return names[r];
      if (key == u"relation") return QStringLiteral("Sans lien de parenté");
      if (key == u"cin") return QStringLiteral("101 211 045 678");
      if (key == u"profession") return QStringLiteral("Enseignant chercheur");
      return QStringLiteral("POP-%1").arg(r, 6, 10, QLatin1Char('0'));
    });
    w.add(table);
    // Lets the layout settle, so that the tests read final column widths.
    QCoreApplication::processEvents();
  }
  // Width the longest name needs: its text measured at 13 pixels, plus 24 pixels around it. The
  // tests compare it with column 0, so it must follow any change to the table's cell font or
  // padding.
  int name_needs() const {
    QFont f = table->view()->font();
    f.setPixelSize(13);
    int widest = 0;
    for (const QString& n : names) widest = std::max(widest, QFontMetrics(f).horizontalAdvance(n));
    return widest + 24;
  }
  // Sum of the columns in view. Hidden ones are left out, since they take no room on screen; a sum
  // within the viewport means nothing is cut off at the right.
  int shown_width() const {
    int total = 0;
    for (int c = 0; c < table->model()->columnCount(); ++c)
      if (!table->view()->isColumnHidden(c)) total += table->view()->columnWidth(c);
    return total;
  }
};

TEST(DataTable, NameColumnIsNeverCutWhileOthersHaveRoom) {
  WideTableFixture f(1440);
  QTableView* view = f.table->view();
  EXPECT_GE(view->columnWidth(0), f.name_needs());
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(f.table->column_shown(c)) << c;
  // Sampled columns take their content, not their nominal width.
  EXPECT_LT(view->columnWidth(1), 145);
  // A maximum of 0 means that the scroll bar has nowhere to go: the whole table fits.
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
  EXPECT_LE(f.shown_width(), view->viewport()->width());
}

TEST(DataTable, NarrowWindowsHideSecondaryColumnsBeforeScrolling) {
  WideTableFixture f(900);
  QTableView* view = f.table->view();
  EXPECT_FALSE(f.table->column_shown(4));  // the rightmost secondary goes first
  // Column 3 is not marked secondary, so it stays although it lies further right than the other
  // secondary column.
  EXPECT_TRUE(f.table->column_shown(3));
  EXPECT_GE(view->columnWidth(0), f.name_needs());
  // Column 5 holds the actions, after the five data columns 0 to 4. Three actions of 36 pixels
  // need 108.
  EXPECT_GE(view->columnWidth(5), 3 * 36);  // the actions stay, whole
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);

  // With 200 pixels less, both secondary columns, 2 and 4, have to go.
  WideTableFixture narrow(700);
  EXPECT_FALSE(narrow.table->column_shown(2));
  EXPECT_FALSE(narrow.table->column_shown(4));
  EXPECT_LE(narrow.shown_width(), narrow.table->view()->viewport()->width());
}

// At every width an office window takes, the column that names the row keeps its content (up
// to about forty characters) and every action of every row can be reached where it is drawn:
// other columns hide first, and a table that must scroll sideways pins its actions at the right.
TEST(DataTable, TheNameKeepsItsContentAndTheActionsStayInSightAtEveryWidth) {
  for (const int width : {300, 680, 900, 1100, 1440}) {
    SCOPED_TRACE(width);
    WideTableFixture f(width);
    QTableView* view = f.table->view();
    QFont cell = view->font();
    cell.setPixelSize(13);
    // Room for forty average characters plus the same 24 pixels as name_needs(). The smaller of
    // the two is required, so a very long name is not held to its full width.
    const int forty = QFontMetrics(cell).averageCharWidth() * 40 + 24;
    EXPECT_GE(view->columnWidth(0), std::min(f.name_needs(), forty));
    EXPECT_GE(view->visualRect(f.table->model()->index(0, 0)).left(), 0);  // never scrolled away
    // Actions may be drawn in a different place when pinned, so their rectangles are checked
    // against the area that holds them at that moment.
    const QWidget* port = f.table->actions_viewport();
    for (int a = 0; a < 3; ++a) EXPECT_TRUE(port->rect().contains(f.table->action_rect(0, a))) << a;
    EXPECT_EQ(f.table->actions_pinned(), view->horizontalScrollBar()->maximum() > 0);
    // Of the widths tried only 300 pins the actions; 680 is the first that must fit without
    // scrolling.
    EXPECT_EQ(f.table->actions_pinned(), width < 680);
  }
}

// Each action keeps its own place on every row: where an action does not apply its slot stays
// empty, so the same place never edits one row and deletes the next.
TEST(DataTable, EachActionHasAFixedSlot) {
  TableFixture f;
  std::vector<int> ran;
  // Replaces the fixture's single action. Each run is noted as 10 or 20 plus the row, which tells
  // both the action and the row. The printer does not apply to row 1.
  f.table->set_actions({row_action(QStringLiteral("printer"), QStringLiteral("Reçu"), [&](int r) { ran.push_back(10 + r); },
                                   false, [](int r) { return r != 1; }),
                        row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [&](int r) { ran.push_back(20 + r); })});
  // The list holds action indexes, not positions: the pencil keeps index 1 although it is the only
  // action on this row.
  EXPECT_EQ(f.table->visible_actions(1), std::vector<int>{1});
  // Moves row 1's rectangle up or down to row 0, so equality means the same left edge and the same
  // size.
  EXPECT_EQ(f.table->action_rect(0, 1), f.table->action_rect(1, 1).translated(0, f.table->action_rect(0, 1).y() -
                                                                                     f.table->action_rect(1, 1).y()));
  // A click on the empty first slot of row 1 runs nothing; the second slot edits.
  QTest::mouseClick(f.table->actions_viewport(), Qt::LeftButton, {}, f.table->action_rect(1, 0).center());
  EXPECT_TRUE(ran.empty());
  QTest::mouseClick(f.table->actions_viewport(), Qt::LeftButton, {}, f.table->action_rect(1, 1).center());
  // 21 is the pencil, 20, on row 1.
  EXPECT_EQ(ran, std::vector<int>{21});
}

TEST(DataTable, ATableFittedToItsRowsKeepsRoomForTheSidewaysScrollBar) {
  WideTableFixture f(300);
  f.table->set_fit_to_rows(true);
  QCoreApplication::processEvents();
  QTableView* view = f.table->view();
  // The check below means something only if the table really scrolls sideways, so the test stops
  // here if it does not.
  ASSERT_GT(view->horizontalScrollBar()->maximum(), 0);
  const QRect last = view->visualRect(f.table->model()->index(2, 0));
  // The last of the three rows must end within the viewport, which is shorter while the scroll bar
  // is shown.
  EXPECT_LE(last.bottom(), view->viewport()->height());
}

TEST(SearchIndex, MatchesWithinOneFieldOnly) {
  SearchIndex index;
  // One list of fields per row; the row numbers used in matches() are those given here.
  index.build(2, [](int r) {
    return r == 0 ? QStringList{"MEN-2026-0001", "Analakely"} : QStringList{"MEN-2026-0002", "Ambohitsoa"};
  });
  // Part of a word is enough, and capitals do not matter.
  EXPECT_TRUE(index.matches(0, QStringLiteral("analak")));
  // This text exists only if the end of the code is joined to the start of the place name, so the
  // index must keep fields apart.
  EXPECT_FALSE(index.matches(0, QStringLiteral("0001analakely")));
  // An empty search keeps the row, while a row that was never indexed, such as 5 out of 2, does
  // not match.
  EXPECT_TRUE(index.matches(1, QString()));
  EXPECT_FALSE(index.matches(5, QStringLiteral("men")));
}

TEST(Breakpoints, ColumnsPerWidth) {
  struct Case {
    int width;
    int requested;
    int columns;
  };
  // Pairs on both sides of a limit catch an error of one pixel: a request for four columns gives 2
  // at 701 but 1 at 700. The request matters too: at 1280 four columns drop to 2 while three stay
  // 3.
  for (const Case c : {Case{1440, 4, 4}, Case{1281, 3, 3}, Case{1280, 4, 2}, Case{1280, 3, 3}, Case{981, 4, 2},
                       Case{980, 2, 2}, Case{701, 4, 2}, Case{700, 2, 1}, Case{700, 4, 1}}) {
    EXPECT_EQ(grid_columns(c.requested, width_class_for(c.width)), c.columns) << c.width << " " << c.requested;
  }
}

TEST(FormGrid, FollowsTheWindowWidth) {
  TestWindow w(1440);
  auto* grid = new FormGrid(4);
  // This input spans two columns, so the grid also has to cope with a span wider than itself once
  // it falls to one column.
  grid->add(new TextInput, 2);
  grid->add(new TextInput);
  w.add(grid);
  EXPECT_EQ(grid->columns(), 4);
  w.window.resize(1200, 900);
  // The resize reaches the grid through events, so the column count is read only after they have
  // been handled.
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->columns(), 2);
  w.window.resize(650, 900);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->columns(), 1);
}

}  // namespace
}  // namespace korindala::ui
