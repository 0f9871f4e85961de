/*
 * Drives a searchable drop-down with simulated typing, keys and signals, then compares the rows
 * its popup lists, the text in its line edit and the value it reports. Records enter through the
 * model returned by choices(), as pairs of value and label, with an optional "none" entry in
 * front. Typing filters the popup, Return in the popup commits a row, and editingFinished puts
 * back the label of the committed value. The last test uses the model alone, without a widget, to
 * count how often labels are built.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "foundation/components/form.h"
#include "foundation/components/searchable_select.h"
#include "shell_fixture.h"

namespace korindala::ui {
namespace {

using testing::TestWindow;

TEST(SearchableSelect, TypedTextMatchesEveryWordWhateverCaseAndAccents) {
  const QString label = QStringLiteral("RAKOTO Héry Jean — POP-000002 — Lot II A 12");
  const struct {
    const char* name;
    const char* typed;
    bool matches;
  } cases[] = {
      {"nothing typed", "", true},
      {"spaces only", "   ", true},
      {"part of a word, lower case", "akot", true},
      {"accent typed, none stored", "rakotó", true},
      {"no accent typed, one stored", "hery", true},
      {"words in another order", "jean rakoto", true},
      {"code", "pop-000002", true},
      {"one word missing", "rakoto soa", false},
      {"words glued", "rakotohery", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each typed word is looked for on its own, so "jean rakoto" matches in any order.
    // "rakotohery" fails because the space inside the label is not skipped.
    EXPECT_EQ(label_matches(label, QString::fromUtf8(c.typed)), c.matches);
  }
}

// Two records under one label stay two: the choice is the row, and nothing reads the text back.
TEST(SearchableSelect, TheSecondOfTwoNamesakesStaysChosen) {
  TestWindow w;
  auto* select = new SearchableSelect;
  w.add(select);
  // The "none" entry takes row 0, so the records follow as row 1 (value 7), row 2 (value 9) and
  // row 3 (value 4).
  select->choices()->set_none(QStringLiteral("Personne"));
  select->choices()->set_options({{"7", "RABE Naina — "}, {"9", "RABE Naina — "}, {"4", "ANDRIA Be — M-1"}});
  QSignalSpy changed(select, &SearchableSelect::value_changed);
  QSignalSpy chosen(select, &SearchableSelect::chosen);

  select->line_edit()->setFocus();
  // Selecting the shown text makes the first key replace it; otherwise "rabe" would be added to
  // the label already in the field.
  select->line_edit()->selectAll();
  QTest::keyClicks(select->line_edit(), "rabe");
  ASSERT_TRUE(select->popup()->isVisible());
  EXPECT_EQ(select->shown_count(), 2);
  // The filtered list holds only the two namesakes, so two Downs end on the second one, value 9.
  QTest::keyClick(select->popup(), Qt::Key_Down);
  QTest::keyClick(select->popup(), Qt::Key_Down);
  QTest::keyClick(select->popup(), Qt::Key_Return);
  EXPECT_FALSE(select->popup()->isVisible());
  EXPECT_EQ(select->value(), "9");
  // The row is counted in the whole list, "none" entry included, and not among the two matches
  // shown.
  EXPECT_EQ(select->current_row(), 2);
  EXPECT_EQ(select->line_edit()->text(), "RABE Naina — ");
  EXPECT_EQ(changed.count(), 1);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toString(), "9");

  // Leaving the field, or new records, keep the chosen record by its value.
  emit select->line_edit()->editingFinished();
  // The namesakes swap places, so value 9 moves from row 2 to row 1. It is not row 0 because
  // set_options leaves the "none" entry in place.
  select->choices()->set_options({{"9", "RABE Naina — "}, {"7", "RABE Naina — "}});
  EXPECT_EQ(select->value(), "9");
  EXPECT_EQ(select->current_row(), 1);
}

// A text that matches nothing says so in the list, on a line that cannot be chosen.
TEST(SearchableSelect, ATextMatchingNothingSaysSo) {
  TestWindow w;
  auto* select = new SearchableSelect;
  w.add(select);
  select->choices()->set_options({{"7", "RABE Naina"}, {"4", "ANDRIA Be"}});
  select->set_value("7");
  select->line_edit()->setFocus();
  select->line_edit()->selectAll();
  // The two trailing spaces are typed to check that the message quotes the trimmed text.
  QTest::keyClicks(select->line_edit(), "rasoa  ");
  ASSERT_TRUE(select->popup()->isVisible());
  // Only records are counted, so this is 0 although the popup's model has one row, the hint.
  EXPECT_EQ(select->shown_count(), 0);
  const QModelIndex hint = select->popup()->model()->index(0, 0);
  EXPECT_EQ(hint.data().toString(), "Aucun résultat pour « rasoa »");
  EXPECT_FALSE(hint.flags() & Qt::ItemIsEnabled);
  // Down and Return on the disabled hint must commit nothing, so value 7, set before the search,
  // stays.
  QTest::keyClick(select->popup(), Qt::Key_Down);
  QTest::keyClick(select->popup(), Qt::Key_Return);
  EXPECT_EQ(select->value(), "7");
  select->line_edit()->selectAll();
  QTest::keyClicks(select->line_edit(), "and");
  EXPECT_EQ(select->shown_count(), 1);
  EXPECT_EQ(select->popup()->model()->index(0, 0).data().toString(), "ANDRIA Be");
}

// What is typed only searches: leaving the field shows the chosen label again; a value that
// no record has is kept and shown as it is; '' is the "nobody" entry.
TEST(SearchableSelect, TypedTextIsNeverAChoice) {
  TestWindow w;
  auto* select = new SearchableSelect;
  w.add(select);
  select->choices()->set_none(QStringLiteral("Personne"));
  select->choices()->set_options({{"7", "RABE Naina"}, {"9", "ZAFY Lova"}});
  select->set_value("9");
  EXPECT_EQ(select->line_edit()->text(), "ZAFY Lova");

  select->line_edit()->setFocus();
  select->line_edit()->selectAll();
  QTest::keyClicks(select->line_edit(), "xyz");
  EXPECT_EQ(select->shown_count(), 0);
  EXPECT_TRUE(select->popup()->isVisible()) << "the list says that nothing matches";
  // Emitted directly, the signal stands for leaving the field: the popup closes and "xyz" gives
  // way to the label of value 9.
  emit select->line_edit()->editingFinished();
  EXPECT_FALSE(select->popup()->isVisible());
  EXPECT_EQ(select->line_edit()->text(), "ZAFY Lova");
  EXPECT_EQ(select->value(), "9");

  select->set_value("12");
  EXPECT_EQ(select->value(), "12");
  // With no matching record there is no row to point at, hence -1, which cannot be confused with
  // row 0, the "none" entry.
  EXPECT_EQ(select->current_row(), -1);
  EXPECT_EQ(select->line_edit()->text(), "12");
  select->set_value("");
  EXPECT_EQ(select->current_row(), 0);
  EXPECT_EQ(select->line_edit()->text(), "Personne");
}

// The whole list opens on the chosen record; the form reads and writes the field like others.
TEST(SearchableSelect, ArrowOpensTheWholeListAndFormsReadTheValue) {
  TestWindow w;
  auto* form = new Form;
  w.add(form);
  auto* select = new SearchableSelect;
  form->add_field(form->add_grid(1), QStringLiteral("resident_id"), QStringLiteral("Habitant"), select);
  // No "none" entry here, so rows start at 0 with the first record: value 9 is row 1, and one Down
  // leads to row 2, value 4.
  select->choices()->set_options({{"7", "RABE Naina"}, {"9", "ZAFY Lova"}, {"4", "ANDRIA Be"}});
  form->set_values({{QStringLiteral("resident_id"), QStringLiteral("9")}});
  EXPECT_EQ(select->line_edit()->text(), "ZAFY Lova");

  select->line_edit()->setFocus();
  // F4 opens the popup without typing, so the text already in the field does not filter the list.
  QTest::keyClick(select->line_edit(), Qt::Key_F4);
  ASSERT_TRUE(select->popup()->isVisible());
  EXPECT_EQ(select->shown_count(), 3);
  EXPECT_EQ(select->popup()->currentIndex().row(), 1);
  QTest::keyClick(select->popup(), Qt::Key_Down);
  QTest::keyClick(select->popup(), Qt::Key_Return);
  EXPECT_EQ(form->value(QStringLiteral("resident_id")), "4");
}

// Labels are made when shown or searched, so a long register costs nothing until then.
TEST(SearchableSelect, LabelsAreMadeOnlyWhenNeeded) {
  RecordChoices choices;
  int labels = 0;
  choices.set_records(
      50000, [](int i) { return QString::number(i + 1); },
      [&labels](int i) {
        ++labels;
        return QStringLiteral("Habitant %1").arg(i + 1);
      });
  EXPECT_EQ(choices.rowCount(), 50000);
  // Looking up a row needs only the values. Record i has the value i + 1, so "40000" is row 39999
  // until the "none" entry shifts it by one.
  EXPECT_EQ(choices.row_of("40000"), 39999);
  EXPECT_EQ(labels, 0);
  choices.set_none(QStringLiteral("Personne"));
  EXPECT_EQ(choices.row_of("40000"), 40000);
  EXPECT_EQ(choices.row_of(""), 0);
  // Row 49999 is record 49998, labelled "Habitant 49999". The search has to build all 50000 labels
  // to find it.
  EXPECT_EQ(choices.rows_matching("49999 habitant"), std::vector<int>{49999});
  EXPECT_EQ(labels, 50000);
  choices.rows_matching("habitant 12");
  EXPECT_EQ(labels, 50000);  // searched once, kept until the records change
  // Qt's tester checks the model as soon as it is constructed; in Fatal mode an inconsistency
  // aborts the program instead of failing one expectation.
  QAbstractItemModelTester tester(&choices, QAbstractItemModelTester::FailureReportingMode::Fatal);
}

}  // namespace
}  // namespace korindala::ui
