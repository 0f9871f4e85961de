#pragma once

// The form controls. Every one reads and writes its value as text (forms hold a map
// column → text): input_value / set_input_value work on any of them.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QCalendarWidget;

namespace korindala::ui {

class TextInput : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextInput(const QString& placeholder = QString(), QWidget* parent = nullptr);
};

// Masked text, for passwords.
class PasswordInput : public TextInput {
  Q_OBJECT
 public:
  explicit PasswordInput(QWidget* parent = nullptr);
};

// A choice among plain texts (value and label alike) or value/label pairs. A value that is
// not among the options (an older record) is added rather than lost.
class SelectInput : public QComboBox {
  Q_OBJECT
 public:
  using Option = std::pair<QString, QString>;  // value, label
  explicit SelectInput(const QStringList& options = {}, QWidget* parent = nullptr);
  explicit SelectInput(const std::vector<Option>& options, QWidget* parent = nullptr);
  void set_options(const QStringList& options);
  void set_options(const std::vector<Option>& options);
  QString value() const;
  void set_value(const QString& value);

 protected:
  // The wheel scrolls the page under the pointer: a select changes only by a deliberate choice
  // (its popup, or the arrow keys while it has the focus).
  void wheelEvent(QWheelEvent* event) override;

 private:
  void set_up();
};

// Multi-line text of a given height in lines.
class TextArea : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TextArea(int rows = 3, QWidget* parent = nullptr);
  void set_rows(int rows);
  QString value() const { return toPlainText(); }
  void set_value(const QString& value) { setPlainText(value); }
};

// A date typed as DD/MM/YYYY or picked in a calendar; its value is ISO YYYY-MM-DD, or '' when
// nothing is typed. A partly typed or impossible date is not valid (forms refuse it). A stored
// value that is not a date is shown as stored (the field then takes any text), so that an
// edit never erases it unnoticed; it stays refused until corrected.
class DateInput : public QLineEdit {
  Q_OBJECT
 public:
  explicit DateInput(QWidget* parent = nullptr);
  QString value() const;
  void set_value(const QString& iso);
  bool blank() const;
  bool is_valid() const;
  // Earliest date accepted (ISO); '' for none.
  void set_minimum(const QString& iso);
  QString minimum() const { return minimum_; }
  // Why the value is refused, '' when it is fine.
  QString problem() const;

 protected:
  // A click into an empty date puts the cursor on its first digit.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void open_calendar();
  QString minimum_;
};

// A time typed as HH:MM; '' when nothing is typed. A stored value that is not a time is shown
// as stored, as dates are.
class TimeInput : public QLineEdit {
  Q_OBJECT
 public:
  explicit TimeInput(QWidget* parent = nullptr);
  QString value() const;
  void set_value(const QString& hhmm);
  bool blank() const;
  bool is_valid() const;
  QString problem() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// A control whose value is one text but which is none of the Qt editors (images, pickers):
// forms read, write and watch it like the others.
class ValueInput : public QWidget {
  Q_OBJECT
 public:
  explicit ValueInput(QWidget* parent = nullptr) : QWidget(parent) {}
  virtual QString value() const = 0;
  virtual void set_value(const QString& value) = 0;

 signals:
  void value_changed();
};

// Digits only (a minimum of 0 refuses the minus sign); decimals optional.
class NumberInput : public QLineEdit {
  Q_OBJECT
 public:
  explicit NumberInput(double minimum = 0, bool decimals = false, QWidget* parent = nullptr);
};

// The value of any control above (or of a plain QLineEdit / QComboBox / QPlainTextEdit).
QString input_value(const QWidget* input);
void set_input_value(QWidget* input, const QString& value);
// Calls `changed` whenever the user edits the control.
void on_input_changed(QWidget* input, QObject* context, std::function<void()> changed);
// Why the control's content cannot be taken as it stands ('' when it can).
QString input_problem(const QWidget* input);

}  // namespace korindala::ui
