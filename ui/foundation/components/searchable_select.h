#pragma once

// A choice among many records (residents…), found by typing part of its label.

#include <QAbstractListModel>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/components/inputs.h"

class QAbstractItemView;
class QCompleter;
class QLineEdit;

namespace korindala::ui {

// The one rule for typed text: every word typed stands somewhere in the label, whatever the
// case and accents ("rakoto héry" finds "RAKOTO Hery — POP-000002"). Nothing typed matches all.
bool label_matches(const QString& label, const QString& typed);
// A text as the rule compares it (foundation::folded).
QString folded_text(const QString& text);

// The records a SearchableSelect offers. Each is a row with its own value (usually the id as
// text), so two records with the same label stay two. Labels are made when a row is shown or
// searched, so tens of thousands of records cost nothing until then. An optional first entry
// stands for no record; its value is ''.
class RecordChoices : public QAbstractListModel {
  Q_OBJECT
 public:
  using Text = std::function<QString(int record)>;
  static constexpr int kValueRole = Qt::UserRole + 1;

  explicit RecordChoices(QObject* parent = nullptr);
  // `count` records; the value and label of record i, 0 ≤ i < count.
  void set_records(int count, Text value, Text label);
  // A short list given whole: value and label of each record.
  void set_options(std::vector<std::pair<QString, QString>> options);
  // The first entry's label ('' for none).
  void set_none(const QString& label);

  int row_of(const QString& value) const;  // -1 when no row has it
  QString value_at(int row) const;
  QString label_at(int row) const;
  // The rows whose label matches `typed` (label_matches), in order.
  std::vector<int> rows_matching(const QString& typed) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  int first_record() const { return none_.isEmpty() ? 0 : 1; }
  void reset(int count, Text value, Text label);
  int count_ = 0;
  Text value_;
  Text label_;
  QString none_;
  mutable std::vector<QString> folded_;  // made at the first search
};

// The field: it shows the chosen record's label. Typing opens the list of the records that
// match; Down/Up and Enter, or a click, choose one; the arrow, Alt+Down or F4 open the whole
// list. Leaving the field without choosing puts the chosen label back: typed text is never a
// choice. A value set that no record has is kept and shown as it is (an older record).
class SearchableSelect : public ValueInput {
  Q_OBJECT
 public:
  explicit SearchableSelect(QWidget* parent = nullptr);

  RecordChoices* choices() const { return choices_; }
  QLineEdit* line_edit() const { return edit_; }
  // The list that opens under the field.
  QAbstractItemView* popup() const;
  // How many rows the list holds for the text typed last.
  int shown_count() const;

  QString value() const override { return value_; }
  void set_value(const QString& value) override;
  int current_row() const { return row_; }
  // Chooses a row as the user does: value_changed() when it changes, then chosen().
  void choose(int row);
  // Filters the list as typing `text` does and opens it.
  void search(const QString& text);
  void open_list();
  void set_placeholder(const QString& text);

 signals:
  // The user chose a record (even the one already chosen).
  void chosen(const QString& value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Shown;
  void records_reset();
  bool listing() const;  // the list is open on records that match
  void leave_search();
  void show_choice();
  RecordChoices* choices_;
  Shown* shown_model_;
  QLineEdit* edit_;
  QCompleter* completer_;
  QString value_;
  int row_ = -1;
};

}  // namespace korindala::ui
