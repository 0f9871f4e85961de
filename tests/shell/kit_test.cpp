// The screen kit: message tone, form dialogs from a field table, the register page frame.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "foundation/components/badge.h"
#include "foundation/components/button.h"
#include "foundation/components/data_table.h"
#include "foundation/components/feedback.h"
#include "foundation/components/inputs.h"
#include "foundation/components/record_form.h"
#include "foundation/components/register_page.h"
#include "foundation/components/search_box.h"
#include "foundation/core_client.h"
#include "shell_fixture.h"
#include "support/scripted_dialogs.h"

namespace korindala::ui {
namespace {

using foundation::FieldKind;
using foundation::FormValues;
using foundation::SaveResult;
using testing::TestWindow;

// Success only for what succeeded; a failure never shows green, whatever its words.
TEST(MessageAreaTest, ToneFollowsTheOutcomeNotTheWords) {
  // The message area stays hidden until it has something to say, and clearing it hides it again.
  // The title given at construction stays through a failure.
  TestWindow w;
  auto* area = new MessageArea(QStringLiteral("MESSAGE IMPORTANT"));
  w.add(area);
  EXPECT_FALSE(area->isVisible());
  // Words such as "créée" and "terminée" sound like success, yet the tone is "warning" because the
  // caller chose show_failure.
  area->show_failure(QStringLiteral("Sauvegarde créée : non, le disque est plein (restauration terminée ?)"));
  EXPECT_EQ(area->tone(), "warning");
  EXPECT_TRUE(area->isVisible());
  EXPECT_EQ(area->title(), "MESSAGE IMPORTANT");
  area->show_success(QStringLiteral("Paramètres enregistrés."));
  EXPECT_EQ(area->tone(), "success");
  // guard runs the callable, turns a CoreError into a failure message with the error's own text,
  // and returns false so the caller knows the work did not go through. It must also replace the
  // green tone left by the success above.
  EXPECT_FALSE(area->guard([] { throw foundation::CoreError(QStringLiteral("Paiement enregistré ? Non : disque plein")); }));
  EXPECT_EQ(area->tone(), "warning");
  EXPECT_EQ(area->text(), "Paiement enregistré ? Non : disque plein");
  area->clear();
  EXPECT_FALSE(area->isVisible());
}

// One spec, built on the first call and shared by the tests, so the references handed out stay
// valid. "code" is shown but neither stored nor editable, and "name" is the only required column.
const foundation::RecordSpec& visit_spec() {
  static const foundation::RecordSpec spec("visits", {
      {"Visite", {}, 2, {
          {.column = "code", .label = "Code", .default_value = "Automatique", .stored = false, .read_only = true},
          {.column = "name", .label = "Nom", .required = true},
          {.column = "day", .label = "Jour", .kind = FieldKind::Date},
          {.column = "hour", .label = "Heure", .kind = FieldKind::Time},
          {.column = "notes", .label = "Notes", .kind = FieldKind::TextArea, .span = 2},
      }},
  });
  return spec;
}

// Each test starts with the visit form open on its default values. Saves go to a callback that
// records them, and confirmation questions are answered by the script in `answers`, so no test
// waits for a person.
class FormDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    anchor = new QLabel(QStringLiteral("écran"));
    w.add(anchor);
    w.window.activateWindow();
    // Some platforms activate a window only once their queued events are delivered.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    dialog = new FormDialog(anchor, visit_spec(), QStringLiteral("Nouvelle visite"), QString(), QStringLiteral("Créer"));
    dialog->load(visit_spec().defaults());
    dialog->set_save([this](const FormValues& v) {
      // Recorded before the check, so `saves` also holds attempts that the callback then refuses.
      // An empty `saves` therefore means that the dialog stopped the attempt by itself.
      saves << v;
      SaveResult r;
      r.error = visit_spec().check(v);
      // The id 7 is what the saved signal must carry later; a refused save gets 0.
      r.id = r.ok() ? 7 : 0;
      return r;
    });
    dialog->open();
  }
  // Runs before the fixture's members are destroyed, so the dialog goes while its window and the
  // `saves` list used by its callback still exist.
  void TearDown() override { delete dialog; }
  // Gives null for a column whose input is not a QLineEdit, such as the "notes" text area, so use
  // it for the single-line fields only.
  QLineEdit* line(const char* column) { return qobject_cast<QLineEdit*>(dialog->form()->input(column)); }
  // Types into a field from its start, as after a click into an empty date.
  void type(const char* column, const char* keys) {
    QLineEdit* field = line(column);
    field->setFocus();
    // Moves the cursor without selecting: what the field already holds is not replaced as a
    // selection would be. Tests that type a second date or time clear the field first.
    field->home(false);
    QTest::keyClicks(field, keys);
  }

  TestWindow w;
  QLabel* anchor = nullptr;
  FormDialog* dialog = nullptr;
  QList<FormValues> saves;
  testing::ScriptedConfirmations answers;
};

// Unchanged, every way of closing closes at once; changed, each asks first and "Continuer la
// saisie" keeps what was typed.
TEST_F(FormDialogTest, ClosingAsksOnlyWhenSomethingWasTyped) {
  ASSERT_EQ(QApplication::focusWidget(), dialog->form()->input("name"));  // not the read-only code
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->is_open());
  // Loading the defaults does not count as typing, so Escape closes without a question.
  EXPECT_TRUE(answers.questions().isEmpty());

  // The focused widget is looked up when a lambda runs, not when the list is built, because
  // reopening the dialog and typing move the focus.
  const std::vector<std::function<void()>> ways{
      [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
      [&] { QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5)); },
      [&] { dialog->close_button()->click(); },
      [&] {
        for (auto* b : dialog->findChildren<Button*>())
          if (b->text() == QLatin1String("Annuler")) b->click();
      }};
  // Each way is tried twice on the same typed name: the answer false keeps the dialog and "Rabe",
  // then the answer true closes it.
  for (std::size_t i = 0; i < ways.size(); ++i) {
    dialog->open();
    type("name", "Rabe");
    answers.set_next_answer(false);
    ways[i]();
    EXPECT_TRUE(dialog->is_open()) << i;
    EXPECT_EQ(answers.last_question().confirm_label, "Abandonner");
    EXPECT_EQ(answers.last_question().cancel_label, "Continuer la saisie");
    EXPECT_EQ(dialog->form()->value("name"), "Rabe");
    answers.set_next_answer(true);
    ways[i]();
    EXPECT_FALSE(dialog->is_open()) << i;
    // Puts the form back to its defaults for the next turn. If "Rabe" were still there, typing at
    // the start of the field would give "RabeRabe" and the value check would fail.
    dialog->load(visit_spec().defaults());
  }
  // Four ways with two questions each make 8; the unchanged close at the top added none.
  EXPECT_EQ(answers.questions().size(), 8);
  EXPECT_TRUE(saves.isEmpty());
}

// The main button runs the same checks as Enter: an impossible or half-typed date or time is
// never handed to the save.
TEST_F(FormDialogTest, EverySavePathChecksDatesAndTimes) {
  // The required name is filled in, so only the date can be the cause of the refusal.
  line("name")->setText("Rabe");
  // All eight digits are there, but 31 February 2026 does not exist.
  type("day", "31022026");
  QTest::mouseClick(dialog->save_button(), Qt::LeftButton);
  EXPECT_TRUE(saves.isEmpty());
  EXPECT_EQ(dialog->form()->field("day")->error(), "Date invalide : saisissez JJ/MM/AAAA.");
  EXPECT_TRUE(dialog->is_open());

  line("day")->clear();
  // Day and month without a year, and a single digit for the hour. Both fields must show an error
  // after one attempt, so the check may not stop at the first bad field.
  type("day", "1203");
  type("hour", "9");
  dialog->save_button()->click();
  EXPECT_TRUE(saves.isEmpty());
  EXPECT_FALSE(dialog->form()->field("day")->error().isEmpty());
  EXPECT_EQ(dialog->form()->field("hour")->error(), "Heure invalide : saisissez HH:MM.");

  line("day")->clear();
  // Only digits are typed and the field places the separators: 12032026 reads as 12/03/2026 and is
  // handed over as 2026-03-12, while 0930 becomes 09:30.
  type("day", "12032026");
  line("hour")->clear();
  type("hour", "0930");
  // A spy counts only what is emitted after it is created, so it has to exist before the key that
  // saves.
  QSignalSpy saved(dialog, &FormDialog::saved);
  QTest::keyClick(line("name"), Qt::Key_Return);
  ASSERT_EQ(saves.size(), 1);
  EXPECT_EQ(saves.first().value("day"), "2026-03-12");
  EXPECT_EQ(saves.first().value("hour"), "09:30");
  EXPECT_FALSE(dialog->is_open());
  ASSERT_EQ(saved.count(), 1);
  // First argument of the first emission: the id returned by the save callback.
  EXPECT_EQ(saved.first().first().toLongLong(), 7);
}

// A stored value that is not a date stays visible as stored, unchanged until corrected, and
// is refused rather than erased.
TEST_F(FormDialogTest, StoredNonDateIsShownAsStored) {
  // Neither "vers 1950" nor "midi" fits its field's format, yet both must come back exactly as
  // loaded. The code shows its default text although the record brings no value for it.
  dialog->load({{"name", "Rabe"}, {"day", "vers 1950"}, {"hour", "midi"}, {"code", ""}});
  EXPECT_EQ(line("day")->text(), "vers 1950");
  EXPECT_EQ(dialog->form()->value("day"), "vers 1950");
  EXPECT_EQ(line("hour")->text(), "midi");
  EXPECT_EQ(line("code")->text(), "Automatique");
  // Showing a value that does not fit the field is not a change made by the user, so closing now
  // would not ask.
  EXPECT_FALSE(dialog->has_changes());
  dialog->save_button()->click();
  EXPECT_TRUE(saves.isEmpty());
  EXPECT_FALSE(dialog->form()->field("day")->error().isEmpty());
  // Both fields are corrected because either one alone would still block the save. The day is read
  // first: 05/06/1950 is 5 June, stored as 1950-06-05.
  line("day")->setText("05/06/1950");
  line("hour")->setText("12:00");
  dialog->save_button()->click();
  ASSERT_EQ(saves.size(), 1);
  EXPECT_EQ(saves.first().value("day"), "1950-06-05");
}

// The missing name does reach the callback, unlike a bad date: `saves` has one entry, and the text
// refused by the spec's check appears as the form's error. The button must leave its loading state
// so that the user can try again.
TEST_F(FormDialogTest, SaveErrorKeepsTheDialogOpen) {
  dialog->save_button()->click();
  ASSERT_EQ(saves.size(), 1);
  EXPECT_EQ(dialog->form()->error(), "« Nom » est obligatoire.");
  EXPECT_TRUE(dialog->is_open());
  EXPECT_FALSE(dialog->save_button()->loading());
}

// A minimal register page: three rows, one write action.
class KitPage : public RegisterPage {
 public:
  explicit KitPage(const foundation::SessionUser& user)
      : RegisterPage(user, {.name = "things", .title = "Choses", .new_label = "Nouvelle chose",
                            .count_format = "%1 chose(s)"}) {
    set_columns({{"Nom", 0, "name", {}}});
    add_action(row_action("eye", "Voir", [](int) {}));
    add_write_action(row_action("archive", "Archiver", [](int) {}, true));
    // kind_ has no initial value, so it must be set before the filter below can run and read it.
    kind_ = add_filter("kind-filter", {{"", "Tous"}, {"A", "A"}, {"B", "B"}}, 120);
    // A row stays when both the kind and the search accept it; with no kind chosen, the search
    // alone decides. The name is lowered first, so "Gamma" matches "gam".
    set_filter([this](int r) {
      return (kind_->value().isEmpty() || kind_->value() == kinds_[r]) && names_[r].toLower().contains(search_query());
    });
    show_rows(3, [this](int r, const QString&) { return names_[r]; });
  }
  // Counts the requests for a new record, whether they come from the button or from Ctrl+N.
  void open_new() override { ++opened; }
  int opened = 0;
  SelectInput* kind_;
  // Row r takes its name and its kind from the same index of these two lists. Their length must
  // match the 3 given to show_rows, or a lookup would run past the end.
  QStringList names_{"Alpha", "Beta", "Gamma"};
  QStringList kinds_{"A", "B", "A"};
};

TEST(RegisterPageTest, FrameFiltersCountsAndWithholdsWritesFromReaders) {
  TestWindow w;
  auto* page = new KitPage(testing::user_with_role("AGENT"));
  w.add(page);
  testing::ModelChecker checker(page->table());
  EXPECT_EQ(page->objectName(), "things-screen");
  EXPECT_EQ(page->count_badge()->text(), "3 CHOSE(S)");
  page->kind_->set_value("A");
  // Kind A leaves Alpha and Gamma; the search typed next applies on top of it and leaves Gamma
  // alone.
  EXPECT_EQ(page->table()->visible_row_count(), 2);
  QTest::keyClicks(page->search_box(), "gam");
  EXPECT_EQ(page->count_badge()->text(), "1 CHOSE(S)");
  // The position is counted among the rows still shown: Gamma is row 2 of the source but 0 here.
  EXPECT_EQ(testing::find_row(page->table(), "Nom", "Gamma"), 0);
  EXPECT_EQ(testing::action_names(page->table(), 0), (QStringList{"Voir", "Archiver"}));
  page->new_button()->click();
  EXPECT_EQ(page->opened, 1);

  EXPECT_FALSE(page->guard([] { throw foundation::CoreError(QStringLiteral("database is locked")); }));
  EXPECT_TRUE(page->error_box()->isVisible());
  EXPECT_EQ(page->error_box()->title(), "Opération impossible");
  EXPECT_EQ(page->error_box()->text(), "database is locked");
  // A load that succeeds removes the error left by the failure before it.
  EXPECT_TRUE(page->load([] {}));
  EXPECT_FALSE(page->error_box()->isVisible());

  auto* reader = new KitPage(testing::user_with_role("LECTURE"));
  TestWindow w2;
  w2.add(reader);
  // A reader has no such button at all, not a disabled one, so code that uses new_button must
  // expect null.
  EXPECT_EQ(reader->new_button(), nullptr);
  EXPECT_EQ(testing::action_names(reader->table(), 0), QStringList{"Voir"});
}

// A record's form opened by the page: read only for a reader; once saved, the page's reload runs.
TEST(RegisterPageTest, RecordFormsAreReadOnlyForReadersAndReloadOnceSaved) {
  for (const char* role : {"AGENT", "LECTURE"}) {
    SCOPED_TRACE(role);
    // The std::string makes this a comparison of the text; two plain char pointers would be
    // compared by address.
    const bool writer = role == std::string("AGENT");
    TestWindow w;
    auto* page = new KitPage(testing::user_with_role(role));
    w.add(page);
    int reloads = 0;
    FormDialog* dialog = page->open_record_form(
        visit_spec(), {.name = "visit", .title = "Visite", .width = 600}, visit_spec().defaults(),
        [](const FormValues&) {
          // An id with no error counts as a success. This callback checks nothing, so the writer's
          // save passes even with the required name left empty.
          SaveResult r;
          r.id = 3;
          return r;
        },
        [&] { ++reloads; });
    EXPECT_EQ(page->dialog(), dialog);
    EXPECT_EQ(dialog->objectName(), "visit-form");
    // A reader is told, and the one button left closes.
    EXPECT_EQ(dialog->title(), writer ? "Visite" : "Visite (lecture seule)");
    EXPECT_EQ(dialog->cancel_button()->text(), writer ? "Annuler" : "Fermer");
    EXPECT_EQ(dialog->save_button()->isVisible(), writer);
    EXPECT_EQ(dialog->form()->input("name")->isEnabled(), writer);
    // Called directly, past the hidden button: for a reader the dialog itself must refuse, neither
    // reloading the page nor closing.
    dialog->save();
    EXPECT_EQ(reloads, writer ? 1 : 0);
    EXPECT_EQ(dialog->is_open(), !writer);
  }
}

// Ctrl+F and Ctrl+N wherever the focus is in the window, but not while a dialog is open, and
// Ctrl+N never for a reader.
TEST(RegisterPageTest, KeyboardShortcuts) {
  TestWindow w;
  auto* elsewhere = new QLineEdit;
  w.add(elsewhere);
  auto* page = new KitPage(testing::user_with_role("ADMIN"));
  w.add(page);
  w.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  elsewhere->setFocus();
  QTest::keyClick(elsewhere, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(page->search_box()->hasFocus());
  QTest::keyClick(page->search_box(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(page->opened, 1);

  auto* dialog = new Modal(page, QStringLiteral("Fiche"));
  // Gives the dialog a field that can hold the focus, so the keys below are pressed from inside
  // it.
  dialog->body()->addWidget(new TextInput);
  page->show_dialog(dialog);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
  // Still the one opening counted before the dialog came up.
  EXPECT_EQ(page->opened, 1);
  EXPECT_FALSE(page->search_box()->hasFocus());
  dialog->close_modal();

  TestWindow w2;
  auto* reader = new KitPage(testing::user_with_role("LECTURE"));
  w2.add(reader);
  w2.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w2.window));
  QTest::keyClick(reader->search_box(), Qt::Key_N, Qt::ControlModifier);
  // The key is pressed inside the reader's own page, so the count stays at 0 because of the role
  // and not because of the focus.
  EXPECT_EQ(reader->opened, 0);
}

}  // namespace
}  // namespace korindala::ui
