#pragma once

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace korindala::ui {

enum class WidthClass;
class SectionTitle;

// A label (with a red " *" when required), the control, then a small hint or, instead, the
// error text in red.
class Field : public QWidget {
  Q_OBJECT
 public:
  Field(const QString& label, QWidget* control, bool required = false, QWidget* parent = nullptr);
  QWidget* control() const { return control_; }
  QString label() const { return label_text_; }
  void set_hint(const QString& hint);
  void set_error(const QString& error);
  QString error() const { return error_; }
  bool required() const { return required_; }

 private:
  void refresh_note();
  QWidget* control_;
  QString label_text_;
  QString hint_;
  QString error_;
  QLabel* note_;
  bool required_ = false;
};

// Fields laid out in 2, 3 or 4 columns, with spans; fewer columns on narrow windows.
class FormGrid : public QWidget {
  Q_OBJECT
 public:
  explicit FormGrid(int columns = 2, QWidget* parent = nullptr);
  void add(QWidget* widget, int span = 1);
  int requested_columns() const { return requested_; }
  int columns() const { return effective_; }
  // Shows or hides a field; the fields after it close up (a field only some choices need).
  void set_shown(QWidget* widget, bool shown);

 private:
  void apply_width(WidthClass width);
  void relayout();
  struct Item {
    QPointer<QWidget> widget;
    int span;
    bool shown;
  };
  QGridLayout* grid_;
  std::vector<Item> items_;
  int requested_;
  int effective_;
};

// A form: the red error box (`form-error`) at the top, then sections and grids. Fields bound
// under a key give the form's values as key → text. Enter in a single-line field submits the
// form as its main button does; date and time fields that cannot be read stop the submit
// with their error under the field.
class Form : public QWidget {
  Q_OBJECT
 public:
  explicit Form(QWidget* parent = nullptr);

  QVBoxLayout* content() const { return content_; }
  FormGrid* add_grid(int columns);
  SectionTitle* add_section(const QString& title, const QString& description = QString());
  // Wraps `input` in a Field, binds it under `key` and places it in `grid`.
  Field* add_field(FormGrid* grid, const QString& key, const QString& label, QWidget* input,
                   int span = 1, bool required = false);
  void bind(const QString& key, QWidget* input, Field* field = nullptr);
  // Enter in `input` submits (bound inputs already do).
  void watch_enter(QWidget* input);

  QMap<QString, QString> values() const;
  // Sets the bound inputs whose key is in `values`; others are left as they are.
  void set_values(const QMap<QString, QString>& values);
  QString value(const QString& key) const;
  void set_value(const QString& key, const QString& value);
  QWidget* input(const QString& key) const;
  Field* field(const QString& key) const;

  void set_error(const QString& error);
  QString error() const { return error_; }
  void clear_field_errors();
  // Every bound input disabled (read-only forms).
  void set_read_only(bool read_only);

  // The main button: Enter clicks it when it is enabled (a loading button is not).
  void set_submit_button(QAbstractButton* button);
  // Checks date and time fields, then clicks the main button or emits `submitted`.
  // False when nothing was submitted.
  bool submit();
  // Puts under each date and time field why its content cannot be read ('' clears it); true
  // when every field can be. Every save path runs it (FormDialog does, for its main button).
  bool check_inputs();
  // After a refused save: the focus goes to the first field in error (its own error, else the
  // first required field left empty). False when none is found.
  bool focus_first_problem();

 signals:
  void submitted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Binding {
    QString key;
    QPointer<QWidget> input;
    QPointer<Field> field;
  };
  const Binding* binding(const QString& key) const;

  QVBoxLayout* layout_;
  QVBoxLayout* content_;
  QLabel* error_box_;
  QString error_;
  std::vector<Binding> bindings_;
  QPointer<QAbstractButton> submit_button_;
};

}  // namespace korindala::ui
